// Screen test harness: runs a program on a pseudo-terminal and lets a test
// see what a person at that terminal would see.
//
// The program is the real binary, started with forkpty on a window of the
// chosen size. Everything it writes to the terminal is interpreted by
// libvterm, a complete terminal emulator, so a test reads cells (characters
// and colours) rather than escape sequences.
//
// Synchronisation is on the pause itself, never on time: waitForPause()
// returns once the program sits blocked in read() on standard input, after a
// read has completed since the previous pause, and the terminal's output has
// been drained. Every wait is bounded by Options::timeout; running out of
// time fails the test with the last screen shown.
//
//   screens::Session session;
//   ASSERT_TRUE(session.start({AES_TUTORIAL_BINARY}));
//   ASSERT_TRUE(session.waitForPause());             // the first screen
//   EXPECT_TRUE(screens::matchesGolden(session.screen(), GOLDEN_DIR, "intro-1"));
//   EXPECT_EQ(session.screen().cell(28, 2).foreground, screens::kDefaultColour);
//   session.pressEnter();                              // Return, as a keyboard sends it
//   ...
//   const screens::RunResult run = screens::runToEnd(session);  // Enter at every pause
//   EXPECT_EQ(run.status, 0);                          // raw wait status
//
// Coordinates follow the program's own: column x = 1 ... columns from the
// left, row y = 1 ... rows from the top.
//
// Golden screens are plain text files <dir>/<name>.txt holding exactly the
// screen's rows, trailing blanks trimmed. With AES_TUTORIAL_UPDATE_GOLDEN=1
// in the environment matchesGolden() writes the file from the current screen
// instead of comparing; proof-read a file written that way before keeping it.
#pragma once

#include <gtest/gtest.h>
#include <sys/types.h>

#include <chrono>
#include <string>
#include <utility>
#include <vector>

struct VTerm;
struct VTermScreen;
struct VTermState;

namespace screens {

// Where the program's standard input comes from.
enum class Input {
  Terminal,  // the pseudo-terminal: type() is the keyboard
  DevNull,   // /dev/null: end of input from the first read
  Closed,    // descriptor 0 closed before exec: every read fails
  Bytes,     // a pipe holding Options::inputBytes, then end of input
  Pipe,      // a pipe holding Options::inputBytes, kept open: type() writes
             // to it, closeInput() ends it
};

// Where the program's standard output goes.
enum class Output {
  Terminal,  // the pseudo-terminal
  File,      // a temporary file, read back with Session::outputFile()
};

struct Options {
  Options() = default;
  Options(std::string programPath) : program(std::move(programPath)) {}  // NOLINT: implicit

  std::string program;                 // path of the binary
  std::vector<std::string> arguments;  // argv[1] ...
  int columns = 80;
  int rows = 25;
  std::string term = "xterm-256color";   // TERM; empty leaves it unset
  std::vector<std::string> environment;  // extra NAME=value entries
  Input input = Input::Terminal;
  std::string inputBytes;  // for Input::Bytes and Input::Pipe
  Output output = Output::Terminal;
  // What the terminal shows before the program starts, as bytes a terminal
  // would have received (e.g. a shell's earlier output).
  std::string terminalBefore;
  std::chrono::milliseconds timeout{20000};  // bound of every single wait
};

// Colour values of Cell::foreground and Cell::background besides the palette
// index 0 ... 255 (libvterm's numbering: 0-7 the ECMA-48 colours SGR 30-37,
// 8-15 their bright forms SGR 90-97).
inline constexpr int kDefaultColour = -1;  // the terminal's default colour
inline constexpr int kRgbColour = -2;      // a direct RGB colour

struct Cell {
  std::string text = " ";  // UTF-8; a blank for an empty cell
  int foreground = kDefaultColour;
  int background = kDefaultColour;
  bool bold = false;
  bool underline = false;
  bool italic = false;
  bool blink = false;
  bool reverse = false;
  bool strike = false;
};

// A copy of every cell of the window at one moment.
class Screen {
 public:
  Screen() = default;
  Screen(int columns, int rows, std::vector<Cell> cells);

  int columns() const { return columns_; }
  int rows() const { return rows_; }
  const Cell& cell(int x, int y) const;
  // The characters of row y, exactly columns() cells wide.
  std::string row(int y) const;
  // All rows, top to bottom (index 0 is row 1).
  std::vector<std::string> text() const;
  // The characters of the cells x ... x + length - 1 of row y.
  std::string textAt(int x, int y, int length) const;
  // The rows numbered and framed, for failure messages.
  std::string dump() const;

 private:
  int columns_ = 0;
  int rows_ = 0;
  std::vector<Cell> cells_;
};

class Session {
 public:
  Session();
  ~Session();  // kills a program still running
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  // Starts the program; false (with a test failure) if it could not be.
  bool start(const Options& options);

  // True at the next pause; false once the program has exited instead (its
  // status is then kept for waitExit) or on a timeout (a test failure).
  bool waitForPause();
  // Bytes to the program's input: the keyboard of the terminal, or the pipe
  // for Input::Pipe. With other inputs they reach the terminal only.
  void type(const std::string& bytes);
  // The Return key: a carriage return, which the terminal turns into \n.
  void pressEnter() { type("\r"); }
  // Ends the pipe of Input::Pipe.
  void closeInput();
  void sendSignal(int signal);
  // Waits for the program to end and returns its raw wait status, -1 on a
  // timeout (a test failure). Anything the program wrote to standard error
  // is a test failure too.
  int waitExit();

  // Pauses waitForPause() has seen so far.
  int pauses() const { return pauses_; }
  Screen screen() const;
  // True when the terminal's current pen is all defaults: default foreground
  // and background, no bold, underline, italic, blink, reverse, strike, font.
  bool penIsDefault() const;
  // The current pen in words ("default" when penIsDefault()).
  std::string pen() const;
  // Every byte the program wrote to the terminal, in order.
  const std::string& transcript() const { return transcript_; }
  // The bytes of standard output for Output::File.
  std::string outputFile() const;
  // The bytes the program wrote to standard error.
  std::string errorOutput() const;

 private:
  bool pollTerminal(int timeoutMs);
  void drainTerminal();
  bool reap(bool wait);
  bool blockedInRead(long* reads) const;
  void stopOnTimeout(const char* waitingFor);
  std::string terminalText() const;

  Options options_;
  pid_t pid_ = -1;
  int master_ = -1;
  int inputPipe_ = -1;
  int outputFd_ = -1;
  int errorFd_ = -1;
  bool reaped_ = false;
  int status_ = -1;
  int pauses_ = 0;
  long readsAtPause_ = -1;
  std::string transcript_;
  VTerm* vterm_ = nullptr;
  VTermScreen* vtermScreen_ = nullptr;
  VTermState* vtermState_ = nullptr;
};

// What runToEnd() saw.
struct RunResult {
  std::vector<Screen> screens;  // the screen at each pause, in order
  int status = -1;              // the raw wait status
};

// Waits for each pause, keeps its screen and answers it with keys, until the
// program exits. The last screen kept is the one of the program's last pause.
RunResult runToEnd(Session& session, const std::string& keys = "\r");

// Compares a screen cell by cell with the golden file <dir>/<name>.txt, or
// writes that file when AES_TUTORIAL_UPDATE_GOLDEN=1.
::testing::AssertionResult matchesGolden(const Screen& screen, const std::string& dir,
                                         const std::string& name);

}  // namespace screens
