// Screen test harness: runs a program on a pseudo-terminal and lets a test
// see what a person at that terminal would see.
//
// The program is the real binary, started with forkpty on a window of the
// chosen size. Everything it writes to the terminal is interpreted by
// libvterm, a complete terminal emulator, so a test reads cells (characters
// and colours) rather than escape sequences.
//
// Synchronisation is on the pause itself, never on time. A pause is what a
// person sees: the screen's prompt (Options::prompts) has arrived where the
// text goes (the terminal, or the file or pipe of the output), nothing
// printed after it (control sequences, such as a colour, may follow), and
// the program sleeps waiting for input. Which call it waits in (read, poll,
// select, ...) does not matter; what shows the wait, on Linux, is
//   - the program asleep (state S in /proc/<pid>/status) before everything
//     on its way from it was taken in (libvterm has parsed every byte), with
//     nothing new then, and still asleep after without a single context
//     switch: it slept through the whole look, so nothing it wrote was still
//     on its way and no screen can be half drawn;
//   - its terminal taking bytes now (poll on the program's side of it): no
//     write of its waits, neither for room nor while Ctrl+S holds the output;
//   - and its input holding nothing it could read: no line on the terminal,
//     no byte in the pipe, and not at its end. Input at its end never waits,
//     so a run on ended input has no pause at all.
// A program whose console is a host process of its own (Options::consoleHost,
// as under wine) sleeps on that host, which reads the keys at once and draws
// the program's cells with sequences of its own: the terminal's input is
// always empty and the prompt need not be the last text on it. There a pause
// is the terminal's cursor just after a prompt, the program having run since
// the last pause, and the program and every process of its group (the host)
// asleep, with nothing new on the terminal and not one context switch among
// them, for Options::quiet.
// A prompt newer than the last pause's starts the next pause; prompts of
// screens that lines typed ahead answered count with it, and the prompt a
// screen drawn again after a stop shows (resume()) is no new pause. Every
// wait is bounded by Options::timeout; running out of time fails the test
// with the last screen shown.
//
// The waits that need a closer look read more of /proc/<pid>: a stop and
// signals still pending in status, which every process may read; a write
// that blocks (waitBlockedWriting) in syscall and the count of writes
// (writes()) in io, which the kernel shows only to a process allowed to
// ptrace the program. The program is our child, which Yama's ptrace_scope 0
// and 1 allow; levels 2 and 3 deny it (level 2 unless the tests run with
// CAP_SYS_PTRACE), and those two then fail. Pauses need neither.
//
//   screens::Options options("path/to/program");
//   options.prompts = {"Press Enter...."};
//   screens::Session session;
//   ASSERT_TRUE(session.start(options));
//   ASSERT_TRUE(session.waitForPause());             // the first screen
//   EXPECT_TRUE(screens::matchesGolden(session.screen(), goldenDir, "intro-1"));
//   EXPECT_EQ(session.screen().cell(28, 2).foreground, screens::kDefaultColour);
//   session.pressEnter();                              // Return, as a keyboard sends it
//   const screens::RunResult run = screens::runToEnd(session);  // Enter at every pause
//   EXPECT_EQ(screens::describeStatus(run.status), "exit 0");   // from the raw wait status
//
// Coordinates follow the program's own: column x = 1 ... columns from the
// left, row y = 1 ... rows from the top.
//
// Golden screens are plain text files <dir>/<name>.txt holding exactly the
// screen's rows, trailing blanks trimmed. With AES_TUTORIAL_UPDATE_GOLDEN=1
// in the environment matchesGolden() writes the file from the current screen
// and fails, saying so; proof-read every file written that way, then run the
// tests again without the variable.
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
  File,      // a regular file holding Options::inputBytes
};

// Where the program's standard output goes.
enum class Output {
  Terminal,  // the pseudo-terminal
  File,      // a temporary file, read back with Session::output()
  Pipe,      // a pipe the harness keeps reading, read back with
             // Session::output(); closeOutput() ends the reading
  Closed,    // descriptor 1 closed before exec
  Full,      // /dev/full: every write fails with ENOSPC
};

struct Options {
  Options() = default;
  Options(std::string programPath) : program(std::move(programPath)) {}  // NOLINT: implicit

