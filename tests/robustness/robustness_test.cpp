// The whole tutorial under what a user's machine may hand it: odd standard
// input, odd terminals, output to a file or a pipe, and fatal signals. Every
// case runs the real binary to its end, bounded by the harness' timeout.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <ostream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "harness.hpp"
#include "tutorial_run.hpp"

namespace {

using robustness::completed;
using robustness::describeStatus;
using robustness::kEndPrompt;
using robustness::kIntroScreens;
using robustness::kKeySchedScreens;
using robustness::kPauses;
using robustness::kPrompt;
using robustness::screensDrawn;
using screens::Input;
using screens::Options;
using screens::Output;
using screens::RunResult;
using screens::Screen;
using screens::Session;

Options tutorial() {
  return Options(AES_TUTORIAL_BINARY);
}

// The golden screen shown at pause n of a whole run (1 ... kPauses).
std::string goldenName(int n) {
  const auto numbered = [](const char* stage, int k) {
    return std::string(stage) + (k < 10 ? "-0" : "-") + std::to_string(k);
  };
  if (n <= kIntroScreens) {
    return "intro-" + std::to_string(n);
  }
  if (n <= kIntroScreens + kKeySchedScreens) {
    return numbered("keysched", n - kIntroScreens);
  }
  if (n < kPauses) {
    return numbered("encrypt", n - kIntroScreens - kKeySchedScreens);
  }
  return "results";
}

// The golden screens are 80 x 25. On any window, the cells the window shares
// with them must match and every other cell must be blank. A window that
// cannot hold the prompt's place gets the prompt wherever the cursor was;
// that one prompt is left out of the comparison.
::testing::AssertionResult showsGolden(const Screen& screen, const std::string& name) {
  std::ifstream file(std::string(GOLDEN_DIR) + "/" + name + ".txt");
  std::vector<std::string> golden;
  for (std::string row; std::getline(file, row);) {
    golden.push_back(row);
  }
  if (golden.empty()) {
    return ::testing::AssertionFailure() << "no golden screen " << name;
  }
  std::string shown;  // the rows joined, so that a wrapped prompt reads as one
  std::string expected;
  for (int y = 1; y <= screen.rows(); ++y) {
    std::string row = y <= static_cast<int>(golden.size()) ? golden[y - 1] : "";
    row.resize(static_cast<std::size_t>(screen.columns()), ' ');
    expected += row;
    shown += screen.row(y);
  }
  const std::string& prompt = name == "results" ? kEndPrompt : kPrompt;
  const int promptColumn = name == "results" ? 50 : 60;
  if (screen.columns() < promptColumn + static_cast<int>(prompt.size()) - 1 || screen.rows() < 24) {
    const std::size_t at = shown.find(prompt);
    if (at == std::string::npos) {
      return ::testing::AssertionFailure() << "screen " << name << " shows no prompt:\n"
                                           << screen.dump();
    }
    shown.replace(at, prompt.size(), std::string(prompt.size(), ' '));
  }
  std::ostringstream diff;
  const auto width = static_cast<std::size_t>(screen.columns());
  for (int y = 1; y <= screen.rows(); ++y) {
    const std::size_t at = static_cast<std::size_t>(y - 1) * width;
    if (shown.compare(at, width, expected, at, width) != 0) {
      diff << "  row " << y << ":\n    expected |" << expected.substr(at, width)
           << "|\n    shown    |" << shown.substr(at, width) << "|\n";
    }
  }
  if (diff.str().empty()) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << "screen " << name << " on " << screen.columns() << " x "
                                       << screen.rows() << " differs:\n"
                                       << diff.str() << "the whole window:\n"
                                       << screen.dump();
}

// What a terminal received, without its control sequences and with its line
// ends as a file receives them: the text the program printed.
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

// Cursor positions (CSI row ; col H) outside a columns x rows window.
std::string movesOutside(const std::string& transcript, int columns, int rows) {
  std::string outside;
  for (std::size_t at = transcript.find("\x1b["); at != std::string::npos;
       at = transcript.find("\x1b[", at + 2)) {
    int row = 1;
    int column = 1;
    char final = 0;
    const std::string rest = transcript.substr(at + 2, 16);
    if (std::sscanf(rest.c_str(), "%d;%d%c", &row, &column, &final) == 3 && final == 'H' &&
        (row < 1 || row > rows || column < 1 || column > columns)) {
      outside += " (" + std::to_string(column) + ", " + std::to_string(row) + ")";
    }
  }
  return outside;
}

// The text of a whole run with standard input at its end, as a terminal
// showed it: what every other kind of output must hold too.
const std::string& textOnATerminal() {
  static const std::string text = [] {
    Options options = tutorial();
    options.input = Input::DevNull;
    Session session;
    session.start(options);
    session.waitExit();
    // Input ended at the end prompt, so the shell's prompt was given a line
    // of its own; that line break is the terminal's, not printed text.
    std::string printed = printedText(session.transcript());
    const std::string shellLine = std::string(kEndPrompt) + "\n";
    EXPECT_EQ(printed.rfind(shellLine), printed.size() - shellLine.size());
    printed.pop_back();
    return printed;
  }();
  return text;
}

// A file that holds bytes for as long as the test needs it.
class TemporaryFile {
 public:
  explicit TemporaryFile(const std::string& bytes) {
    const char* dir = std::getenv("TMPDIR");
    path_ = std::string(dir != nullptr && *dir != '\0' ? dir : "/tmp") + "/robustness-XXXXXX";
    const int fd = mkstemp(path_.data());
    if (fd >= 0) {
      close(fd);
    }
    std::ofstream(path_, std::ios::binary) << bytes;
  }
  ~TemporaryFile() { unlink(path_.c_str()); }
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// ------------------------------------------------------- standard input

enum class Feed {
  DevNull,  // < /dev/null
  Closed,   // <&-
  Pipe,     // a pipe holding the bytes, left open until the program waits
  File,     // < a file holding the bytes
};

struct InputCase {
  std::string name;
  Feed feed;
  std::string bytes;
  // The screen at which the program must wait, the bytes used up and the
  // pipe still open; the pipe is closed there. 0: it must never wait.
  int waitsAt;
};
void PrintTo(const InputCase& c, std::ostream* out) {
  *out << c.name;
}

std::string repeated(const std::string& s, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) {
    out += s;
  }
  return out;
}

// The characters the pauses take from bytes read from a pipe: every byte is
// one, except that a CR LF pair is one line end.
int charactersIn(const std::string& bytes) {
  int n = 0;
  for (std::size_t i = 0; i < bytes.size(); ++i, ++n) {
    if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') {
      ++i;
    }
  }
  return n;
}

