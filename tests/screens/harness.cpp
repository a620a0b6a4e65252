#include "harness.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>
#include <vterm.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

extern char** environ;

namespace screens {

namespace {

using Clock = std::chrono::steady_clock;

// How long one look at the terminal may block before the child's state is
// checked again. It only bounds the latency of noticing a pause or an exit.
constexpr int kPollMs = 2;

int colourNumber(const VTermColor& colour, bool isDefault) {
  if (isDefault) {
    return kDefaultColour;
  }
  return VTERM_COLOR_IS_INDEXED(&colour) ? colour.indexed.idx : kRgbColour;
}

std::string readFile(const std::string& path, bool* found) {
  std::ifstream in(path, std::ios::binary);
  *found = static_cast<bool>(in);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

std::string readAll(int fd) {
  std::string content;
  if (fd < 0) {
    return content;
  }
  std::array<char, 4096> buffer{};
  off_t offset = 0;
  for (;;) {
    const ssize_t n = pread(fd, buffer.data(), buffer.size(), offset);
    if (n <= 0) {
      return content;
    }
    content.append(buffer.data(), static_cast<std::size_t>(n));
    offset += n;
  }
}

bool writeAll(int fd, const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) {
      continue;
    }
    if (n <= 0) {
      ADD_FAILURE() << "writing to the program failed: " << std::strerror(errno);
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// An unlinked temporary file, so nothing is left behind however a test ends.
int temporaryFile() {
  const char* dir = std::getenv("TMPDIR");
  std::string path =
      std::string(dir != nullptr && *dir != '\0' ? dir : "/tmp") + "/screen-harness-XXXXXX";
  const int fd = mkostemp(path.data(), O_CLOEXEC);
  if (fd >= 0) {
    unlink(path.c_str());
  }
  return fd;
}

// The child's environment: ours, without what would tell the program its
// terminal or window other than the terminal itself, then TERM.
std::vector<std::string> childEnvironment(const Options& options) {
  std::vector<std::string> env;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string e = *entry;
    if (e.rfind("TERM=", 0) != 0 && e.rfind("LINES=", 0) != 0 && e.rfind("COLUMNS=", 0) != 0) {
      env.push_back(e);
    }
  }
  if (!options.term.empty()) {
    env.push_back("TERM=" + options.term);
  }
  return env;
}

std::vector<char*> pointers(std::vector<std::string>& strings) {
  std::vector<char*> p;
  for (std::string& s : strings) {
    p.push_back(s.data());
  }
  p.push_back(nullptr);
  return p;
}

[[noreturn]] void childFails(const char* message, std::size_t length) {
  (void)!write(2, message, length);
  _exit(127);
}

// Puts fd on target, or ends the child: a standard stream left on the
// terminal would turn the case into another one.
void moveTo(int fd, int target) {
  if (fd < 0 || dup2(fd, target) != target) {
    const char message[] = "screen harness: cannot set up a standard stream\n";
    childFails(message, sizeof message - 1);
  }
}

// The stand-in shell: the program becomes a job in a process group of its
// own, in the terminal's foreground; the shell reports its pid on jobFd,
// waits for it and ends the way it ended.
void becomeAJob(int jobFd) {
  const pid_t job = fork();
  if (job == 0) {
    setpgid(0, 0);
    // Taking the terminal from the background would stop us, unless
    // SIGTTOU is blocked meanwhile.
    sigset_t ttou;
    sigemptyset(&ttou);
    sigaddset(&ttou, SIGTTOU);
    sigprocmask(SIG_BLOCK, &ttou, nullptr);
    tcsetpgrp(0, getpid());
    sigprocmask(SIG_UNBLOCK, &ttou, nullptr);
    close(jobFd);
    return;
  }
  if (job < 0 || write(jobFd, &job, sizeof job) != sizeof job) {
    _exit(127);
  }
  close(jobFd);
  // A hang-up signals the session's leader: this shell, which, like one that
  // does not forward it, lets the job run on.
  signal(SIGHUP, SIG_IGN);
  int status = 0;
  while (waitpid(job, &status, 0) < 0 && errno == EINTR) {
  }
  if (WIFSIGNALED(status)) {
    signal(WTERMSIG(status), SIG_DFL);
    sigset_t all;
    sigemptyset(&all);
    sigprocmask(SIG_SETMASK, &all, nullptr);
    raise(WTERMSIG(status));
  }
  _exit(WIFEXITED(status) ? WEXITSTATUS(status) : 127);
}

// Runs in the child between fork and exec: only async-signal-safe calls.
[[noreturn]] void execChild(const Options& options, int inputFd, int outputFd, int errorFd,
                            int jobFd, char* const* argv, char* const* envp) {
  if (options.asAJob) {
    becomeAJob(jobFd);
  }
  moveTo(errorFd, 2);
  if (options.input == Input::Closed) {
    close(0);
  } else if (options.input != Input::Terminal) {
    moveTo(inputFd, 0);
  }
  if (options.output == Output::Closed) {
    close(1);
  } else if (options.output != Output::Terminal) {
    moveTo(outputFd, 1);
  }
  for (auto [fd, nonBlocking] :
       {std::pair{0, options.nonBlockingInput}, std::pair{1, options.nonBlockingOutput}}) {
    if (nonBlocking) {
      fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
    }
  }
  // A test runner started in the background may ignore or block signals;
  // the program must meet them as a shell in a terminal would give them.
  struct sigaction action {};
  action.sa_handler = SIG_DFL;
  for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE, SIGTSTP, SIGTTIN, SIGTTOU, SIGALRM,
                  SIGUSR1, SIGUSR2, SIGVTALRM, SIGPROF, SIGXCPU, SIGXFSZ}) {
    sigaction(sig, &action, nullptr);
  }
  action.sa_handler = SIG_IGN;
  for (int sig : options.ignoredSignals) {
    sigaction(sig, &action, nullptr);
  }
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
  // No core file from the SIGQUIT a test sends.
  const rlimit noCore{0, 0};
  setrlimit(RLIMIT_CORE, &noCore);
  if (options.fileSizeLimit > 0) {
    const rlimit fileSize{static_cast<rlim_t>(options.fileSizeLimit),
                          static_cast<rlim_t>(options.fileSizeLimit)};
    setrlimit(RLIMIT_FSIZE, &fileSize);
  }
  execve(argv[0], argv, envp);
  const char message[] = "screen harness: exec failed\n";
  childFails(message, sizeof message - 1);
}

void answerTerminal(const char* bytes, std::size_t length, void* user) {
  // Replies of the emulated terminal (e.g. to a cursor position report)
  // go back to the program as a real terminal's would.
  const int master = *static_cast<int*>(user);
  (void)!write(master, bytes, length);
}

}  // namespace