  std::string program;                 // path of the binary
  std::vector<std::string> arguments;  // argv[1] ...
  int columns = 80;
  int rows = 25;
  // False: the terminal reports a window of 0 x 0, as one that does not know
  // its size does; the emulated screen keeps columns x rows.
  bool reportsWindowSize = true;
  std::string term = "xterm-256color";  // TERM; empty leaves it unset
  Input input = Input::Terminal;
  std::string inputBytes;  // for Input::Bytes, Input::Pipe and Input::File
  Output output = Output::Terminal;
  // Standard input, or output, left in non-blocking mode (O_NONBLOCK) by an
  // earlier program: reads and writes that cannot go on now fail with
  // EAGAIN. On the terminal this is one setting for both, as for a shell.
  // A non-blocking Output::Pipe also holds one page only, so that a slow
  // reader makes it full.
  bool nonBlockingInput = false;
  bool nonBlockingOutput = false;
  // Runs the program as a shell runs a job: in a process group of its own,
  // the terminal's foreground, below a stand-in shell that waits for it and
  // ends as it ended. Without it the program leads its session, where the
  // kernel discards the stops of Ctrl+Z and SIGTSTP (an orphaned group).
  bool asAJob = false;
  // True when the program is expected to write to standard error;
  // otherwise anything it writes there fails the test at waitExit().
  bool errorOutputExpected = false;
  // Signals the program starts with ignored, as nohup leaves SIGHUP; all
  // others start at their default action, none blocked.
  std::vector<int> ignoredSignals;
  // A limit on the size of the files the program writes, in bytes, as
  // `ulimit -f` sets it (0: none). A write beyond it raises SIGXFSZ.
  long fileSizeLimit = 0;
  // What the terminal shows before the program starts, as bytes a terminal
  // would have received (e.g. a shell's earlier output).
  std::string terminalBefore;
  std::chrono::milliseconds timeout{20000};  // bound of every single wait
  // What a pause looks like: the prompts a screen ends with before it waits
  // for input. Their bytes are found where the text goes (the terminal, or
  // the file or the pipe of the output), each once per screen.
  std::vector<std::string> prompts;
  // The console is a host process that holds the terminal (wine's conhost):
  // pauses are known as the header says, after quiet without activity.
  bool consoleHost = false;
  std::chrono::milliseconds quiet{100};
};

// Colour values of Cell::foreground and Cell::background besides the palette
// index 0 ... 255 (libvterm's numbering: 0-7 the ECMA-48 colours SGR 30-37,
// 8-15 their bright forms SGR 90-97).
inline constexpr int kDefaultColour = -1;  // the terminal's default colour
inline constexpr int kRgbColour = -2;      // a direct RGB colour

struct Cell {
  char character = ' ';  // '?' for anything outside ASCII
  int foreground = kDefaultColour;
  int background = kDefaultColour;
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
  // Closes the reading end of Output::Pipe: the program's next write to it
  // meets a pipe without a reader.
  void closeOutput();
  void sendSignal(int signal);
  // Holds the terminal's output as Ctrl+S does, whatever the program's
  // input, and before this returns: the program's next write to the
  // terminal blocks.
  void holdOutput();
  // The terminal hangs up, as when its window is closed: the harness closes
  // its side. The session's leader gets SIGHUP from the kernel (the program,
  // or with asAJob the stand-in shell, which ignores it and does not pass it
  // on); the program's writes to the terminal then fail with EIO and its
  // reads find the end of input. The screen keeps what was drawn before.
  void hangUp();
  // The file status flags (O_NONBLOCK, ...) of the terminal's open file
  // description that the program shares with whoever started it: its
  // standard input, or output, on the terminal. The first call takes a copy
  // of that description, so later calls tell its flags after the program
  // has ended.
  int terminalStatusFlags();
  // True once no signal sent to the program is pending and it waits for
  // input again: whatever its handlers do (a redraw) is done.
  bool waitSignalsTaken();
  // True once the program sleeps waiting for input, with nothing there for
  // it to read, whether or not a prompt was seen: after a hang-up, the sign
  // that it has gone on.
  bool waitAsleepForInput();
  // True once the program is stopped by a signal (Ctrl+Z, SIGTSTP, ...);
  // false when it exits instead or on a timeout (a test failure).
  bool waitStopped();
  // Continues a stopped program (SIGCONT) and returns true once it has
  // written to its terminal, its text ends with a prompt again and it waits
  // for input again: the same pause, its prompt drawn again no new one.
  bool resume();
  // True once the program sits blocked in a write, as on a terminal whose
  // output is held (Ctrl+S); false on a timeout (a test failure).
  bool waitBlockedWriting();
  // Bytes another program writes to the same terminal meanwhile, such as
  // the shell's lines while this one is stopped.
  void otherProgramWrites(const std::string& bytes);
  // Changes the window size the terminal reports; the emulated screen keeps
  // its size. The program receives SIGWINCH.
  void resizeWindow(int columns, int rows);
  // Waits for the program to end and returns its raw wait status, -1 on a
  // timeout (a test failure). Anything the program wrote to standard error
  // is a test failure too.
  int waitExit();

