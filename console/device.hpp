// What the console needs of the platform beneath it, and no more.
//
// console.cpp decides everything that is seen: the buffers and the one write
// per pause, the window rule, the colours, the line input. A device file per
// platform moves the bytes: device_unix.cpp over file descriptors and
// signals, device_web.cpp over a terminal emulator in a web page. Only the
// console and its devices include this header.
#pragma once

#include <csignal>
#include <cstddef>

namespace console {

// Bytes gathered for one destination. The device delivers data[sent, length)
// and advances sent as it goes; a signal handler may read both, so length
// only grows after its bytes are in place.
struct Output {
  volatile std::sig_atomic_t length = 0;
  volatile std::sig_atomic_t sent = 0;
  char data[32768];
};

// The printed text, when it goes somewhere the terminal does not show (a
// file, a pipe). Written at every pause and then emptied.
extern Output textOutput;
// What the terminal draws: control sequences, and the printed text too when
// it goes to the terminal. It keeps everything since the last clrscr, so that
// the screen can be drawn again whole.
extern Output screenOutput;

// SGR 0, for a device that must give the terminal its own colours back from
// where the console cannot (a signal handler).
extern const char kResetAttributes[5];

// What a device found when it started.
struct Terminal {
  int width = 80;
  int height = 25;
  bool drawn = false;           // there is a terminal for control sequences
  bool showsText = false;       // the printed text goes to that terminal
  bool textOnTerminal = false;  // the printed text reaches a terminal: that
                                // one, or one for plain text (TERM=dumb)
  bool needsReturn = true;      // a line break there must be written as CR LF
};

// The console's side: called by the device when it starts, before any
// output, and again whenever it is started anew.
void start(const Terminal& terminal);

namespace device {

enum class Destination { kText, kScreen };

// Delivers out.data[out.sent, out.length) to the destination, in order, and
// returns when all of it is delivered or cannot be.
void write(Destination destination, Output& out);

// Waits for input and reads it into buffer: the count of bytes read; 0 once
// input has ended, or -1 when it cannot be read; kResumed when the program was stopped and has been
// continued, so that the screen must be drawn again.
constexpr long kResumed = -2;
long read(char* buffer, std::size_t size);

// True when the input comes from a terminal (a keyboard) ...
bool inputIsTerminal();
// ... whose line discipline echoes what is typed, line ends included.
bool inputIsEchoed();

}  // namespace device
}  // namespace console