// ---------------------------------------------------------------- Screen

Screen::Screen(int columns, int rows, std::vector<Cell> cells)
    : columns_(columns), rows_(rows), cells_(std::move(cells)) {}

const Cell& Screen::cell(int x, int y) const {
  static const Cell outside{};
  if (x < 1 || x > columns_ || y < 1 || y > rows_) {
    ADD_FAILURE() << "cell (" << x << ", " << y << ") is outside the " << columns_ << " x " << rows_
                  << " window";
    return outside;
  }
  return cells_[static_cast<std::size_t>((y - 1) * columns_ + (x - 1))];
}

std::string Screen::textAt(int x, int y, int length) const {
  std::string text;
  for (int i = 0; i < length; ++i) {
    text += cell(x + i, y).character;
  }
  return text;
}

std::string Screen::row(int y) const {
  return textAt(1, y, columns_);
}

std::vector<std::string> Screen::text() const {
  std::vector<std::string> rows;
  for (int y = 1; y <= rows_; ++y) {
    rows.push_back(row(y));
  }
  return rows;
}

std::string Screen::dump() const {
  std::ostringstream out;
  for (int y = 1; y <= rows_; ++y) {
    out << (y < 10 ? " " : "") << y << " |" << row(y) << "|\n";
  }
  return out.str();
}

// --------------------------------------------------------------- Session

Session::Session() = default;

Session::~Session() {
  if (pid_ > 0 && !reaped_) {
    kill(pid_, SIGKILL);
    waitpid(child_, nullptr, 0);
  }
  for (int fd : {master_, inputPipe_, outputFile_, outputPipe_, errorFd_, terminalCopy_}) {
    if (fd >= 0) {
      close(fd);
    }
  }
  if (vterm_ != nullptr) {
    vterm_free(vterm_);
  }
}

