// The console's device on Unix: file descriptors, the window size, signals
// and the controlling terminal.
//
// Signals. SIGINT, SIGTERM, SIGHUP, SIGQUIT and SIGPIPE end the program
// after the terminal gets its own colours back. SIGTSTP, SIGTTIN and SIGTTOU
// stop it the same way, and when it is continued the console draws the
// screen again. The stop signals are blocked except while the program waits
// for input, so a stop never cuts a screen being written. Handlers never
// wait: what cannot be written at once is left unwritten.
#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "console/console.hpp"
#include "console/device.hpp"

namespace console {
namespace {

using device::Destination;

constexpr int kFatalSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE};
constexpr int kStopSignals[] = {SIGTSTP, SIGTTIN, SIGTTOU};

int inputFd = -1;
int textFd = -1;
int screenFd = -1;  // -1: control sequences have nowhere to go

// The output a write in progress is delivering. How much of it an
// interrupted write delivered is unknown, so a handler leaves it alone.
Output* volatile inFlight = nullptr;
// Set by a stop handler once the program has been continued.
volatile std::sig_atomic_t resumed = 0;
sigset_t stopSignals;
sigset_t handledSignals;  // all of them, blocked while any handler runs

// ---------------------------------------------------------------------------
// In signal handlers: async-signal-safe, and never waiting.

// Writes what the descriptor takes at once, and says how much that was.
std::size_t writeAtOnce(int fd, const char* bytes, std::size_t count) {
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags == -1) {
    return 0;
  }
  ::fcntl(fd, F_SETFL, flags | O_NONBLOCK);
  std::size_t done = 0;
  while (done < count) {
    const ssize_t written = ::write(fd, bytes + done, count - done);
    if (written < 0 && errno == EINTR) {
      continue;
    }
    if (written <= 0) {
      break;
    }
    done += static_cast<std::size_t>(written);
  }
  ::fcntl(fd, F_SETFL, flags);
  return done;
}

void writePendingAtOnce(Output& out, int fd) {
  if (&out != inFlight && fd >= 0 && out.sent < out.length) {
    const std::size_t pending = static_cast<std::size_t>(out.length - out.sent);
    const std::size_t done = writeAtOnce(fd, out.data + out.sent, pending);
    out.sent = out.sent + static_cast<std::sig_atomic_t>(done);
  }
}

// What is pending goes out, then the terminal's own colours come back.
void leaveTerminal() {
  const int saved = errno;
  writePendingAtOnce(textOutput, textFd);
  writePendingAtOnce(screenOutput, screenFd);
  if (screenFd >= 0) {
    writeAtOnce(screenFd, kResetAttributes, sizeof kResetAttributes - 1);
  }
  errno = saved;
}

// Takes the signal's default action now: the handler has it blocked.
void takeDefaultAction(int signal, sigset_t* previousMask) {
  struct sigaction byDefault {};
  byDefault.sa_handler = SIG_DFL;
  sigemptyset(&byDefault.sa_mask);
  ::sigaction(signal, &byDefault, nullptr);
  ::raise(signal);
  sigset_t just;
  sigemptyset(&just);
  sigaddset(&just, signal);
  ::sigprocmask(SIG_UNBLOCK, &just, previousMask);
}

extern "C" void onFatalSignal(int signal) {
  leaveTerminal();
  takeDefaultAction(signal, nullptr);
}

void handle(int signal, void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  action.sa_mask = handledSignals;
  ::sigaction(signal, &action, nullptr);
}

extern "C" void onStopSignal(int signal) {
  const int saved = errno;
  leaveTerminal();
  sigset_t previous;
  takeDefaultAction(signal, &previous);  // stopped here until continued
  ::sigprocmask(SIG_SETMASK, &previous, nullptr);
  handle(signal, onStopSignal);
  resumed = 1;
  errno = saved;
}

// Signals that were ignored when the program started stay ignored: whoever
// started it wants them so (nohup, a shell without job control).
bool ignoredAtStart(int signal) {
  struct sigaction previous {};
  ::sigaction(signal, nullptr, &previous);
  return previous.sa_handler == SIG_IGN;
}

void installSignalHandlers() {
  sigemptyset(&handledSignals);
  sigemptyset(&stopSignals);
  for (int signal : kFatalSignals) {
    sigaddset(&handledSignals, signal);
  }
  for (int signal : kStopSignals) {
    sigaddset(&handledSignals, signal);
    sigaddset(&stopSignals, signal);
  }
  // SIGPIPE too: with the text going to a pipe, the colours still went to
  // the terminal and must be reset when the reader goes away.
  for (int signal : kFatalSignals) {
    if (!ignoredAtStart(signal)) {
      handle(signal, onFatalSignal);
    }
  }
  for (int signal : kStopSignals) {
    if (!ignoredAtStart(signal)) {
      handle(signal, onStopSignal);
    }
  }
  ::sigprocmask(SIG_BLOCK, &stopSignals, nullptr);
}

// ---------------------------------------------------------------------------
// Output.

void waitUntilWritable(int fd) {
  pollfd ready{fd, POLLOUT, 0};
  ::poll(&ready, 1, -1);
}