// Bytes of every value from a fixed seed, with a NUL and a character 26
// among the first ones, which the pauses certainly take. A CR at the very end
// is replaced: its pause would rightly wait to see whether an LF follows.
InputCase randomBytes(unsigned seed, std::size_t length) {
  std::mt19937 generator(seed);
  std::string bytes;
  for (std::size_t i = 0; i < length; ++i) {
    bytes += static_cast<char>(generator() & 0xFF);
  }
  bytes[1] = '\0';
  bytes[3] = 26;
  if (bytes.back() == '\r') {
    bytes.back() = 'x';
  }
  const int taken = charactersIn(bytes);
  return {"RandomBytesSeed" + std::to_string(seed) + "Length" + std::to_string(length), Feed::Pipe,
          bytes, taken < kPauses ? taken + 1 : 0};
}

std::vector<InputCase> inputCases() {
  const int inKeySchedule = kIntroScreens + 11;
  const int inEncryption = kIntroScreens + kKeySchedScreens + 22;
  return {
      {"Empty", Feed::DevNull, "", 0},
      {"Closed", Feed::Closed, "", 0},
      {"EndsAtTheFirstPause", Feed::Pipe, "", 1},
      {"EndsInsideTheKeySchedule", Feed::Pipe, repeated("\n", inKeySchedule - 1), inKeySchedule},
      {"EndsInsideTheEncryption", Feed::Pipe, repeated("\n", inEncryption - 1), inEncryption},
      {"EndsAtTheLastPause", Feed::Pipe, repeated("\n", kPauses - 1), kPauses},
      randomBytes(1, 40),
      randomBytes(2, 77),
      randomBytes(3, 3000),
      {"OneLineOf100000CharactersWithoutLineEnd", Feed::File, std::string(100000, 'x'), 0},
      {"CrLfLines", Feed::Pipe, repeated("\r\n", kPauses - 1), kPauses},
      {"MoreLineEndsThanPauses", Feed::Pipe, repeated("\n", 10 * kPauses), 0},
  };
}

