// The console on a Unix terminal.
//
// Every control sequence this program writes is here, and nowhere else
// (ECMA-48; CSI is ESC [):
//   CSI H               cursor to the top left cell (CUP)
//   CSI row ; col H     cursor to a cell (CUP)
//   CSI 2 J             erase the whole display (ED)
//   CSI n m             graphic rendition (SGR): 30-37 and 90-97 pick the
//                       foreground, 5 and 25 turn blinking on and off,
//                       0 restores the terminal's defaults
#include "console/console.hpp"

#include <fcntl.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

namespace console {
namespace {

constexpr char kCursorHome[] = "\x1b[H";
constexpr char kEraseDisplay[] = "\x1b[2J";
constexpr char kResetAttributes[] = "\x1b[0m";

constexpr int kDefaultWidth = 80;
constexpr int kDefaultHeight = 25;
constexpr int kEndOfInput = -1;
// Ctrl+Z: the end-of-input character of the console this tutorial was
// first written for; honoured when it is typed at a terminal.
constexpr char kSubstitute = 26;

// ---------------------------------------------------------------------------
// Output: bytes are gathered here and written in one piece.

struct Sink {
  int fd = -1;
  // Read by the signal handlers, so it is only ever updated after the bytes
  // it covers are in place.
  volatile std::sig_atomic_t length = 0;
  char data[32768];
};

Sink textSink;
Sink controlSink;
Sink* text = nullptr;     // printed text
Sink* control = nullptr;  // control sequences; null when they have nowhere to go
bool newlineAsCrLf = false;

int windowWidth = kDefaultWidth;
int windowHeight = kDefaultHeight;
int attribute = 0x07;

// Async-signal-safe. A failed write is dropped on purpose: a closed pipe or
// a hung-up terminal leaves nowhere to report it, and the tutorial goes on.
void writeAll(int fd, const char* bytes, std::size_t count) {
  while (count > 0) {
    const ssize_t written = ::write(fd, bytes, count);
    if (written < 0 && errno == EINTR) {
      continue;
    }
    if (written <= 0) {
      return;
    }
    bytes += written;
    count -= static_cast<std::size_t>(written);
  }
}

void flushSink(Sink& sink) {
  if (sink.length > 0) {
    writeAll(sink.fd, sink.data, static_cast<std::size_t>(sink.length));
    sink.length = 0;
  }
}

void append(Sink& sink, const char* bytes, std::size_t count) {
  if (static_cast<std::size_t>(sink.length) + count > sizeof sink.data) {
    flushSink(sink);
    if (count > sizeof sink.data) {
      writeAll(sink.fd, bytes, count);
      return;
    }
  }
  std::memcpy(sink.data + sink.length, bytes, count);
  std::atomic_signal_fence(std::memory_order_seq_cst);
  sink.length = sink.length + static_cast<std::sig_atomic_t>(count);
}

void appendText(const char* bytes, std::size_t count) {
  if (text != nullptr) {
    append(*text, bytes, count);
  }
}

void appendControl(const char* bytes, std::size_t count) {
  if (control != nullptr) {
    append(*control, bytes, count);
  }
}

void appendControl(const char* sequence) {
  appendControl(sequence, std::strlen(sequence));
}

// ---------------------------------------------------------------------------
// Leaving the terminal as it was found.

void restoreTerminal() {
  if (control != nullptr) {
    append(*control, kResetAttributes, sizeof kResetAttributes - 1);
  }
  flush();
}

// Only async-signal-safe work: write what is pending, reset the colours,
// then die of the same signal with its default action.
extern "C" void onFatalSignal(int signal) {
  for (Sink* sink : {text, control}) {
    if (sink != nullptr && sink->length > 0) {
      writeAll(sink->fd, sink->data, static_cast<std::size_t>(sink->length));
      sink->length = 0;
    }
  }
  if (control != nullptr) {
    writeAll(control->fd, kResetAttributes, sizeof kResetAttributes - 1);
  }
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

void installSignalHandlers() {
  // SIGPIPE too: with the text going to a pipe, the colours still went to
  // the terminal and must be reset when the reader goes away.
  for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE}) {
    struct sigaction previous {};
    sigaction(signal, nullptr, &previous);
    if (previous.sa_handler == SIG_IGN) {
      continue;  // whoever started us wants it ignored (nohup, for one)
    }
    struct sigaction action {};
    action.sa_handler = onFatalSignal;
    sigemptyset(&action.sa_mask);
    sigaction(signal, &action, nullptr);
  }
}

// A line break on the terminal must also return the cursor to column 1; the
// line discipline does that itself unless output processing is off.
bool terminalAddsCarriageReturn(int fd) {
  termios mode{};
  return ::tcgetattr(fd, &mode) == 0 && (mode.c_oflag & OPOST) && (mode.c_oflag & ONLCR);
}

void measureWindow(int fd) {
  windowWidth = kDefaultWidth;
  windowHeight = kDefaultHeight;
  winsize size{};
  if (fd >= 0 && ::ioctl(fd, TIOCGWINSZ, &size) == 0 && size.ws_col > 0 && size.ws_row > 0) {
    windowWidth = size.ws_col;
    windowHeight = size.ws_row;
  }
}

// ---------------------------------------------------------------------------
// Input: a line buffer, one character taken per pause.

int inputFd = -1;
bool inputIsTerminal = false;
bool inputEnded = false;
char line[512];
std::size_t lineStart = 0;
std::size_t lineEnd = 0;

bool fillLine() {
  flush();
  for (;;) {
    const ssize_t got = ::read(inputFd, line, sizeof line);
    if (got < 0 && errno == EINTR) {
      continue;
    }
    if (got <= 0) {
      inputEnded = true;  // end of input and a read error alike
      return false;
    }
    lineStart = 0;
    lineEnd = static_cast<std::size_t>(got);
    return true;
  }
}

bool lineEmpty() {
  return lineStart == lineEnd;
}

}  // namespace