bool Session::start(const Options& options) {
  if (pid_ > 0) {
    ADD_FAILURE() << "a session starts one program";
    return false;
  }
  options_ = options;
  if (options.program.empty() || access(options.program.c_str(), X_OK) != 0) {
    ADD_FAILURE() << "cannot run the program '" << options.program << "'";
    return false;
  }

  vterm_ = vterm_new(options.rows, options.columns);
  vterm_set_utf8(vterm_, 1);
  vterm_output_set_callback(vterm_, answerTerminal, &master_);
  vtermScreen_ = vterm_obtain_screen(vterm_);
  vterm_screen_reset(vtermScreen_, 1);
  vtermState_ = vterm_obtain_state(vterm_);
  vterm_input_write(vterm_, options.terminalBefore.data(), options.terminalBefore.size());

  // The child's ends of its standard streams; the parent closes them once
  // the child has them.
  int childInput = -1;
  int childOutput = -1;
  const auto fail = [&](const char* what) {
    ADD_FAILURE() << what << ": " << std::strerror(errno);
    for (int fd : {childInput, childOutput}) {
      if (fd >= 0) {
        close(fd);
      }
    }
    return false;
  };
  std::array<int, 2> ends{};
  switch (options.input) {
    case Input::Terminal:
    case Input::Closed:
      break;
    case Input::DevNull:
      childInput = open("/dev/null", O_RDONLY | O_CLOEXEC);
      if (childInput < 0) {
        return fail("open /dev/null");
      }
      break;
    case Input::Bytes:
    case Input::Pipe:
      if (pipe2(ends.data(), O_CLOEXEC) != 0) {
        return fail("pipe");
      }
      childInput = ends[0];
      inputPipe_ = ends[1];
      // The bytes must fit the pipe, or this write would wait for a reader.
      if (options.inputBytes.size() > static_cast<std::size_t>(fcntl(ends[1], F_GETPIPE_SZ))) {
        errno = EMSGSIZE;
        return fail("input bytes for a pipe");
      }
      if (!writeAll(inputPipe_, options.inputBytes)) {
        return fail("input bytes for a pipe");
      }
      if (options.input == Input::Bytes) {
        closeInput();
      }
      break;
    case Input::File:
      childInput = temporaryFile();
      if (childInput < 0 || !writeAll(childInput, options.inputBytes) ||
          lseek(childInput, 0, SEEK_SET) != 0) {
        return fail("a file of input bytes");
      }
      break;
  }
  switch (options.output) {
    case Output::Terminal:
    case Output::Closed:
      break;
    case Output::File:
      outputFile_ = temporaryFile();
      childOutput = outputFile_ >= 0 ? fcntl(outputFile_, F_DUPFD_CLOEXEC, 0) : -1;
      if (childOutput < 0) {
        return fail("a file for the output");
      }
      break;
    case Output::Pipe:
      if (pipe2(ends.data(), O_CLOEXEC) != 0) {
        return fail("pipe");
      }
      outputPipe_ = ends[0];
      childOutput = ends[1];
      if (options.nonBlockingOutput && fcntl(childOutput, F_SETPIPE_SZ, 4096) < 0) {
        return fail("a pipe of one page");
      }
      break;
    case Output::Full:
      childOutput = open("/dev/full", O_WRONLY | O_CLOEXEC);
      if (childOutput < 0) {
        return fail("open /dev/full");
      }
      break;
  }
  errorFd_ = temporaryFile();
  if (errorFd_ < 0) {
    return fail("a file for standard error");
  }

  std::vector<std::string> args{options.program};
  args.insert(args.end(), options.arguments.begin(), options.arguments.end());
  std::vector<std::string> env = childEnvironment(options);
  std::vector<char*> argv = pointers(args);
  std::vector<char*> envp = pointers(env);

  winsize size{};
  if (options.reportsWindowSize) {
    size.ws_row = static_cast<unsigned short>(options.rows);
    size.ws_col = static_cast<unsigned short>(options.columns);
  }
  std::array<int, 2> job{-1, -1};
  if (options.asAJob && pipe2(job.data(), O_CLOEXEC) != 0) {
    return fail("pipe");
  }
  child_ = pid_ = forkpty(&master_, nullptr, nullptr, &size);
  if (pid_ == 0) {
    execChild(options, childInput, childOutput, errorFd_, job[1], argv.data(), envp.data());
  }
  if (pid_ < 0) {
    return fail("forkpty");
  }
  if (options.asAJob) {
    close(job[1]);
    const bool reported = read(job[0], &pid_, sizeof pid_) == sizeof pid_;
    close(job[0]);
    if (!reported) {
      return fail("the stand-in shell's job");
    }
  }
  for (int fd : {childInput, childOutput}) {
    if (fd >= 0) {
      close(fd);
    }
  }
  fcntl(master_, F_SETFD, FD_CLOEXEC);
  return true;
}

// Feeds what the terminal has to libvterm, and keeps what the output pipe
// has; false when neither had anything within timeoutMs. While no
// descriptor of the terminal is open on the program's side (all three
// standard streams redirected, /dev/tty not yet opened, or the program gone)
// the terminal reports a hang-up: nothing to read now, though the program
// may still open /dev/tty and write.
bool Session::pump(int timeoutMs) {
  std::array<pollfd, 2> p{{{master_, POLLIN, 0}, {outputPipe_, POLLIN, 0}}};
  if (poll(p.data(), outputPipe_ >= 0 ? 2 : 1, timeoutMs) <= 0) {
    return false;
  }
  std::array<char, 4096> buffer{};
  bool got = false;
  if (outputPipe_ >= 0 && p[1].revents != 0) {
    const ssize_t n = read(outputPipe_, buffer.data(), buffer.size());
    if (n > 0) {
      piped_.append(buffer.data(), static_cast<std::size_t>(n));
      got = true;
    } else if (n == 0) {
      closeOutput();  // every writer is gone
    }
  }
  if (p[0].revents != 0) {
    const ssize_t n = read(master_, buffer.data(), buffer.size());
    if (n > 0) {
      transcript_.append(buffer.data(), static_cast<std::size_t>(n));
      vterm_input_write(vterm_, buffer.data(), static_cast<std::size_t>(n));
      got = true;
    } else if (!got && timeoutMs > 0) {
      poll(nullptr, 0, timeoutMs);  // a hang-up wakes poll at once
    }
  }
  return got;
}

// Takes in everything on its way from the program, true when there was
// something: libvterm has parsed every byte the terminal had, the pipe is
// read up, and the file is read to its end. Linux's n_tty_poll() first
// flushes the pseudo-terminal's pending buffer work, so a poll with no
// timeout that finds nothing means nothing is left.
bool Session::drain() {
  bool got = false;
  while (pump(0)) {
    got = true;
  }
  vterm_screen_flush_damage(vtermScreen_);
  if (outputFile_ >= 0) {
    std::array<char, 4096> buffer{};
    for (;;) {
      const ssize_t n =
          pread(outputFile_, buffer.data(), buffer.size(), static_cast<off_t>(filed_.size()));
      if (n <= 0) {
        break;
      }
      filed_.append(buffer.data(), static_cast<std::size_t>(n));
      got = true;
    }
  }
  return got;
}

bool Session::reap(bool wait) {
  if (reaped_) {
    return true;
  }
  int status = 0;
  const pid_t r = waitpid(child_, &status, wait ? 0 : WNOHANG);
  if (r == child_) {
    reaped_ = true;
    status_ = status;
  }
  return reaped_;
}

// ------------------------------------------------------------ /proc/<pid>