class StandardInput : public ::testing::TestWithParam<InputCase> {};

// Each pause takes one character; at the end of input every remaining pause
// passes at once and the run still reaches its last screen.
TEST_P(StandardInput, RunsToTheEnd) {
  const InputCase& c = GetParam();
  Options options = tutorial();
  std::unique_ptr<TemporaryFile> file;
  switch (c.feed) {
    case Feed::DevNull:
      options.input = Input::DevNull;
      break;
    case Feed::Closed:
      options.input = Input::Closed;
      break;
    case Feed::Pipe:
      options.input = Input::Pipe;
      options.inputBytes = c.bytes;
      break;
    case Feed::File:
      // The shell opens the file and becomes the tutorial.
      file = std::make_unique<TemporaryFile>(c.bytes);
      options.program = "/bin/sh";
      options.arguments = {"-c", "exec \"$0\" < \"$1\"", AES_TUTORIAL_BINARY, file->path()};
      break;
  }
  Session session;
  ASSERT_TRUE(session.start(options));
  if (c.waitsAt > 0) {
    ASSERT_TRUE(session.waitForPause()) << "the program never waited for more input";
    EXPECT_EQ(screensDrawn(session.transcript()), c.waitsAt) << "it waited at the wrong screen";
    EXPECT_TRUE(showsGolden(session.screen(), goldenName(c.waitsAt)));
    session.closeInput();
  }
  ASSERT_FALSE(session.waitForPause())
      << "the program waited for input at screen " << screensDrawn(session.transcript())
      << ", with its input used up:\n"
      << session.screen().dump();
  const int status = session.waitExit();
  EXPECT_TRUE(completed(session, status, session.transcript()));
  EXPECT_TRUE(showsGolden(session.screen(), "results"));
}

INSTANTIATE_TEST_SUITE_P(Inputs, StandardInput, ::testing::ValuesIn(inputCases()),
                         [](const ::testing::TestParamInfo<InputCase>& info) {
                           return info.param.name;
                         });

// ------------------------------------------------------------ terminals

struct TerminalCase {
  int columns;
  int rows;
  std::vector<int> intactScreens;  // pauses whose screens fit in the window
};
void PrintTo(const TerminalCase& c, std::ostream* out) {
  *out << c.columns << " x " << c.rows;
}

class TerminalSize : public ::testing::TestWithParam<TerminalCase> {};

// Enter at every pause, on windows smaller and larger than the screens: the
// run completes, the cursor never goes outside the window, and the screens
// that fit are drawn as on 80 x 25.
TEST_P(TerminalSize, RunCompletesAndScreensThatFitAreIntact) {
  const TerminalCase& c = GetParam();
  Options options = tutorial();
  options.columns = c.columns;
  options.rows = c.rows;
  Session session;
  ASSERT_TRUE(session.start(options));
  const RunResult run = screens::runToEnd(session);
  EXPECT_EQ(static_cast<int>(run.screens.size()), kPauses);
  EXPECT_TRUE(completed(session, run.status, session.transcript()));
  EXPECT_EQ(movesOutside(session.transcript(), c.columns, c.rows), "");
  for (const int n : c.intactScreens) {
    if (n <= static_cast<int>(run.screens.size())) {
      EXPECT_TRUE(showsGolden(run.screens[n - 1], goldenName(n)));
    }
  }
}

// Screens: 3 is intro-3, 8 keysched-03 (the one that fits in 60 x 20),
// 9 keysched-04, 35 encrypt-07, kPauses the results.
INSTANTIATE_TEST_SUITE_P(Windows, TerminalSize,
                         ::testing::Values(TerminalCase{80, 25, {3, 9, 35, kPauses}},
                                           TerminalCase{60, 20, {8}}, TerminalCase{1, 1, {}},
                                           TerminalCase{200, 60, {3, 9, 35, kPauses}}),
                         [](const ::testing::TestParamInfo<TerminalCase>& info) {
                           return "Window" + std::to_string(info.param.columns) + "x" +
                                  std::to_string(info.param.rows);
                         });

// ------------------------------------------------------ redirected output

// Where standard output goes when it is not the terminal.
struct RedirectCase {
  const char* name;
  Options (*options)();
};
void PrintTo(const RedirectCase& c, std::ostream* out) {
  *out << c.name;
}

// A file, written by the tutorial itself.
Options toAFile() {
  Options options = tutorial();
  options.input = Input::DevNull;
  options.output = Output::File;
  return options;
}

