#include "harness.hpp"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vterm.h>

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

std::string encodeUtf8(std::uint32_t c) {
  std::string out;
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
  return out;
}

int colourNumber(const VTermColor& colour, bool isDefault) {
  if (isDefault) {
    return kDefaultColour;
  }
  return VTERM_COLOR_IS_INDEXED(&colour) ? colour.indexed.idx : kRgbColour;
}

std::string colourName(int colour) {
  if (colour == kDefaultColour) {
    return "default";
  }
  return colour == kRgbColour ? "rgb" : std::to_string(colour);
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

void writeAll(int fd, const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) {
      continue;
    }
    if (n <= 0) {
      ADD_FAILURE() << "writing to the program failed: " << std::strerror(errno);
      return;
    }
    done += static_cast<std::size_t>(n);
  }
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
// terminal or window other than the terminal itself, then the options'.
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
  for (const std::string& extra : options.environment) {
    const std::string name = extra.substr(0, extra.find('=') + 1);
    for (auto it = env.begin(); it != env.end();) {
      it = it->rfind(name, 0) == 0 ? env.erase(it) : it + 1;
    }
    env.push_back(extra);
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

// Runs in the child between fork and exec: only async-signal-safe calls.
[[noreturn]] void execChild(const Options& options, int inputFd, int outputFd, int errorFd,
                            char* const* argv, char* const* envp) {
  switch (options.input) {
    case Input::Terminal:
      break;
    case Input::Closed:
      close(0);
      break;
    case Input::DevNull:
    case Input::Bytes:
    case Input::Pipe:
      dup2(inputFd, 0);
      break;
  }
  if (outputFd >= 0) {
    dup2(outputFd, 1);
  }
  dup2(errorFd, 2);
  // A test runner started in the background may ignore or block signals;
  // the program must meet them as a shell in a terminal would give them.
  struct sigaction dfl {};
  dfl.sa_handler = SIG_DFL;
  for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE, SIGTSTP, SIGTTIN, SIGTTOU}) {
    sigaction(sig, &dfl, nullptr);
  }
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
  execve(argv[0], argv, envp);
  const char message[] = "screen harness: exec failed\n";
  (void)!write(2, message, sizeof message - 1);
  _exit(127);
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
    text += cell(x + i, y).text;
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
    waitpid(pid_, nullptr, 0);
  }
  for (int fd : {master_, inputPipe_, outputFd_, errorFd_}) {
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

  int childInput = -1;
  if (options.input == Input::DevNull) {
    childInput = open("/dev/null", O_RDONLY | O_CLOEXEC);
  } else if (options.input == Input::Bytes || options.input == Input::Pipe) {
    std::array<int, 2> ends{};
    if (pipe2(ends.data(), O_CLOEXEC) != 0) {
      ADD_FAILURE() << "pipe: " << std::strerror(errno);
      return false;
    }
    // The bytes must fit the pipe, or this write would wait for a reader.
    if (options.inputBytes.size() > static_cast<std::size_t>(fcntl(ends[1], F_GETPIPE_SZ))) {
      ADD_FAILURE() << "input bytes do not fit in a pipe";
      return false;
    }
    writeAll(ends[1], options.inputBytes);
    childInput = ends[0];
    inputPipe_ = ends[1];
    if (options.input == Input::Bytes) {
      closeInput();
    }
  }
  if (options.output == Output::File) {
    outputFd_ = temporaryFile();
  }
  errorFd_ = temporaryFile();
  if (errorFd_ < 0 || (options.output == Output::File && outputFd_ < 0)) {
    ADD_FAILURE() << "cannot create a temporary file: " << std::strerror(errno);
    return false;
  }

  std::vector<std::string> args{options.program};
  args.insert(args.end(), options.arguments.begin(), options.arguments.end());
  std::vector<std::string> env = childEnvironment(options);
  std::vector<char*> argv = pointers(args);
  std::vector<char*> envp = pointers(env);

  winsize size{};
  size.ws_row = static_cast<unsigned short>(options.rows);
  size.ws_col = static_cast<unsigned short>(options.columns);
  pid_ = forkpty(&master_, nullptr, nullptr, &size);
  if (pid_ == 0) {
    execChild(options, childInput, outputFd_, errorFd_, argv.data(), envp.data());
  }
  if (childInput >= 0) {
    close(childInput);
  }
  if (pid_ < 0) {
    ADD_FAILURE() << "forkpty: " << std::strerror(errno);
    return false;
  }
  fcntl(master_, F_SETFD, FD_CLOEXEC);
  return true;
}