namespace {

// What /proc/<pid>/status, open to every process, shows of the program.
struct Status {
  char state = '?';    // S asleep, T stopped, R running, Z gone, ...
  long switches = -1;  // context switches so far, voluntary or not
  bool signalPending = false;
};

Status statusOf(pid_t pid, const std::string& dir = "/proc") {
  bool found = false;
  Status p;
  std::istringstream status(readFile(dir + "/" + std::to_string(pid) + "/status", &found));
  long voluntary = -1;
  long nonvoluntary = -1;
  for (std::string line; std::getline(status, line);) {
    std::istringstream fields(line);
    std::string key;
    std::string value;
    fields >> key >> value;
    if (key == "State:" && !value.empty()) {
      p.state = value[0];
    } else if (key == "voluntary_ctxt_switches:") {
      voluntary = std::atol(value.c_str());
    } else if (key == "nonvoluntary_ctxt_switches:") {
      nonvoluntary = std::atol(value.c_str());
    } else if ((key == "SigPnd:" || key == "ShdPnd:") &&
               value.find_first_not_of('0') != std::string::npos) {
      p.signalPending = true;
    }
  }
  if (voluntary >= 0 && nonvoluntary >= 0) {
    p.switches = voluntary + nonvoluntary;
  }
  return p;
}

// The probe: a closer look, for the waits that the pauses do not need. The
// kernel shows syscall and io only to a process allowed to ptrace the
// program.

// Asleep inside a write: one that waits for room, as on a terminal whose
// output is held (Ctrl+S).
bool sleepsInWrite(pid_t pid) {
  bool found = false;
  std::istringstream syscall(readFile("/proc/" + std::to_string(pid) + "/syscall", &found));
  long call = -1;
  syscall >> call;
  return call == SYS_write && statusOf(pid).state == 'S';
}

// Write calls completed, -1 when they cannot be seen.
long writesDone(pid_t pid) {
  bool found = false;
  std::istringstream io(readFile("/proc/" + std::to_string(pid) + "/io", &found));
  std::string key;
  long value = 0;
  while (io >> key >> value) {
    if (key == "syscw:") {
      return value;
    }
  }
  return -1;
}

}  // namespace

// ---------------------------------------------------------------- Pauses

// The program's side of the terminal, opened for a moment: whether a line
// waits there for the program to read, and whether a write would go through
// now. No write goes through while output is held (Ctrl+S), nor while any
// write to the terminal is in progress: Linux's n_tty_poll() reports
// POLLOUT only when no writer holds the terminal's write lock. Once the
// harness has hung the terminal up, nothing waits there and a write fails at
// once instead of waiting.
Session::TerminalSide Session::terminalSide() const {
  TerminalSide side;
  if (master_ < 0) {
    side.takesBytes = true;
    return side;
  }
  const int fd = ioctl(master_, TIOCGPTPEER, O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    return side;  // hung up, or gone with the program
  }
  pollfd p{fd, POLLIN | POLLOUT, 0};
  if (poll(&p, 1, 0) >= 0) {
    side.lineWaiting = (p.revents & POLLIN) != 0;
    side.takesBytes = (p.revents & POLLOUT) != 0 && (p.revents & POLLHUP) == 0;
  }
  close(fd);
  return side;
}

// Nothing the program could read without waiting: no line on the terminal,
// no byte in the pipe, and an input that has not ended.
bool Session::inputIsEmpty(const TerminalSide& side) const {
  switch (options_.input) {
    case Input::Terminal:
      return !side.lineWaiting;
    case Input::Pipe: {
      int pending = 0;
      return inputPipe_ >= 0 && ioctl(inputPipe_, FIONREAD, &pending) == 0 && pending == 0;
    }
    default:
      return false;  // at its end, or a file: every read returns at once
  }
}

// One look at the program, true when it slept through all of it: asleep
// before the bytes on their way were taken in, none were, its terminal takes
// bytes and its input has nothing for it, and asleep after, without a
// single context switch in between. Nothing it wrote is then still on its
// way, no write of its waits, and no key it could read: it waits for input.
bool Session::sleepsForInput() {
  const Status before = statusOf(pid_);
  if (before.state != 'S' || before.switches < 0) {
    return false;
  }
  if (drain()) {
    return false;  // bytes were on their way: look again
  }
  const TerminalSide side = terminalSide();
  if (!side.takesBytes || !inputIsEmpty(side)) {
    return false;
  }
  const Status after = statusOf(pid_);
  return after.state == 'S' && after.switches == before.switches;
}

// Where the printed text goes: the terminal, or the file or the pipe.
const std::string& Session::textArrived() const {
  switch (options_.output) {
    case Output::File:
      return filed_;
    case Output::Pipe:
      return piped_;
    default:
      return transcript_;
  }
}

// Counts the prompts that have arrived where the text goes; a prompt cut
// between two reads is counted once it is whole.
void Session::countPrompts() {
  const std::string& text = textArrived();
  std::size_t longest = 0;
  for (;;) {
    std::size_t first = std::string::npos;
    std::size_t length = 0;
    for (const std::string& prompt : options_.prompts) {
      longest = std::max(longest, prompt.size());
      const std::size_t at = prompt.empty() ? std::string::npos : text.find(prompt, scannedTo_);
      if (at < first) {
        first = at;
        length = prompt.size();
      }
    }
    if (first == std::string::npos) {
      break;
    }
    ++promptsArrived_;
    scannedTo_ = first + length;
  }
  if (text.size() >= longest) {
    scannedTo_ = std::max(scannedTo_, text.size() - longest + 1);
  }
}

