// The text console: a window of cells addressed from (1, 1) at the top left,
// a colour attribute, formatted output and a pause for Enter.
//
// Output is gathered in a buffer and reaches the terminal in one write just
// before the program blocks for input, and at exit, so every screen arrives
// whole. When standard output is not a terminal it receives the printed text
// alone; cursor and colour then go to the controlling terminal, if any.
//
// The text attribute is drawn whole: clrscr paints the window in its
// background, and printed text takes its foreground and background.
// Stopped (Ctrl+Z) and continued, the program draws its screen again. When
// the printed text cannot be written, the program says so on standard error
// and ends with status 1; a terminal that hangs up is no such failure.
#pragma once

// printf's arguments are checked against its format where the compiler can
// (GCC and Clang); others compile the declaration without the check.
#if defined(__GNUC__)
#define CONSOLE_PRINTF_FORMAT __attribute__((format(printf, 1, 2)))
#else
#define CONSOLE_PRINTF_FORMAT
#endif

namespace console {

namespace device {
struct Streams;
}

// Binds the console to standard input and output (on a Unix terminal; on
// Windows, the console; in a web page, to the page, which draws its cells).
// Cursor and colour go to standard output when it is a terminal, else to
// the controlling terminal (on Windows, the console) when one can be
// opened; TERM=dumb gets plain text. Call once, first.
void attachStandardStreams();

// Starts the console anew on streams its device has opened, with nothing
// buffered and nothing drawn: attachStandardStreams does this with the
// standard ones; the Unix device also opens given descriptors
// (device_unix.hpp), for tests over pipes and pseudo-terminals.
void attach(const device::Streams& streams);

// Binds the console to a window of 80 x 25 cells that no device draws, in
// place of the standard streams: everything written goes into its cells
// (grid.hpp) as a terminal would show it, and at each pause, and at each
// read of a line, the window goes to standard output as a page of text, its
// 25 rows with the blanks at their ends left out, a form feed before every
// page but the first. A pause after a page went out since the last clrscr
// sends none: the page already shows that screen. Nothing is read (every
// read finds the input ended), nothing is drawn on a terminal, no control
// sequence is written, and the small window's note never shows. Call once,
// first, in place of attachStandardStreams.
void attachPrinter();

// Before the first screen: a window whose size is known to be smaller than
// the screens need (80 x 24) gets a note that says so at its top left, and
// a pause; the run then goes on whatever the size. Only a run at the
// terminal, its input and its output both there, is shown the note; a size
// the terminal does not tell counts as 80 x 25, which needs none.
void noteSmallWindow();

// Blanks the whole window and puts the cursor at (1, 1).
void clrscr();
// Moves the cursor to column x, row y; a position outside the window is
// ignored and the cursor stays where it is.
void gotoxy(int x, int y);
// Sets the text attribute to (attribute & 0x70) | (n & 0x8F): n's low nibble
// picks one of the 16 text colours, bits 4-6 (the background, black at
// start-up) are kept, bit 7 blinks.
void textcolor(int n);
// Sets the background, bits 4-6 of the attribute, to n's low three bits, one
// of the 8 dark colours (0 black, 1 blue, 2 green, 4 red ...), keeping the
// foreground and the blinking.
void textbackground(int n);
// Formatted output at the cursor; \n goes to column 1 of the next row.
int printf(const char* format, ...) CONSOLE_PRINTF_FORMAT;

// Reads one character of line-buffered input; returns -1 once input has
// ended, and at every call after that.
int readCharacter();
// The pause that ends a screen: the prompt at (60, 24), then one character.
void waitForEnter();

// Reads one line of input, up to its line end, into buffer as a string
// without the line end; what does not fit is read and dropped. Returns the
// count kept, or -1 when input ended before a character was read. Where the
// line discipline's echo does not show in the printed text (a file, a pipe,
// input that is not echoed), the line read is printed there, so the text
// holds it as the terminal would.
int readLine(char* buffer, int size);
// The same for a line that answers a question: the device learns its label
// and the count of characters it takes while the line is read.
int readAnswer(char* buffer, int size, const char* label, int length);

// With attachPrinter, sends the window out as a page now, as a pause would,
// unless one went out since the last clrscr; otherwise does nothing.
void endPage();
// The pages sent out so far by attachPrinter's console; 0 on any other.
int pagesPrinted();

// Where the printed text goes elsewhere than the terminal, and so gotoxy
// places nothing in it, ends its line, so that what follows is a line of its
// own; on the terminal nothing is drawn.
void breakTextLine();

// The text attribute as textcolor last set it.
int textattribute();

// Writes what is buffered. The functions above do this themselves when the
// program is about to block or exit.
void flush();

}  // namespace console