  // Pauses waitForPause() has seen so far.
  int pauses() const { return pauses_; }
  // Write calls the program has completed so far.
  long writes() const;
  // The cursor of the terminal, as (column, row).
  std::pair<int, int> cursor() const;
  Screen screen() const;
  // True when the terminal's current pen is all defaults: default foreground
  // and background, no bold, underline, italic, blink, reverse, strike, font.
  bool penIsDefault() const;
  // Every byte the program wrote to the terminal, in order.
  const std::string& transcript() const { return transcript_; }
  // The bytes of standard output for Output::File and Output::Pipe.
  std::string output() const;
  // The bytes the program wrote to standard error.
  std::string errorOutput() const;

 private:
  struct TerminalSide {
    bool lineWaiting = false;  // a line (or an end of input) to read
    bool takesBytes = false;   // a write would go through now
  };

  bool pump(int timeoutMs);
  bool drain();
  bool reap(bool wait);
  int terminalCopy();
  bool waitUntil(const char* waitingFor, bool (Session::*done)());
  TerminalSide terminalSide() const;
  bool inputIsEmpty(const TerminalSide& side) const;
  bool sleepsForInput();
  const std::string& textArrived() const;
  void countPrompts();
  bool endsWithPrompt() const;
  bool isAtNextPause();
  bool isAtNextHostedPause();
  bool cursorFollowsPrompt() const;
  long groupActivity();
  bool isStopped();
  bool isDrawnAgain();
  bool isBlockedWriting();
  bool hasTakenSignals();
  bool isAsleepForInput();
  void stopOnTimeout(const char* waitingFor);

  Options options_;
  pid_t pid_ = -1;    // the program
  pid_t child_ = -1;  // the harness' child: the program, or its stand-in shell
  int master_ = -1;
  int inputPipe_ = -1;
  int outputFile_ = -1;  // Output::File
  int outputPipe_ = -1;  // the reading end of Output::Pipe, until it ends
  int errorFd_ = -1;
  int terminalCopy_ = -1;  // for terminalStatusFlags()
  bool reaped_ = false;
  int status_ = -1;
  int pauses_ = 0;
  int promptsArrived_ = 0;     // prompts counted where the text goes
  std::size_t scannedTo_ = 0;  // where counting them goes on
  int promptsAtPause_ = 0;     // promptsArrived_ at the last pause
  std::size_t terminalAtResume_ = 0;
  std::vector<pid_t> group_;  // the program and its console host
  long groupSwitches_ = -1;   // their context switches, while all asleep
  std::chrono::steady_clock::time_point quietSince_;
  long programAtPause_ = -1;  // the program's context switches at the last pause
  std::string transcript_;
  std::string piped_;
  std::string filed_;  // what Output::File holds so far
  VTerm* vterm_ = nullptr;
  VTermScreen* vtermScreen_ = nullptr;
  VTermState* vtermState_ = nullptr;
};

// What runToEnd() saw.
struct RunResult {
  std::vector<Screen> screens;  // the screen at each pause, in order
  int status = -1;              // the raw wait status
  std::string transcript;       // every byte the terminal received
  bool penIsDefault = false;    // the terminal's pen after the exit
};

// Waits for each pause, keeps its screen and answers it with keys, until the
// program exits. The last screen kept is the one of the program's last pause.
RunResult runToEnd(Session& session, const std::string& keys = "\r");

// Compares a screen with the golden file <dir>/<name>.txt. On a window of
// any size the cells it shares with the golden must match and every other
// cell must be blank. A loose text, when given, is one the program may have
// put elsewhere on a window that cannot hold its golden place: it is taken
// out of the golden and must appear once on the screen (rows joined, so that
// it may wrap), where it is blanked before the comparison.
// With AES_TUTORIAL_UPDATE_GOLDEN=1 a screen as tall as its golden file (or
// without one) and without a loose text rewrites the file, and the
// comparison fails.
::testing::AssertionResult matchesGolden(const Screen& screen, const std::string& dir,
                                         const std::string& name,
                                         const std::string& looseText = "");

// The rows of a golden file, as written.
std::vector<std::string> goldenRows(const std::string& dir, const std::string& name);

// "exit 0", "killed by Interrupt", ... for a raw wait status.
std::string describeStatus(int status);

// The occurrences of what in text that do not overlap.
int occurrences(const std::string& text, const std::string& what);

// The cursor positions (CSI row ; column H or f) in bytes sent to a terminal
// that fall outside a window of columns x rows, as " (x, y)" each; empty
// when there are none.
std::string movesOutside(const std::string& transcript, int columns, int rows);

// The text a terminal received, without its control sequences (CSI ...) and
// carriage returns: what the program printed.
std::string printedText(const std::string& transcript);

}  // namespace screens