void attach(int inFd, int outFd, int controlFd) {
  static bool once = false;
  if (!once) {
    once = true;
    std::atexit(restoreTerminal);
    installSignalHandlers();
  }
  flush();

  textSink.fd = outFd;
  text = &textSink;
  if (controlFd == outFd) {
    control = &textSink;
  } else if (controlFd >= 0) {
    controlSink.fd = controlFd;
    control = &controlSink;
  } else {
    control = nullptr;
  }
  newlineAsCrLf = control == &textSink && !terminalAddsCarriageReturn(outFd);
  measureWindow(controlFd);
  attribute = 0x07;

  inputFd = inFd;
  inputIsTerminal = ::isatty(inFd) == 1;
  inputEnded = false;
  lineStart = lineEnd = 0;
}

void attachStandardStreams() {
  // A descriptor closed by the caller must not be taken by the terminal we
  // open below, or text would end up where control sequences go.
  for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
    if (::fcntl(fd, F_GETFD) == -1 && errno == EBADF) {
      ::open("/dev/null", fd == STDIN_FILENO ? O_RDONLY : O_WRONLY);
    }
  }
  const char* term = std::getenv("TERM");
  const bool dumb = term != nullptr && std::strcmp(term, "dumb") == 0;
  int controlFd = -1;
  if (!dumb) {
    controlFd = ::isatty(STDOUT_FILENO) == 1 ? STDOUT_FILENO
                                             : ::open("/dev/tty", O_WRONLY | O_NOCTTY | O_CLOEXEC);
  }
  attach(STDIN_FILENO, STDOUT_FILENO, controlFd);
}

void clrscr() {
  appendControl(kCursorHome);
  appendControl(kEraseDisplay);
}

void gotoxy(int x, int y) {
  if (x < 1 || x > windowWidth || y < 1 || y > windowHeight) {
    return;
  }
  char sequence[32];
  const int length = std::snprintf(sequence, sizeof sequence, "\x1b[%d;%dH", y, x);
  appendControl(sequence, static_cast<std::size_t>(length));
}

void textcolor(int n) {
  const int previous = attribute;
  attribute = (attribute & 0x70) | (n & 0x8F);
  // The text palette has blue in bit 0 and red in bit 2; SGR counts the
  // other way round. Bit 3 is the bright half of the palette.
  const int colour = attribute & 0x0F;
  const int sgrColour = ((colour & 1) << 2) | (colour & 2) | ((colour & 4) >> 2);
  const int foreground = (colour & 8 ? 90 : 30) + sgrColour;
  char sequence[32];
  int length;
  if ((attribute ^ previous) & 0x80) {
    const int blink = attribute & 0x80 ? 5 : 25;
    length = std::snprintf(sequence, sizeof sequence, "\x1b[%d;%dm", blink, foreground);
  } else {
    length = std::snprintf(sequence, sizeof sequence, "\x1b[%dm", foreground);
  }
  appendControl(sequence, static_cast<std::size_t>(length));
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
  std::size_t runStart = 0;
  for (std::size_t n = 0; n < count; ++n) {
    if (formatted[n] == '\n' && newlineAsCrLf) {
      appendText(formatted + runStart, n - runStart);
      appendText("\r\n", 2);
      runStart = n + 1;
    }
  }
  appendText(formatted + runStart, count - runStart);
  return length;
}

int readCharacter() {
  flush();
  if (inputEnded || (lineEmpty() && !fillLine())) {
    return kEndOfInput;
  }
  const char c = line[lineStart++];
  if (c == kSubstitute && inputIsTerminal) {
    inputEnded = true;
    return kEndOfInput;
  }
  // CR LF is one line end, even when the pair is split across two reads.
  if (c == '\r' && (!lineEmpty() || fillLine()) && line[lineStart] == '\n') {
    ++lineStart;
    return '\n';
  }
  return static_cast<unsigned char>(c);
}

void waitForEnter() {
  gotoxy(60, 24);
  printf("Press Enter....");
  readCharacter();
}

void flush() {
  if (text != nullptr) {
    flushSink(*text);
  }
  if (control != nullptr && control != text) {
    flushSink(*control);
  }
}

}  // namespace console