// A screen waits once its prompt is the last text it wrote: where the text
// goes, only control sequences (a colour for the key that is typed, say)
// may follow the prompt, and only whole ones.
bool Session::endsWithPrompt() const {
  const std::string& text = textArrived();
  std::size_t after = std::string::npos;
  for (const std::string& prompt : options_.prompts) {
    const std::size_t at = prompt.empty() ? std::string::npos : text.rfind(prompt);
    if (at != std::string::npos && (after == std::string::npos || at + prompt.size() > after)) {
      after = at + prompt.size();
    }
  }
  if (after == std::string::npos) {
    return false;
  }
  for (std::size_t i = after; i < text.size(); ++i) {
    if (text.compare(i, 2, "\x1b[") != 0) {
      return false;
    }
    i += 2;  // parameters and intermediates up to the final byte
    while (i < text.size() && (text[i] < 0x40 || text[i] > 0x7E)) {
      ++i;
    }
    if (i == text.size()) {
      return false;  // cut short: the rest is on its way
    }
  }
  return true;
}

// A pause is a prompt newer than the last pause's, the last thing where the
// text goes, and the program asleep waiting for input. Prompts drawn while
// no pause waited (the input was typed ahead) count with the next one.
bool Session::isAtNextPause() {
  if (reap(false) || !sleepsForInput()) {
    return false;
  }
  countPrompts();
  if (promptsArrived_ <= promptsAtPause_ || !endsWithPrompt()) {
    return false;
  }
  promptsAtPause_ = promptsArrived_;
  ++pauses_;
  return true;
}

// ------------------------------------------------------ A console host

namespace {

// Context switches of all of a process's threads, -1 when one of them is
// not asleep or the process is gone.
long switchesWhileAsleep(pid_t pid) {
  const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
  DIR* dir = opendir(tasks.c_str());
  if (dir == nullptr) {
    return -1;
  }
  long sum = 0;
  while (const dirent* entry = readdir(dir)) {
    if (entry->d_name[0] == '.') {
      continue;
    }
    const Status thread = statusOf(static_cast<pid_t>(std::atol(entry->d_name)), tasks);
    if (thread.state != 'S' || thread.switches < 0) {
      sum = -1;
      break;
    }
    sum += thread.switches;
  }
  closedir(dir);
  return sum;
}

// The processes of a process group, from the fifth field of /proc/<pid>/stat.
std::vector<pid_t> processGroup(pid_t group) {
  std::vector<pid_t> members;
  DIR* dir = opendir("/proc");
  if (dir == nullptr) {
    return members;
  }
  while (const dirent* entry = readdir(dir)) {
    if (entry->d_name[0] < '0' || entry->d_name[0] > '9') {
      continue;
    }
    bool found = false;
    const std::string stat = readFile(std::string("/proc/") + entry->d_name + "/stat", &found);
    const std::size_t name = stat.rfind(')');  // the command may hold blanks
    if (name == std::string::npos) {
      continue;
    }
    std::istringstream fields(stat.substr(name + 1));
    char state = '?';
    long parent = 0;
    long pgrp = 0;
    fields >> state >> parent >> pgrp;
    if (pgrp == group) {
      members.push_back(static_cast<pid_t>(std::atol(entry->d_name)));
    }
  }
  closedir(dir);
  return members;
}

}  // namespace

// The program and its host asleep, as the sum of their context switches;
// -1 while any of them is not.
long Session::groupActivity() {
  long sum = 0;
  for (pid_t member : group_) {
    const long switches = switchesWhileAsleep(member);
    if (switches < 0) {
      return -1;
    }
    sum += switches;
  }
  return group_.empty() ? -1 : sum;
}

// The cursor stands just after a prompt, as the program leaves it at a
// pause: in the rows joined, since on a narrow window the prompt may wrap,
// and on the prompt's last cell when that is the last column (the wrap
// waits for the next character).
bool Session::cursorFollowsPrompt() const {
  const auto [x, y] = cursor();
  const Screen shown = screen();
  std::string rows;
  for (const std::string& row : shown.text()) {
    rows += row;
  }
  const std::size_t at = static_cast<std::size_t>((y - 1) * shown.columns() + (x - 1));
  const std::size_t end = x == shown.columns() && rows[at] != ' ' ? at + 1 : at;
  for (const std::string& prompt : options_.prompts) {
    if (end >= prompt.size() && rows.compare(end - prompt.size(), prompt.size(), prompt) == 0) {
      return true;
    }
  }
  return false;
}

bool Session::isAtNextHostedPause() {
  if (reap(false)) {
    return false;
  }
  const Clock::time_point now = Clock::now();
  if (drain() || !cursorFollowsPrompt()) {
    groupSwitches_ = -1;
    return false;
  }
  if (groupSwitches_ < 0) {
    group_ = processGroup(pid_);  // the host may have started late
  }
  const long activity = groupActivity();
  if (activity < 0 || activity != groupSwitches_) {
    groupSwitches_ = activity;
    quietSince_ = now;
    return false;
  }
  if (now - quietSince_ < options_.quiet) {
    return false;
  }
  const long programSwitches = switchesWhileAsleep(pid_);
  if (programSwitches == programAtPause_) {
    return false;  // the screen of the last pause, still
  }
  programAtPause_ = programSwitches;
  countPrompts();
  promptsAtPause_ = promptsArrived_;
  ++pauses_;
  return true;
}