// Losing the printed text must not pass for success: the terminal gets its
// colours back, standard error says why, and the program ends with status 1.
[[noreturn]] void failWriting(int error) {
  if (screenFd >= 0) {
    writeAtOnce(screenFd, kResetAttributes, sizeof kResetAttributes - 1);
  }
  char message[256];
  const int length = std::snprintf(message, sizeof message, "%s: write error: %s\n",
                                   program_invocation_short_name, std::strerror(error));
  if (length > 0 && ::write(STDERR_FILENO, message, static_cast<std::size_t>(length)) < 0) {
    // Nowhere left to say it; the status still does.
  }
  ::_exit(1);
}

// Control sequences alone are lost quietly: the terminal that should show
// them is gone, and the text they decorate is elsewhere. So is a terminal
// that hung up: SIGHUP follows, or the run ends on the input it left.
void writeFailed(int fd, int error) {
  if (fd != textFd || (error == EIO && ::isatty(fd) == 1)) {
    return;
  }
  failWriting(error);
}

// A line break on the terminal must also return the cursor to column 1; the
// line discipline does that itself unless output processing is off.
bool terminalAddsCarriageReturn(int fd) {
  termios mode{};
  return ::tcgetattr(fd, &mode) == 0 && (mode.c_oflag & OPOST) && (mode.c_oflag & ONLCR);
}

void measureWindow(int fd, Terminal& terminal) {
  winsize size{};
  if (fd >= 0 && ::ioctl(fd, TIOCGWINSZ, &size) == 0 && size.ws_col > 0 && size.ws_row > 0) {
    terminal.width = size.ws_col;
    terminal.height = size.ws_row;
  }
}

}  // namespace

namespace device {

void write(Destination destination, Output& out) {
  const int fd = destination == Destination::kText ? textFd : screenFd;
  inFlight = &out;
  while (out.sent < out.length) {
    const ssize_t written =
        ::write(fd, out.data + out.sent, static_cast<std::size_t>(out.length - out.sent));
    if (written > 0) {
      out.sent = out.sent + static_cast<std::sig_atomic_t>(written);
      continue;
    }
    if (written < 0 && errno == EINTR) {
      continue;
    }
    if (written < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      waitUntilWritable(fd);  // a descriptor left non-blocking: not now, later
      continue;
    }
    const int error = written < 0 ? errno : EIO;
    inFlight = nullptr;
    writeFailed(fd, error);
    out.sent = out.length;
  }
  inFlight = nullptr;
}

long read(char* buffer, std::size_t size) {
  if (inputFd < 0) {
    return -1;
  }
  // While waiting, and only then, a stop may come.
  sigset_t waiting;
  ::sigprocmask(SIG_BLOCK, nullptr, &waiting);
  for (int signal : kStopSignals) {
    sigdelset(&waiting, signal);
  }
  for (;;) {
    if (resumed) {
      resumed = 0;
      return kResumed;
    }
    pollfd ready{inputFd, POLLIN, 0};
    if (::ppoll(&ready, 1, nullptr, &waiting) < 0) {
      if (errno == EINTR) {
        continue;
      }
      return -1;
    }
    // A read from the terminal by a background job stops it (SIGTTIN)
    // rather than failing, as long as the stop signals are let through.
    sigset_t blocked;
    ::sigprocmask(SIG_SETMASK, &waiting, &blocked);
    const ssize_t got = ::read(inputFd, buffer, size);
    const int error = errno;
    ::sigprocmask(SIG_SETMASK, &blocked, nullptr);
    if (got < 0 && (error == EINTR || error == EAGAIN || error == EWOULDBLOCK)) {
      continue;  // EAGAIN: no key yet on a descriptor left non-blocking
    }
    if (got > 0) {
      resumed = 0;  // the next screen is drawn whole anyway
    }
    return got;
  }
}

bool inputIsTerminal() {
  return ::isatty(inputFd) == 1;
}

bool inputIsEchoed() {
  termios mode{};
  return ::tcgetattr(inputFd, &mode) == 0 && (mode.c_lflag & ECHO);
}

}  // namespace device

void attach(int inFd, int outFd, int controlFd) {
  static bool once = false;
  if (!once) {
    once = true;
    installSignalHandlers();
  }
  flush();  // what is pending belongs to the descriptors it was written for

  inputFd = inFd;
  textFd = outFd;
  screenFd = controlFd;
  Terminal terminal;
  terminal.drawn = controlFd >= 0;
  terminal.showsText = terminal.drawn && controlFd == outFd;
  terminal.textOnTerminal = terminal.showsText || ::isatty(outFd) == 1;
  terminal.needsReturn = !terminalAddsCarriageReturn(outFd);
  measureWindow(controlFd, terminal);
  start(terminal);
}

void attachStandardStreams() {
  // A descriptor closed by the caller must not be taken by the terminal we
  // open below, or text would end up where control sequences go. Closed
  // standard output still counts as closed: the text cannot be written.
  bool outputClosed = false;
  for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
    if (::fcntl(fd, F_GETFD) == -1 && errno == EBADF) {
      ::open("/dev/null", fd == STDIN_FILENO ? O_RDONLY : O_WRONLY);
      outputClosed = outputClosed || fd == STDOUT_FILENO;
    }
  }
  const char* term = std::getenv("TERM");
  const bool dumb = term != nullptr && std::strcmp(term, "dumb") == 0;
  int controlFd = -1;
  if (!dumb) {
    controlFd = ::isatty(STDOUT_FILENO) == 1 ? STDOUT_FILENO
                                             : ::open("/dev/tty", O_WRONLY | O_NOCTTY | O_CLOEXEC);
  }
  attach(STDIN_FILENO, outputClosed ? -1 : STDOUT_FILENO, controlFd);
}

}  // namespace console
