// The console's device on Unix: file descriptors, the window size, signals
// and the controlling terminal, through POSIX interfaces alone.
//
// Signals. Every signal whose default action ends the program, and that can
// be caught, gives the terminal its own colours back and then ends the
// program by that same signal, with its default action. SIGTSTP, SIGTTIN and
// SIGTTOU stop it the same way; when it is continued the console draws the
// screen again. The stop signals are blocked except while the program waits
// for input, so a stop never cuts a screen being written. A signal ignored
// at the start stays ignored.
#include "console/device_unix.hpp"

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/select.h>
#include <termios.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <cstring>

namespace console {
namespace device {
namespace {

constexpr int kEndingSignals[] = {
    SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE, SIGALRM, SIGUSR1, SIGUSR2, SIGVTALRM, SIGPROF,
    SIGXCPU, SIGXFSZ,
    // The faults: a handler that returns would meet the fault again, so
    // each ends the program from its handler, as a signal sent does.
    SIGABRT, SIGBUS, SIGFPE, SIGILL, SIGSEGV, SIGSYS, SIGTRAP};
constexpr int kStopSignals[] = {SIGTSTP, SIGTTIN, SIGTTOU};

int inputFd = -1;
int textFd = -1;
// Read by the signal handlers too. -1: control sequences have nowhere to go.
volatile std::sig_atomic_t controlTerminalFd = -1;
char resetSequence[16];
volatile std::sig_atomic_t resetLength = 0;
// Set by a stop handler once the program has been continued.
volatile std::sig_atomic_t resumed = 0;
sigset_t handledSignals;  // all of them, blocked while any handler runs

// ---------------------------------------------------------------------------
// In signal handlers: async-signal-safe, and never waiting.

// The reset goes to the terminal only if it takes it now: held by Ctrl+S,
// it does not, and the program ends or stops all the same.
void resetTerminal() {
  const int saved = errno;
  const int fd = controlTerminalFd;
  pollfd ready{fd, POLLOUT, 0};
  if (fd >= 0 && ::poll(&ready, 1, 0) == 1 && (ready.revents & POLLOUT) != 0) {
    if (::write(fd, resetSequence, static_cast<std::size_t>(resetLength)) < 0) {
      // A terminal that is gone needs no colours back.
    }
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

extern "C" void onEndingSignal(int signal) {
  resetTerminal();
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
  resetTerminal();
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
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  for (int signal : kEndingSignals) {
    sigaddset(&handledSignals, signal);
  }
  for (int signal : kStopSignals) {
    sigaddset(&handledSignals, signal);
    sigaddset(&stopSignals, signal);
  }
  // SIGPIPE too: with the text going to a pipe, the colours still went to
  // the terminal and must be reset when the reader goes away.
  for (int signal : kEndingSignals) {
    if (!ignoredAtStart(signal)) {
      handle(signal, onEndingSignal);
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
// Opening.

// A line break on the terminal must also return the cursor to column 1; the
// line discipline does that itself unless output processing is off.
bool terminalAddsCarriageReturn(int fd) {
  termios mode{};
  return ::tcgetattr(fd, &mode) == 0 && (mode.c_oflag & OPOST) && (mode.c_oflag & ONLCR);
}

// TIOCGWINSZ is not in POSIX.1-2008, yet every Unix has it; where it is
// missing the window stays 80 x 25.
void measureWindow(int fd, Streams& streams) {
#ifdef TIOCGWINSZ
  winsize size{};
  if (fd >= 0 && ::ioctl(fd, TIOCGWINSZ, &size) == 0 && size.ws_col > 0 && size.ws_row > 0) {
    streams.width = size.ws_col;
    streams.height = size.ws_row;
  }
#else
  (void)fd;
  (void)streams;
#endif
}

void waitUntilWritable(int fd) {
  pollfd ready{fd, POLLOUT, 0};
  ::poll(&ready, 1, -1);
}

}  // namespace

Streams openDescriptors(int inFd, int outFd, int controlFd) {
  static bool once = false;
  if (!once) {
    once = true;
    installSignalHandlers();
  }
  inputFd = inFd;
  textFd = outFd;
  controlTerminalFd = controlFd;
  Streams streams;
  streams.hasControlTerminal = controlFd >= 0;
  streams.textGoesToControlTerminal = streams.hasControlTerminal && controlFd == outFd;
  streams.textGoesToTerminal = streams.textGoesToControlTerminal || ::isatty(outFd) == 1;
  streams.lineBreakNeedsReturn = !terminalAddsCarriageReturn(outFd);
  measureWindow(controlFd, streams);
  return streams;
}

Streams openStandardStreams() {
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
  return openDescriptors(STDIN_FILENO, outputClosed ? -1 : STDOUT_FILENO, controlFd);
}

void setResetSequence(const char* bytes, std::size_t count) {
  resetLength = 0;
  if (count <= sizeof resetSequence) {
    std::memcpy(resetSequence, bytes, count);
    resetLength = static_cast<std::sig_atomic_t>(count);
  }
}

int write(Destination destination, const char* bytes, std::size_t count) {
  const int fd = destination == Destination::kText ? textFd : controlTerminalFd;
  std::size_t done = 0;
  while (done < count) {
    const ssize_t written = ::write(fd, bytes + done, count - done);
    if (written > 0) {
      done += static_cast<std::size_t>(written);
    } else if (written < 0 && errno == EINTR) {
      continue;
    } else if (written < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      waitUntilWritable(fd);  // a descriptor left non-blocking: not now, later
    } else {
      return written < 0 ? errno : EIO;
    }
  }
  return 0;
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
    if (inputFd < FD_SETSIZE) {
      fd_set readable;
      FD_ZERO(&readable);
      FD_SET(inputFd, &readable);
      if (::pselect(inputFd + 1, &readable, nullptr, nullptr, nullptr, &waiting) < 0) {
        if (errno == EINTR) {
          continue;
        }
        return -1;
      }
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

// The keys of a line come as typed, whatever they answer.
void expectLine(const char* /*label*/, int /*length*/) {}

bool inputIsTerminal() {
  return ::isatty(inputFd) == 1;
}

bool inputIsEchoed() {
  termios mode{};
  return ::tcgetattr(inputFd, &mode) == 0 && (mode.c_lflag & ECHO);
}

}  // namespace device
}  // namespace console