bool Session::waitForPause() {
  if (pid_ > 0 && reaped_) {
    return false;
  }
  if (options_.prompts.empty()) {
    ADD_FAILURE() << "no prompt in Options::prompts to know a pause by";
    return false;
  }
  const bool paused = waitUntil(
      "a pause", options_.consoleHost ? &Session::isAtNextHostedPause : &Session::isAtNextPause);
  drain();  // after an exit too: the last screen's bytes
  return paused;
}

// Drawn again: bytes on the terminal since the continue, the text ending
// with a prompt again, and the program waiting for input once more. The
// prompt drawn again is no new pause.
bool Session::isDrawnAgain() {
  if (reap(false)) {
    return true;
  }
  if (!sleepsForInput() || transcript_.size() <= terminalAtResume_) {
    return false;
  }
  countPrompts();
  if (!endsWithPrompt()) {
    return false;
  }
  promptsAtPause_ = promptsArrived_;
  return true;
}

bool Session::resume() {
  drain();
  terminalAtResume_ = transcript_.size();
  sendSignal(SIGCONT);
  return waitUntil("the screen after a continue", &Session::isDrawnAgain) && !reaped_;
}

void Session::stopOnTimeout(const char* waitingFor) {
  ADD_FAILURE() << "timed out after " << options_.timeout.count() << " ms waiting for "
                << waitingFor << " of " << options_.program << " (pauses seen: " << pauses_
                << "); the terminal shows:\n"
                << screen().dump();
  kill(pid_, SIGKILL);
  reap(true);
  drain();
}

// Waits until done() holds, pumping the terminal meanwhile.
bool Session::waitUntil(const char* waitingFor, bool (Session::*done)()) {
  if (pid_ <= 0 || reaped_) {
    ADD_FAILURE() << "waiting for " << waitingFor << " of a program that is not running";
    return false;
  }
  const Clock::time_point deadline = Clock::now() + options_.timeout;
  while (!(this->*done)()) {
    if (reaped_) {
      return false;
    }
    pump(kPollMs);
    if (Clock::now() > deadline) {
      stopOnTimeout(waitingFor);
      return false;
    }
  }
  drain();
  return true;
}

// --------------------------------------------------------------- The probe

// The stand-in shell would be told of a stop by waitpid(WUNTRACED); here the
// state T tells the same.
bool Session::isStopped() {
  return !reap(false) && statusOf(pid_).state == 'T';
}

bool Session::waitStopped() {
  return waitUntil("a stop", &Session::isStopped);
}

bool Session::hasTakenSignals() {
  const bool pending = statusOf(pid_).signalPending;
  return reap(false) || (!pending && sleepsForInput());
}

bool Session::isAsleepForInput() {
  return !reap(false) && sleepsForInput();
}

bool Session::waitAsleepForInput() {
  return waitUntil("the program asleep for input", &Session::isAsleepForInput);
}

bool Session::waitSignalsTaken() {
  return waitUntil("the signals taken", &Session::hasTakenSignals) && !reaped_;
}

bool Session::isBlockedWriting() {
  return sleepsInWrite(pid_);
}

bool Session::waitBlockedWriting() {
  return waitUntil("a write that blocks", &Session::isBlockedWriting);
}

long Session::writes() const {
  return writesDone(pid_);
}

// ---------------------------------------------------- Session, continued

void Session::otherProgramWrites(const std::string& bytes) {
  vterm_input_write(vterm_, bytes.data(), bytes.size());
  vterm_screen_flush_damage(vtermScreen_);
}

std::pair<int, int> Session::cursor() const {
  VTermPos position{};
  vterm_state_get_cursorpos(vtermState_, &position);
  return {position.col + 1, position.row + 1};
}

void Session::type(const std::string& bytes) {
  if (pid_ <= 0 || reaped_) {
    ADD_FAILURE() << "typing to a program that is not running";
    return;
  }
  writeAll(options_.input == Input::Pipe ? inputPipe_ : master_, bytes);
}

void Session::closeInput() {
  if (inputPipe_ >= 0) {
    close(inputPipe_);
    inputPipe_ = -1;
  }
}

void Session::closeOutput() {
  if (outputPipe_ >= 0) {
    close(outputPipe_);
    outputPipe_ = -1;
  }
}

void Session::sendSignal(int signal) {
  if (pid_ > 0 && !reaped_) {
    kill(pid_, signal);
  }
}

// Ctrl+S typed would take effect only once the line discipline has seen
// it, after keys on another input may have reached the program; stopping
// the terminal's output directly takes effect at once.
void Session::holdOutput() {
  const char* name = master_ >= 0 ? ptsname(master_) : nullptr;
  const int terminal = name != nullptr ? open(name, O_RDWR | O_NOCTTY | O_CLOEXEC) : -1;
  if (terminal < 0 || tcflow(terminal, TCOOFF) != 0) {
    ADD_FAILURE() << "cannot hold the terminal's output: " << std::strerror(errno);
  }
  if (terminal >= 0) {
    close(terminal);
  }
}

void Session::hangUp() {
  drain();
  if (master_ >= 0) {
    close(master_);
    master_ = -1;
  }
}