// A pipe to cat, which writes the file; pipefail gives the run the
// tutorial's status unless it is 0.
Options toAPipe() {
  Options options = tutorial();
  options.program = "/bin/bash";
  options.arguments = {"-c", "set -o pipefail; \"$0\" < /dev/null | cat", AES_TUTORIAL_BINARY};
  options.output = Output::File;
  return options;
}

const RedirectCase kRedirects[] = {{"File", toAFile}, {"Pipe", toAPipe}};

class RedirectedOutput : public ::testing::TestWithParam<RedirectCase> {};

// The printed text alone, exactly as the terminal showed it, while the
// terminal still gets cleared, and its pen reset, at the end.
TEST_P(RedirectedOutput, GetsThePlainText) {
  Session session;
  ASSERT_TRUE(session.start(GetParam().options()));
  const int status = session.waitExit();
  const std::string text = session.outputFile();
  EXPECT_TRUE(completed(session, status, text));
  EXPECT_EQ(text.find('\x1b'), std::string::npos);
  EXPECT_EQ(text, textOnATerminal());
}

INSTANTIATE_TEST_SUITE_P(Outputs, RedirectedOutput, ::testing::ValuesIn(kRedirects),
                         [](const auto& info) { return std::string(info.param.name); });

// A terminal that cannot move the cursor gets plain text; Enter at every
// pause still goes through all the screens.
TEST(DumbTerminal, GetsPlainTextAndEveryPause) {
  Options options = tutorial();
  options.term = "dumb";
  Session session;
  ASSERT_TRUE(session.start(options));
  const RunResult run = screens::runToEnd(session);
  EXPECT_EQ(static_cast<int>(run.screens.size()), kPauses);
  EXPECT_TRUE(completed(session, run.status, session.transcript()));
  EXPECT_EQ(session.transcript().find('\x1b'), std::string::npos);
  // The terminal echoes each Enter as a line end after its prompt.
  std::string expected = textOnATerminal();
  for (const std::string& prompt : {kPrompt, kEndPrompt}) {
    for (std::size_t at = expected.find(prompt); at != std::string::npos;
         at = expected.find(prompt, at)) {
      at += prompt.size();
      expected.insert(at, "\n");
    }
  }
  EXPECT_EQ(printedText(session.transcript()), expected);
}

// -------------------------------------------------------------- signals

struct SignalCase {
  const char* name;
  int signal;
  int pause;  // the pause at which it arrives
};
void PrintTo(const SignalCase& c, std::ostream* out) {
  *out << c.name << " at pause " << c.pause;
}

class FatalSignal : public ::testing::TestWithParam<SignalCase> {};

// A signal at a pause: the screen stays whole on the terminal, the pen is
// reset, and the program dies of that very signal.
TEST_P(FatalSignal, LeavesTheScreenAndResetsThePen) {
  const SignalCase& c = GetParam();
  Session session;
  ASSERT_TRUE(session.start(tutorial()));
  for (int n = 1; n < c.pause; ++n) {
    ASSERT_TRUE(session.waitForPause());
    session.pressEnter();
  }
  ASSERT_TRUE(session.waitForPause());
  EXPECT_TRUE(showsGolden(session.screen(), goldenName(c.pause)));
  session.sendSignal(c.signal);
  const int status = session.waitExit();
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == c.signal)
      << "the run ended with " << describeStatus(status);
  EXPECT_TRUE(session.penIsDefault()) << "the pen was left at: " << session.pen();
  EXPECT_TRUE(showsGolden(session.screen(), goldenName(c.pause)));
}

// Pause 9 is keysched-04, pause 35 encrypt-07: in light green and in yellow.
INSTANTIATE_TEST_SUITE_P(
    Signals, FatalSignal,
    ::testing::Values(SignalCase{"Sigint", SIGINT, 9}, SignalCase{"Sigterm", SIGTERM, 9},
                      SignalCase{"Sighup", SIGHUP, 9}, SignalCase{"Sigint", SIGINT, 35},
                      SignalCase{"Sigterm", SIGTERM, 35}, SignalCase{"Sighup", SIGHUP, 35}),
    [](const ::testing::TestParamInfo<SignalCase>& info) {
      return std::string(info.param.name) + "AtPause" + std::to_string(info.param.pause);
    });

}  // namespace