// Feeds what the terminal has to libvterm; false when nothing came within
// timeoutMs. While no descriptor of the terminal is open on the program's
// side (all three standard streams redirected, /dev/tty not yet opened, or
// the program gone) the terminal reports a hang-up: nothing to read now,
// though the program may still open /dev/tty and write.
bool Session::pollTerminal(int timeoutMs) {
  pollfd p{master_, POLLIN, 0};
  if (poll(&p, 1, timeoutMs) <= 0) {
    return false;
  }
  std::array<char, 4096> buffer{};
  const ssize_t n = read(master_, buffer.data(), buffer.size());
  if (n <= 0) {
    if (timeoutMs > 0) {
      poll(nullptr, 0, timeoutMs);  // a hang-up wakes poll at once
    }
    return false;
  }
  transcript_.append(buffer.data(), static_cast<std::size_t>(n));
  vterm_input_write(vterm_, buffer.data(), static_cast<std::size_t>(n));
  return true;
}

// Linux's n_tty_poll() first flushes the pseudo-terminal's pending buffer
// work, so a poll with no timeout that finds nothing means nothing is left.
void Session::drainTerminal() {
  while (pollTerminal(0)) {
  }
  vterm_screen_flush_damage(vtermScreen_);
}

bool Session::reap(bool wait) {
  if (reaped_) {
    return true;
  }
  int status = 0;
  const pid_t r = waitpid(pid_, &status, wait ? 0 : WNOHANG);
  if (r == pid_) {
    reaped_ = true;
    status_ = status;
  }
  return reaped_;
}

// The program waits at a pause when it sleeps on standard input: in
// read(0, ...), or in a ppoll with no timeout and a signal mask, which is how
// it waits for input while letting a stop signal in. /proc/<pid>/syscall
// gives the call and its arguments, /proc/<pid>/stat the state S.
// *reads receives the count of read calls it has completed (syscr).
namespace {

bool waitsForInput(const std::string& syscall) {
  std::istringstream fields(syscall);
  long number = -1;
  std::string first, second, timeout, mask;
  fields >> number >> first >> second >> timeout >> mask;
  if (number == SYS_read) {
    return first == "0x0";
  }
  return number == SYS_ppoll && timeout == "0x0" && !mask.empty() && mask != "0x0";
}

}  // namespace

bool Session::blockedInRead(long* reads) const {
  const std::string proc = "/proc/" + std::to_string(pid_) + "/";
  bool found = false;
  std::istringstream io(readFile(proc + "io", &found));
  std::string key;
  long value = 0;
  *reads = -1;
  while (io >> key >> value) {
    if (key == "syscr:") {
      *reads = value;
    }
  }
  if (!waitsForInput(readFile(proc + "syscall", &found))) {
    return false;
  }
  const std::string stat = readFile(proc + "stat", &found);
  const std::size_t end = stat.rfind(')');
  return end != std::string::npos && end + 2 < stat.size() && stat[end + 2] == 'S';
}

std::string Session::terminalText() const {
  return screen().dump();
}

void Session::stopOnTimeout(const char* waitingFor) {
  ADD_FAILURE() << "timed out after " << options_.timeout.count() << " ms waiting for "
                << waitingFor << " of " << options_.program << " (pauses seen: " << pauses_
                << "); the terminal shows:\n"
                << terminalText();
  kill(pid_, SIGKILL);
  reap(true);
  drainTerminal();
}

bool Session::waitForPause() {
  if (pid_ <= 0) {
    ADD_FAILURE() << "waitForPause() before a successful start()";
    return false;
  }
  const Clock::time_point deadline = Clock::now() + options_.timeout;
  while (!reap(false)) {
    long reads = 0;
    // A pause counts only after a read has completed since the last one, so
    // the pause just answered is not mistaken for the next.
    if (blockedInRead(&reads) && reads > readsAtPause_) {
      drainTerminal();
      readsAtPause_ = reads;
      ++pauses_;
      return true;
    }
    pollTerminal(kPollMs);
    if (Clock::now() > deadline) {
      stopOnTimeout("a pause");
      return false;
    }
  }
  drainTerminal();
  return false;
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

void Session::sendSignal(int signal) {
  if (pid_ > 0 && !reaped_) {
    kill(pid_, signal);
  }
}

int Session::waitExit() {
  if (pid_ <= 0) {
    ADD_FAILURE() << "waitExit() before a successful start()";
    return -1;
  }
  const Clock::time_point deadline = Clock::now() + options_.timeout;
  // Keep reading meanwhile: a program whose terminal is full would block.
  while (!reap(false)) {
    pollTerminal(kPollMs);
    if (Clock::now() > deadline) {
      stopOnTimeout("the exit");
      return -1;
    }
  }
  drainTerminal();
  const std::string errors = errorOutput();
  if (!errors.empty()) {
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
      if (c.chars[0] != 0 && c.chars[0] != static_cast<std::uint32_t>(-1)) {
        cell.text.clear();
        for (int i = 0; i < VTERM_MAX_CHARS_PER_CELL && c.chars[i] != 0; ++i) {
          cell.text += encodeUtf8(c.chars[i]);
        }
      }
      cell.foreground = colourNumber(c.fg, VTERM_COLOR_IS_DEFAULT_FG(&c.fg));
      cell.background = colourNumber(c.bg, VTERM_COLOR_IS_DEFAULT_BG(&c.bg));
      cell.bold = c.attrs.bold;
      cell.underline = c.attrs.underline != 0;
      cell.italic = c.attrs.italic;
      cell.blink = c.attrs.blink;
      cell.reverse = c.attrs.reverse;
      cell.strike = c.attrs.strike;
      cells.push_back(cell);
    }
  }
  return Screen(options_.columns, options_.rows, std::move(cells));
}