// A copy of the program's own description of the terminal, taken from the
// program (pidfd_getfd), which the same ptrace permission as /proc allows.
int Session::terminalCopy() {
  if (terminalCopy_ < 0) {
    const int fd = options_.input == Input::Terminal ? 0 : 1;
    const int pidfd = static_cast<int>(syscall(SYS_pidfd_open, pid_, 0));
    terminalCopy_ = pidfd < 0 ? -1 : static_cast<int>(syscall(SYS_pidfd_getfd, pidfd, fd, 0));
    if (terminalCopy_ < 0 || !isatty(terminalCopy_)) {
      ADD_FAILURE() << "no copy of the program's terminal: " << std::strerror(errno);
    }
    if (pidfd >= 0) {
      close(pidfd);
    }
  }
  return terminalCopy_;
}

int Session::terminalStatusFlags() {
  return fcntl(terminalCopy(), F_GETFL);
}

void Session::resizeWindow(int columns, int rows) {
  winsize size{};
  size.ws_row = static_cast<unsigned short>(rows);
  size.ws_col = static_cast<unsigned short>(columns);
  if (ioctl(master_, TIOCSWINSZ, &size) != 0) {
    ADD_FAILURE() << "TIOCSWINSZ: " << std::strerror(errno);
  }
}

int Session::waitExit() {
  if (pid_ <= 0) {
    ADD_FAILURE() << "waitExit() before a successful start()";
    return -1;
  }
  const Clock::time_point deadline = Clock::now() + options_.timeout;
  // Keep reading meanwhile: a program whose terminal or pipe is full would
  // block.
  while (!reap(false)) {
    pump(kPollMs);
    if (Clock::now() > deadline) {
      stopOnTimeout("the exit");
      return -1;
    }
  }
  drain();
  const std::string errors = errorOutput();
  if (!errors.empty() && !options_.errorOutputExpected) {
    ADD_FAILURE() << options_.program << " wrote to standard error:\n" << errors;
  }
  return status_;
}

Screen Session::screen() const {
  std::vector<Cell> cells;
  if (vtermScreen_ == nullptr) {
    return Screen();
  }
  for (int y = 0; y < options_.rows; ++y) {
    for (int x = 0; x < options_.columns; ++x) {
      VTermScreenCell c{};
      vterm_screen_get_cell(vtermScreen_, VTermPos{y, x}, &c);
      Cell cell;
      if (c.chars[0] > 0 && c.chars[0] < 0x80) {
        cell.character = static_cast<char>(c.chars[0]);
      } else if (c.chars[0] != 0) {
        cell.character = '?';
      }
      cell.foreground = colourNumber(c.fg, VTERM_COLOR_IS_DEFAULT_FG(&c.fg));
      cell.background = colourNumber(c.bg, VTERM_COLOR_IS_DEFAULT_BG(&c.bg));
      cells.push_back(cell);
    }
  }
  return Screen(options_.columns, options_.rows, std::move(cells));
}

bool Session::penIsDefault() const {
  if (vtermState_ == nullptr) {
    return false;
  }
  VTermValue v{};
  for (VTermAttr flag : {VTERM_ATTR_BOLD, VTERM_ATTR_ITALIC, VTERM_ATTR_BLINK, VTERM_ATTR_REVERSE,
                         VTERM_ATTR_STRIKE}) {
    if (vterm_state_get_penattr(vtermState_, flag, &v) != 0 && v.boolean != 0) {
      return false;
    }
  }
  for (VTermAttr number : {VTERM_ATTR_UNDERLINE, VTERM_ATTR_FONT}) {
    if (vterm_state_get_penattr(vtermState_, number, &v) != 0 && v.number != 0) {
      return false;
    }
  }
  if (vterm_state_get_penattr(vtermState_, VTERM_ATTR_FOREGROUND, &v) != 0 &&
      !VTERM_COLOR_IS_DEFAULT_FG(&v.color)) {
    return false;
  }
  return !(vterm_state_get_penattr(vtermState_, VTERM_ATTR_BACKGROUND, &v) != 0 &&
           !VTERM_COLOR_IS_DEFAULT_BG(&v.color));
}

std::string Session::output() const {
  return options_.output == Output::Pipe ? piped_ : readAll(outputFile_);
}

std::string Session::errorOutput() const {
  return readAll(errorFd_);
}

// ------------------------------------------------------------------ Runs

RunResult runToEnd(Session& session, const std::string& keys) {
  RunResult run;
  while (session.waitForPause()) {
    run.screens.push_back(session.screen());
    session.type(keys);
  }
  run.status = session.waitExit();
  run.transcript = session.transcript();
  run.penIsDefault = session.penIsDefault();
  return run;
}

// --------------------------------------------------------------- Goldens

namespace {

std::string trimRight(std::string s) {
  s.erase(s.find_last_not_of(' ') + 1);
  return s;
}

std::vector<std::string> splitLines(const std::string& content) {
  std::vector<std::string> lines;
  std::size_t begin = 0;
  while (begin < content.size()) {
    const std::size_t end = content.find('\n', begin);
    if (end == std::string::npos) {
      lines.push_back(content.substr(begin));
      break;
    }
    lines.push_back(content.substr(begin, end - begin));
    begin = end + 1;
  }
  return lines;
}

bool updatingGoldens() {
  const char* update = std::getenv("AES_TUTORIAL_UPDATE_GOLDEN");
  return update != nullptr && std::string(update) == "1";
}

}  // namespace

