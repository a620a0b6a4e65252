// The console: everything about what the terminal shows, the same on every
// platform. The device beneath it (device.hpp) only moves bytes.
//
// Every control sequence this program writes is here, and nowhere else
// (ECMA-48; CSI is ESC [):
//   CSI H               cursor to the top left cell (CUP)
//   CSI row ; col H     cursor to a cell (CUP)
//   CSI 2 J             erase the whole display (ED), in the current
//                       background
//   CSI n ; ... m       graphic rendition (SGR): 0 restores the terminal's
//                       defaults, 5 turns blinking on, 30-37 and 90-97 pick
//                       the foreground, 40-47 the background
#include "console/console.hpp"

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "console/device.hpp"
#include "console/grid.hpp"

namespace console {
namespace {

using device::Destination;

constexpr char kResetAttributes[] = "\x1b[0m";
constexpr char kCursorHome[] = "\x1b[H";
constexpr char kEraseDisplay[] = "\x1b[2J";
constexpr char kLineBreak[] = "\r\n";
constexpr int kEndOfInput = -1;
// Ctrl+Z. A terminal delivers it as a character only when its line
// discipline does not turn it into a stop (ISIG off, or typed after Ctrl+V);
// typed at a terminal, it ends the input as Ctrl+D would.
constexpr char kSubstitute = 26;
// The screens' extent: 80 columns, and no row below 24.
constexpr int kScreenColumns = 80;
constexpr int kScreenRows = 24;

device::Streams streams;
int attribute = 0x07;

// ---------------------------------------------------------------------------
// Printing: the window is a grid of cells that no device draws, the same
// small terminal the Windows console and the web page are drawn from, so a
// page holds cell for cell what a terminal shows. Its rows go to standard
// output as text at each pause.

constexpr int kPageColumns = 80;
constexpr int kPageRows = 25;

bool printing = false;
grid::Grid window;  // large: kept out of the stack, as the devices keep theirs
// A page went out since the last clrscr: the pause after a question, whose
// page showed the question, adds none.
bool pageOut = false;
int pages = 0;
// Standard output's own buffer, given to it so that it takes no memory of
// its own; a page goes out in one write from it.
char standardOutputBuffer[kPageRows * (kPageColumns + 1) + 1];

// ---------------------------------------------------------------------------
// Output: bytes are gathered here and written in one piece.

// Bytes gathered for one destination; data[sent, length) is still to be
// written.
struct Output {
  std::size_t length = 0;
  std::size_t sent = 0;
  char data[32768];
};

// The printed text, when it goes somewhere the terminal does not show (a
// file, a pipe). Written at every pause and then emptied.
Output textOutput;
// What the terminal draws: control sequences, and the printed text too when
// it goes to the terminal. It keeps everything since the last clrscr, so that
// the screen can be drawn again whole.
Output screenOutput;

// screenOutput holds every byte the terminal was sent since the last clrscr.
bool screenWhole = true;
// The terminal's cursor stands at column 1: the last thing drawn there is
// the echo of a line end the user typed.
bool atLineStart = true;

// Losing the printed text must not pass for success: the terminal gets its
// colours back, standard error says why, and the program ends with status 1.
[[noreturn]] void failWriting(int error) {
  if (streams.hasControlTerminal && !printing) {
    device::write(Destination::kControl, kResetAttributes, sizeof kResetAttributes - 1);
  }
  std::fprintf(stderr, "aes-tutorial: write error: %s\n", std::strerror(error));
  std::_Exit(1);
}

// Control sequences alone are lost quietly: the terminal that should show
// them is gone, and the text they decorate is elsewhere. So is text that
// went to a terminal which then hung up (EIO; once hung up, it no longer
// says it is a terminal, so that is known from the start): SIGHUP follows,
// or the run ends on the input the hang-up ended. The same error from a file
// is a failing disk.
void writeFailed(Destination destination, int error) {
  const bool carriesText = destination == Destination::kText || streams.textGoesToControlTerminal;
  if (!carriesText || (error == EIO && streams.textGoesToTerminal)) {
    return;
  }
  failWriting(error);
}

void deliver(Destination destination, Output& out) {
  if (printing) {
    grid::write(window, out.data + out.sent, out.length - out.sent);
    out.sent = out.length;
    return;
  }
  if (out.sent < out.length) {
    const int error = device::write(destination, out.data + out.sent, out.length - out.sent);
    out.sent = out.length;
    if (destination == Destination::kControl || streams.textGoesToTerminal) {
      atLineStart = false;
    }
    if (error != 0) {
      writeFailed(destination, error);
    }
  }
}

void empty(Output& out) {
  out.length = 0;
  out.sent = 0;
}

void append(Destination destination, Output& out, const char* bytes, std::size_t count) {
  if (out.length + count > sizeof out.data) {
    // Only a screen larger than the buffer gets here; it arrives in pieces.
    deliver(destination, out);
    empty(out);
    if (destination == Destination::kControl) {
      screenWhole = false;
    }
  }
  std::memcpy(out.data + out.length, bytes, count);
  out.length += count;
}

void appendText(const char* bytes, std::size_t count) {
  if (streams.textGoesToControlTerminal) {
    append(Destination::kControl, screenOutput, bytes, count);
  } else {
    append(Destination::kText, textOutput, bytes, count);
  }
}

void appendControl(const char* bytes, std::size_t count) {
  if (streams.hasControlTerminal) {
    append(Destination::kControl, screenOutput, bytes, count);
  }
}

void appendControl(const char* sequence) {
  appendControl(sequence, std::strlen(sequence));
}

// A blank window in the terminal's own colours, the cursor at the top left.
void appendClearedWindow() {
  for (const char* sequence : {kResetAttributes, kCursorHome, kEraseDisplay}) {
    appendControl(sequence);
  }
}

// The text palette has blue in bit 0 and red in bit 2; SGR counts the other
// way round.
int sgrColour(int colour) {
  return ((colour & 1) << 2) | (colour & 2) | ((colour & 4) >> 2);
}

// The pen becomes the attribute and nothing else: its foreground (bit 3 the
// bright half of the palette), its background and its blink bit.
void appendPen() {
  const int foreground = (attribute & 0x08 ? 90 : 30) + sgrColour(attribute & 0x07);
  const int background = 40 + sgrColour((attribute >> 4) & 0x07);
  char sequence[32];
  const int length = std::snprintf(sequence, sizeof sequence, "\x1b[0;%s%d;%dm",
                                   attribute & 0x80 ? "5;" : "", foreground, background);
  appendControl(sequence, static_cast<std::size_t>(length));
}

// Draws the current screen again, whole, after the terminal was used by
// someone else (the program was stopped and continued).
void redraw() {
  if (streams.hasControlTerminal && screenWhole) {
    screenOutput.sent = 0;
    deliver(Destination::kControl, screenOutput);
  }
}

// Leaving the terminal as it was found, with the shell's prompt on a line of
// its own.
void finish() {
  appendControl(kResetAttributes);
  if (!atLineStart && streams.hasControlTerminal) {
    appendControl(kLineBreak);
  } else if (!atLineStart && streams.textGoesToTerminal) {
    appendText(kLineBreak, sizeof kLineBreak - 1);
  }
  flush();
}

// The window's rows, each without the blanks at its end, after a form feed
// unless it is the first page.
void printPage() {
  flush();
  char page[sizeof standardOutputBuffer];
  std::size_t length = 0;
  if (pages > 0) {
    page[length++] = '\f';
  }
  for (int y = 0; y < kPageRows; ++y) {
    const grid::Cell* row = window.cells + y * window.columns;
    int end = kPageColumns;
    while (end > 0 && row[end - 1].character == ' ') {
      --end;
    }
    for (int x = 0; x < end; ++x) {
      page[length++] = row[x].character;
    }
    page[length++] = '\n';
  }
  if (std::fwrite(page, 1, length, stdout) != length || std::fflush(stdout) != 0) {
    failWriting(errno);
  }
  ++pages;
  pageOut = true;
}

// A read in a printed run: the page goes out, if this screen has none yet,
// and the input counts as ended.
int printedRead() {
  if (!pageOut) {
    printPage();
  }
  return kEndOfInput;
}

// ---------------------------------------------------------------------------
// Input: a line buffer, one character taken per pause.

bool inputEnded = false;
bool afterReturn = false;  // the last character taken was a CR
char line[512];
std::size_t lineStart = 0;
std::size_t lineEnd = 0;

bool fillLine() {
  flush();
  for (;;) {
    const long got = device::read(line, sizeof line);
    if (got == device::kResumed) {
      redraw();
      continue;
    }
    if (got <= 0) {
      inputEnded = true;  // end of input and a read error alike
      return false;
    }
    lineStart = 0;
    lineEnd = static_cast<std::size_t>(got);
    atLineStart = device::inputIsEchoed() && line[lineEnd - 1] == '\n';
    return true;
  }
}

}  // namespace

void attachStandardStreams() {
  attach(device::openStandardStreams());
}

void attach(const device::Streams& found) {
  static bool once = false;
  if (!once) {
    once = true;
    std::atexit(finish);
  }
  streams = found;
  if (!printing) {
    device::setResetSequence(kResetAttributes, sizeof kResetAttributes - 1);
  }
  attribute = 0x07;
  empty(textOutput);
  // The first screen is drawn over what the terminal showed; drawn again,
  // it starts on a cleared window in the terminal's own colours. These bytes
  // open the record of the screen but are never sent with it.
  empty(screenOutput);
  appendClearedWindow();
  screenOutput.sent = screenOutput.length;
  screenWhole = true;
  atLineStart = true;

  inputEnded = false;
  afterReturn = false;
  lineStart = lineEnd = 0;
}

// The streams of one terminal that takes the control sequences and the text
// alike: the window, which only the pages show.
void attachPrinter() {
  printing = true;
  grid::reset(window, kPageColumns, kPageRows);
  pageOut = false;
  pages = 0;
  std::setvbuf(stdout, standardOutputBuffer, _IOFBF, sizeof standardOutputBuffer);
  device::Streams found;
  found.width = kPageColumns;
  found.height = kPageRows;
  found.hasControlTerminal = true;
  found.textGoesToControlTerminal = true;
  found.textGoesToTerminal = true;
  found.lineBreakNeedsReturn = true;
  attach(found);
}

void noteSmallWindow() {
  if (printing) {
    return;
  }
  const bool atTheTerminal = streams.textGoesToControlTerminal && device::inputIsTerminal();
  const bool small = streams.width < kScreenColumns || streams.height < kScreenRows;
  if (!atTheTerminal || !small) {
    return;
  }
  // The note, unlike the first screen, clears what the terminal showed: in a
  // window this small that is wrapped already, and would hide the note.
  screenOutput.sent = 0;
  printf("Window %d x %d: the screens need %d x %d\n", streams.width, streams.height,
         kScreenColumns, kScreenRows);
  printf("Enlarge it, then press Enter.");
  readCharacter();
  // The first screen then starts on a cleared window too, not over the note.
  empty(screenOutput);
  appendClearedWindow();
  screenWhole = true;
}

void clrscr() {
  // A new screen starts the record, unless bytes before it still wait for
  // the terminal: then the record goes on, and a redraw replays them too.
  if (screenOutput.sent == screenOutput.length) {
    empty(screenOutput);
    screenWhole = true;
  }
  pageOut = false;
  appendPen();
  appendControl(kCursorHome);
  appendControl(kEraseDisplay);
}

void gotoxy(int x, int y) {
  if (x < 1 || x > streams.width || y < 1 || y > streams.height) {
    return;
  }
  char sequence[32];
  const int length = std::snprintf(sequence, sizeof sequence, "\x1b[%d;%dH", y, x);
  appendControl(sequence, static_cast<std::size_t>(length));
}

void textcolor(int n) {
  attribute = (attribute & 0x70) | (n & 0x8F);
  appendPen();
}

void textbackground(int n) {
  attribute = (attribute & 0x8F) | (n & 0x07) << 4;
  appendPen();
}

int printf(const char* format, ...) {
  char formatted[4096];
  va_list arguments;
  va_start(arguments, format);
  const int length = std::vsnprintf(formatted, sizeof formatted, format, arguments);
  va_end(arguments);
  if (length <= 0) {
    return length;
  }
  const std::size_t count =
      static_cast<std::size_t>(length) < sizeof formatted ? length : sizeof formatted - 1;
  const bool addReturn = streams.textGoesToTerminal && streams.lineBreakNeedsReturn;
  std::size_t runStart = 0;
  for (std::size_t n = 0; n < count; ++n) {
    if (formatted[n] == '\n' && addReturn) {
      appendText(formatted + runStart, n - runStart);
      appendText(kLineBreak, 2);
      runStart = n + 1;
    }
  }
  appendText(formatted + runStart, count - runStart);
  return length;
}

int readCharacter() {
  if (printing) {
    return printedRead();
  }
  flush();
  for (;;) {
    if (inputEnded || (lineStart == lineEnd && !fillLine())) {
      return kEndOfInput;
    }
    const char c = line[lineStart++];
    // A CR is the line end at once; the LF of a CR LF pair, in this read or
    // the next, belongs to it and takes no pause of its own.
    const bool pairedFeed = c == '\n' && afterReturn;
    afterReturn = c == '\r';
    if (pairedFeed) {
      continue;
    }
    if (c == kSubstitute && device::inputIsTerminal()) {
      inputEnded = true;
      return kEndOfInput;
    }
    return c == '\r' ? '\n' : static_cast<unsigned char>(c);
  }
}

void waitForEnter() {
  gotoxy(60, 24);
  printf("Press Enter....");
  readCharacter();
}

int readLine(char* buffer, int size) {
  int kept = 0;
  int c = readCharacter();
  if (c == kEndOfInput) {
    buffer[0] = '\0';
    return kEndOfInput;
  }
  for (; c != kEndOfInput && c != '\n'; c = readCharacter()) {
    if (kept + 1 < size) {
      buffer[kept++] = static_cast<char>(c);
    }
  }
  buffer[kept] = '\0';
  const bool echoShown = streams.textGoesToControlTerminal && device::inputIsEchoed();
  if (!echoShown) {
    printf("%s\n", buffer);
  }
  return kept;
}

int readAnswer(char* buffer, int size, const char* label, int length) {
  if (printing) {
    buffer[0] = '\0';
    return printedRead();
  }
  device::expectLine(label, length);
  const int kept = readLine(buffer, size);
  device::expectLine(nullptr, 0);
  return kept;
}

void endPage() {
  if (printing && !pageOut) {
    printPage();
  }
}

int pagesPrinted() {
  return pages;
}

void breakTextLine() {
  if (!streams.textGoesToControlTerminal) {
    printf("\n");
  }
}

int textattribute() {
  return attribute;
}

void flush() {
  deliver(Destination::kText, textOutput);
  empty(textOutput);
  deliver(Destination::kControl, screenOutput);
}

}  // namespace console