std::string Session::pen() const {
  if (vtermState_ == nullptr) {
    return "no terminal";
  }
  std::string words;
  const auto add = [&words](const std::string& word) {
    words += (words.empty() ? "" : ", ") + word;
  };
  VTermValue v{};
  const std::array<std::pair<VTermAttr, const char*>, 5> flags{{{VTERM_ATTR_BOLD, "bold"},
                                                                {VTERM_ATTR_ITALIC, "italic"},
                                                                {VTERM_ATTR_BLINK, "blink"},
                                                                {VTERM_ATTR_REVERSE, "reverse"},
                                                                {VTERM_ATTR_STRIKE, "strike"}}};
  for (const auto& [attr, name] : flags) {
    if (vterm_state_get_penattr(vtermState_, attr, &v) != 0 && v.boolean != 0) {
      add(name);
    }
  }
  for (const auto& [attr, name] :
       {std::pair{VTERM_ATTR_UNDERLINE, "underline"}, std::pair{VTERM_ATTR_FONT, "font"}}) {
    if (vterm_state_get_penattr(vtermState_, attr, &v) != 0 && v.number != 0) {
      add(std::string(name) + " " + std::to_string(v.number));
    }
  }
  if (vterm_state_get_penattr(vtermState_, VTERM_ATTR_FOREGROUND, &v) != 0 &&
      !VTERM_COLOR_IS_DEFAULT_FG(&v.color)) {
    add("foreground " + colourName(colourNumber(v.color, false)));
  }
  if (vterm_state_get_penattr(vtermState_, VTERM_ATTR_BACKGROUND, &v) != 0 &&
      !VTERM_COLOR_IS_DEFAULT_BG(&v.color)) {
    add("background " + colourName(colourNumber(v.color, false)));
  }
  return words.empty() ? "default" : words;
}

bool Session::penIsDefault() const {
  return pen() == "default";
}

std::string Session::outputFile() const {
  return readAll(outputFd_);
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

}  // namespace

::testing::AssertionResult matchesGolden(const Screen& screen, const std::string& dir,
                                         const std::string& name) {
  const std::string path = dir + "/" + name + ".txt";
  const char* update = std::getenv("AES_TUTORIAL_UPDATE_GOLDEN");
  if (update != nullptr && std::string(update) == "1") {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    for (const std::string& row : screen.text()) {
      out << trimRight(row) << '\n';
    }
    if (!out) {
      return ::testing::AssertionFailure() << "cannot write the golden screen " << path;
    }
    std::printf("wrote the golden screen %s; proof-read it before keeping it\n", path.c_str());
    return ::testing::AssertionSuccess();
  }

  bool found = false;
  const std::vector<std::string> expected = splitLines(readFile(path, &found));
  if (!found) {
    return ::testing::AssertionFailure()
           << "screen " << name << ": no golden file " << path
           << "; write it with AES_TUTORIAL_UPDATE_GOLDEN=1 and proof-read it. The screen:\n"
           << screen.dump();
  }
  ::testing::AssertionResult result = ::testing::AssertionSuccess();
  int differing = 0;
  std::ostringstream diff;
  if (static_cast<int>(expected.size()) != screen.rows()) {
    ++differing;
    diff << "  the golden file has " << expected.size() << " rows, the screen " << screen.rows()
         << "\n";
  }
  for (int y = 1; y <= screen.rows(); ++y) {
    const std::string actual = screen.row(y);
    std::string want = y <= static_cast<int>(expected.size()) ? expected[y - 1] : "";
    if (static_cast<int>(want.size()) < screen.columns()) {
      want.resize(static_cast<std::size_t>(screen.columns()), ' ');
    }
    if (want == actual) {
      continue;
    }
    std::size_t column = 0;
    while (column < want.size() && column < actual.size() && want[column] == actual[column]) {
      ++column;
    }
    ++differing;
    diff << "  row " << y << ", first difference at column " << column + 1 << ":\n"
         << "    expected |" << want << "|\n"
         << "    actual   |" << actual << "|\n"
         << "              " << std::string(column, ' ') << "^\n";
  }
  if (differing == 0) {
    return result;
  }
  return ::testing::AssertionFailure()
         << "screen " << name << " differs from " << path << " in " << differing << " rows:\n"
         << diff.str() << "the whole screen:\n"
         << screen.dump();
}

}  // namespace screens
