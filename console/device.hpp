// What the console needs of the platform beneath it, and no more.
//
// console.cpp decides everything that is seen: the buffers and the one write
// per pause, the window rule, the colours, the line input, and what a failed
// write means. A device file per platform moves the bytes: device_unix.cpp
// over file descriptors and signals, device_windows.cpp over the Windows
// console, device_web.cpp over a web page that draws its cells. The calls
// go one way, from the console down.
#pragma once

#include <cstddef>

namespace console {
namespace device {

// Where the standard streams lead, as the device found them at the start.
struct Streams {
  int width = 80;  // the window, in cells
  int height = 25;
  // A terminal takes cursor movement and colour.
  bool hasControlTerminal = false;
  // The printed text goes to that same terminal.
  bool textGoesToControlTerminal = false;
  // The printed text goes to a terminal: that one, or one that gets plain
  // text alone (TERM=dumb).
  bool textGoesToTerminal = false;
  // Where the text goes, a line break must be written as CR LF: no line
  // discipline adds the CR.
  bool lineBreakNeedsReturn = true;
};

// Opens standard input and output, and the terminal for control sequences,
// and says what it found. Called once, before anything is written.
Streams openStandardStreams();

// The bytes that give the terminal its own colours back. When a signal ends
// or stops the program, its handler writes them to the terminal for control
// sequences if that terminal takes them at once, and nothing else.
void setResetSequence(const char* bytes, std::size_t count);

enum class Destination { kText, kControl };

// Writes count bytes to the destination, in order, waiting while it is full.
// Returns 0 once all are written, else the error (an errno value) that
// stopped the write; what it means is the console's to decide.
int write(Destination destination, const char* bytes, std::size_t count);

// Waits for input and reads it into buffer: the count of bytes read; 0 once
// input has ended, or -1 when it cannot be read; kResumed when the program
// was stopped and has been continued, so that the screen must be drawn
// again.
constexpr long kResumed = -2;
long read(char* buffer, std::size_t size);

// What the reads from now on are for: the line that answers a question,
// with its label and the count of characters it takes, or, with a null
// label, keys one at a time. A device that passes keys on as they come
// takes no note of it; one that offers a box for the line names it there.
void expectLine(const char* label, int length);

// True when the input comes from a terminal (a keyboard) ...
bool inputIsTerminal();
// ... whose line discipline echoes what is typed, line ends included.
bool inputIsEchoed();

}  // namespace device
}  // namespace console