std::vector<std::string> goldenRows(const std::string& dir, const std::string& name) {
  bool found = false;
  return splitLines(readFile(dir + "/" + name + ".txt", &found));
}

::testing::AssertionResult matchesGolden(const Screen& screen, const std::string& dir,
                                         const std::string& name, const std::string& looseText) {
  const std::string path = dir + "/" + name + ".txt";
  bool found = false;
  std::vector<std::string> golden = splitLines(readFile(path, &found));
  if (updatingGoldens() && looseText.empty() &&
      (!found || static_cast<int>(golden.size()) == screen.rows())) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    for (const std::string& row : screen.text()) {
      out << trimRight(row) << '\n';
    }
    if (!out) {
      return ::testing::AssertionFailure() << "cannot write the golden screen " << path;
    }
    return ::testing::AssertionFailure()
           << "the golden screen " << path
           << " was rewritten from this run, not compared: proof-read it, then run the tests "
              "again without AES_TUTORIAL_UPDATE_GOLDEN";
  }
  if (!found) {
    return ::testing::AssertionFailure()
           << "screen " << name << ": no golden file " << path
           << "; write it with AES_TUTORIAL_UPDATE_GOLDEN=1 and proof-read it. The screen:\n"
           << screen.dump();
  }

  const auto width = static_cast<std::size_t>(screen.columns());
  std::string expected;  // rows joined, each exactly the window's width
  std::string shown;
  for (int y = 1; y <= screen.rows(); ++y) {
    std::string row = y <= static_cast<int>(golden.size()) ? golden[y - 1] : "";
    const std::size_t loose = looseText.empty() ? std::string::npos : row.find(looseText);
    if (loose != std::string::npos) {
      row.replace(loose, looseText.size(), std::string(looseText.size(), ' '));
    }
    row.resize(width, ' ');
    expected += row;
    shown += screen.row(y);
  }
  if (!looseText.empty()) {
    const std::size_t at = shown.find(looseText);
    if (at == std::string::npos) {
      return ::testing::AssertionFailure()
             << "screen " << name << " shows no \"" << looseText << "\":\n"
             << screen.dump();
    }
    shown.replace(at, looseText.size(), std::string(looseText.size(), ' '));
  }

  int differing = 0;
  std::ostringstream diff;
  for (int y = 1; y <= screen.rows(); ++y) {
    const std::size_t at = static_cast<std::size_t>(y - 1) * width;
    const std::string want = expected.substr(at, width);
    const std::string actual = shown.substr(at, width);
    if (want == actual) {
      continue;
    }
    std::size_t column = 0;
    while (want[column] == actual[column]) {
      ++column;
    }
    ++differing;
    diff << "  row " << y << ", first difference at column " << column + 1 << ":\n"
         << "    expected |" << want << "|\n"
         << "    actual   |" << actual << "|\n"
         << "              " << std::string(column, ' ') << "^\n";
  }
  if (differing == 0) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure()
         << "screen " << name << " on " << screen.columns() << " x " << screen.rows()
         << " differs from " << path << " in " << differing << " rows:\n"
         << diff.str() << "the whole screen:\n"
         << screen.dump();
}

// ------------------------------------------------------ Reading the bytes

std::string describeStatus(int status) {
  if (WIFEXITED(status)) {
    return "exit " + std::to_string(WEXITSTATUS(status));
  }
  if (WIFSIGNALED(status)) {
    return std::string("killed by ") + strsignal(WTERMSIG(status));
  }
  return "wait status " + std::to_string(status);
}

int occurrences(const std::string& text, const std::string& what) {
  int n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos;
       at = text.find(what, at + what.size())) {
    ++n;
  }
  return n;
}

std::string movesOutside(const std::string& transcript, int columns, int rows) {
  std::string outside;
  for (std::size_t at = transcript.find("\x1b["); at != std::string::npos;
       at = transcript.find("\x1b[", at + 2)) {
    std::size_t end = at + 2;
    while (end < transcript.size() &&
           (transcript[end] == ';' || (transcript[end] >= '0' && transcript[end] <= '9'))) {
      ++end;
    }
    if (end == transcript.size() || (transcript[end] != 'H' && transcript[end] != 'f')) {
      continue;
    }
    const std::string parameters = transcript.substr(at + 2, end - at - 2);
    const std::size_t semicolon = parameters.find(';');
    const std::string first = parameters.substr(0, semicolon);
    const std::string second =
        semicolon == std::string::npos ? "" : parameters.substr(semicolon + 1);
    const int row = first.empty() ? 1 : std::atoi(first.c_str());
    const int column = second.empty() ? 1 : std::atoi(second.c_str());
    if (row < 1 || row > rows || column < 1 || column > columns) {
      outside += " (" + std::to_string(column) + ", " + std::to_string(row) + ")";
    }
  }
  return outside;
}

std::string printedText(const std::string& transcript) {
  std::string text;
  for (std::size_t i = 0; i < transcript.size(); ++i) {
    if (transcript[i] == '\x1b' && i + 1 < transcript.size() && transcript[i + 1] == '[') {
      i += 2;  // parameters and intermediates up to the final byte
      while (i < transcript.size() && (transcript[i] < 0x40 || transcript[i] > 0x7E)) {
        ++i;
      }
    } else if (transcript[i] != '\r') {
      text += transcript[i];
    }
  }
  return text;
}

}  // namespace screens
