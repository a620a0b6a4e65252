// The Windows edition under wine, through the screen harness: the program
// in wine's console on a pseudo-terminal, or with its text to a file or a
// pipe. The oracles are the golden screens and the native program's runs.
//
// wine's console host (conhost.exe, a process of its own) reads the keys
// and draws the console's cells on the terminal with sequences of its own:
// the foreground colours, never a background (so only the characters and
// the foreground can be compared), and the attribute 0x07 as the terminal's
// default colour. The harness knows its pauses as Options::consoleHost says.
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "harness.hpp"
#include "tutorial.hpp"

namespace {

using screens::Input;
using screens::Options;
using screens::Output;
using screens::RunResult;
using screens::Screen;
using screens::Session;
using tutorial::kPauses;

constexpr int kWhite = 7;  // SGR 37: attribute 0x07, which wine draws as the default

// Each test in a wine prefix of its own, hard links of the template's files
// with its own registry: tests side by side share no wine server and no
// prefix they change.
class UnderWine : public ::testing::Test {
 protected:
  void SetUp() override {
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(test->test_suite_name()) + "." + test->name();
    std::replace(name.begin(), name.end(), '/', '-');
    prefix_ = std::string(PREFIXES_DIR) + "/" + name;
    const std::string copy = "rm -rf '" + prefix_ + "' && mkdir -p '" PREFIXES_DIR "' && cp -al '" +
                             PREFIX_TEMPLATE + "' '" + prefix_ + "' && for f in '" +
                             PREFIX_TEMPLATE + "'/*.reg; do rm '" + prefix_ +
                             "'/\"${f##*/}\" && cp -p \"$f\" '" + prefix_ + "'/; done";
    ASSERT_EQ(std::system(copy.c_str()), 0) << copy;
    ::setenv("WINEPREFIX", prefix_.c_str(), 1);
    ::setenv("WINEDEBUG", "-all", 1);
  }
  void TearDown() override {
    if (!prefix_.empty()) {
      const std::string end = "wineserver -k; rm -rf '" + prefix_ + "'";
      EXPECT_EQ(std::system(end.c_str()), 0);
    }
  }

  // The Windows program under wine, its pauses known by its console host.
  static Options options() {
    Options options = tutorial::options();
    options.program = WINE_PROGRAM;
    options.arguments = {WINDOWS_PROGRAM};
    options.consoleHost = true;
    options.timeout = std::chrono::milliseconds(60000);  // wine's start included
    return options;
  }

 private:
  std::string prefix_;
};

// The foreground as wine draws it from the native run's.
int drawnByWine(int foreground) {
  return foreground == kWhite ? screens::kDefaultColour : foreground;
}

// The foregrounds of a screen under wine against the native program's
// screen of the same pause.
::testing::AssertionResult sameForegrounds(const Screen& wine, const Screen& native, int pause) {
  for (int y = 1; y <= native.rows(); ++y) {
    for (int x = 1; x <= native.columns(); ++x) {
      const screens::Cell& want = native.cell(x, y);
      const screens::Cell& got = wine.cell(x, y);
      if (want.character != ' ' && got.foreground != drawnByWine(want.foreground)) {
        return ::testing::AssertionFailure()
               << "pause " << pause << ", cell (" << x << ", " << y << ") '" << got.character
               << "': foreground " << got.foreground << ", the native run's " << want.foreground;
      }
    }
  }
  return ::testing::AssertionSuccess();
}

// Text as a Windows text file holds it.
std::string crlf(const std::string& text) {
  std::string lines;
  for (char c : text) {
    lines += c == '\n' ? "\r\n" : std::string(1, c);
  }
  return lines;
}

// ------------------------------------------------------------ screens

struct WindowCase {
  const char* name;
  int columns;
  int rows;
  int notes;  // 1: the small window's note comes first, and pauses
};
void PrintTo(const WindowCase& c, std::ostream* out) {
  *out << c.name;
}

class EveryScreen : public UnderWine, public ::testing::WithParamInterface<WindowCase> {};

// Enter at every pause, on windows of several sizes: every screen, cell by
// cell, as the native program's on the same window (characters, and the
// foreground of every character), the small window's note included, and
// against its golden where the golden fits; the run ends with exit status 0
// and the cursor where the native program leaves it, on a line of its own.
TEST_P(EveryScreen, MatchesTheNativeScreensWithEnterAtEveryPause) {
  const WindowCase& c = GetParam();
  Options native = tutorial::options();
  native.columns = c.columns;
  native.rows = c.rows;
  Session nativeSession;
  ASSERT_TRUE(nativeSession.start(native));
  const RunResult nativeRun = screens::runToEnd(nativeSession);
  const int pauses = kPauses + c.notes;
  ASSERT_EQ(nativeRun.screens.size(), pauses + 0u);

  Options options = UnderWine::options();
  options.columns = c.columns;
  options.rows = c.rows;
  Session session;
  ASSERT_TRUE(session.start(options));
  const RunResult run = screens::runToEnd(session);
  EXPECT_EQ(screens::describeStatus(run.status), "exit 0");
  ASSERT_EQ(run.screens.size(), pauses + 0u);
  const bool goldenFits = c.columns >= 80 && c.rows >= 25;
  for (int pause = 1; pause <= pauses; ++pause) {
    const Screen& screen = run.screens[static_cast<std::size_t>(pause - 1)];
    const Screen& nativeScreen = nativeRun.screens[static_cast<std::size_t>(pause - 1)];
    EXPECT_EQ(screen.text(), nativeScreen.text()) << "pause " << pause << "\n"
                                                  << screen.dump() << nativeScreen.dump();
    EXPECT_TRUE(sameForegrounds(screen, nativeScreen, pause));
    if (goldenFits) {
      EXPECT_TRUE(tutorial::showsScreen(screen, pause));
    }
  }
  EXPECT_EQ(session.cursor(), nativeSession.cursor());
}

INSTANTIATE_TEST_SUITE_P(Windows, EveryScreen,
                         ::testing::Values(WindowCase{"Window80x25", 80, 25, 0},
                                           WindowCase{"Window100x30", 100, 30, 0},
                                           // Text that wraps and scrolls.
                                           WindowCase{"Window60x20", 60, 20, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// A deciphering run, FIPS-197's inverse cipher of Appendix C.1: the same
// 78 screens as the native program's, and the same end.
TEST_F(UnderWine, DeciphersAppendixC1AsTheNativeProgramDoes) {
  const std::vector<std::string> deciphering = {"--key", "000102030405060708090a0b0c0d0e0f",
                                                "--ciphertext", "69c4e0d86a7b0430d8cdb78070b4c55a"};
  Options native = tutorial::options();
  native.arguments = deciphering;
  Session nativeSession;
  ASSERT_TRUE(nativeSession.start(native));
  const RunResult nativeRun = screens::runToEnd(nativeSession);
  ASSERT_EQ(nativeRun.screens.size(), kPauses + 0u);

  Options options = UnderWine::options();
  options.arguments.insert(options.arguments.end(), deciphering.begin(), deciphering.end());
  Session session;
  ASSERT_TRUE(session.start(options));
  const RunResult run = screens::runToEnd(session);
  EXPECT_EQ(screens::describeStatus(run.status), "exit 0");
  ASSERT_EQ(run.screens.size(), kPauses + 0u);
  for (int pause = 1; pause <= kPauses; ++pause) {
    const Screen& screen = run.screens[static_cast<std::size_t>(pause - 1)];
    const Screen& nativeScreen = nativeRun.screens[static_cast<std::size_t>(pause - 1)];
    EXPECT_EQ(screen.text(), nativeScreen.text()) << "pause " << pause << "\n"
                                                  << screen.dump() << nativeScreen.dump();
    EXPECT_TRUE(sameForegrounds(screen, nativeScreen, pause));
  }
  EXPECT_NE(run.screens.back().row(4).find(
                "     Plain Text  00 11 22 33 44 55 66 77 88 99 AA BB CC DD EE FF"),
            std::string::npos)
      << run.screens.back().dump();
}

// ------------------------------------------------------------ Ctrl+C

// Ctrl+C at a pause ends the program with STATUS_CONTROL_C_EXIT, of which
// wine reports the low byte, 0x3A; no screen follows it.
TEST_F(UnderWine, CtrlCAtAPauseEndsWithControlCExit) {
  Session session;
  ASSERT_TRUE(session.start(options()));
  ASSERT_TRUE(tutorial::walkTo(session, 3));
  const Screen atPause = session.screen();
  session.type("\x03");
  EXPECT_FALSE(session.waitForPause()) << "a screen after Ctrl+C";
  EXPECT_EQ(screens::describeStatus(session.waitExit()), "exit 58");
  EXPECT_EQ(session.pauses(), 3);
  EXPECT_EQ(session.screen().text(), atPause.text());
}

// ------------------------------------------------------------ --practice

constexpr char kAsks[] = " hex digits (Enter alone shows it): ";
const std::vector<std::string> kPractice = {"--practice", "--key",
                                            "2b7e1516 28aed2a6 abf71588 09cf4f3c", "--plaintext",
                                            "3243f6a8 885a308d 313198a2 e0370734"};

// The screens up to the third question: at W[4] the slip without RotWord,
// its last digit typed wrong and mended with Backspace, then the right
// word; at W[8] Enter alone; Enter at every other pause.
std::vector<Screen> practiceScreens(Session& session) {
  const std::vector<std::string> answers = {
      "2BF491FX\x7f"
      "D\r",
      "A0FAFE17\r", "\r"};
  std::vector<Screen> screens;
  std::size_t typed = 0;
  while (session.waitForPause()) {
    screens.push_back(session.screen());
    const bool asks = session.screen().row(24).find(kAsks) != std::string::npos;
    if (asks && typed == answers.size()) {
      break;
    }
    session.type(asks ? answers[typed++] : "\r");
  }
  return screens;
}

// A practice run at wine's console as at the terminal: the answer typed
// echoed, the screen drawn again whole after it, the slip named and the
// record on row 24, every screen as the native program's; Ctrl+C at a
// question then ends it with STATUS_CONTROL_C_EXIT, no screen after it.
TEST_F(UnderWine, PracticeAtTheConsoleAsTheNativeProgram) {
  Options native = tutorial::options();
  native.arguments = kPractice;
  native.prompts.push_back(kAsks);
  Session nativeSession;
  ASSERT_TRUE(nativeSession.start(native));
  const std::vector<Screen> nativeScreens = practiceScreens(nativeSession);

  Options options = UnderWine::options();
  options.arguments.insert(options.arguments.end(), kPractice.begin(), kPractice.end());
  options.prompts.push_back(kAsks);
  Session session;
  ASSERT_TRUE(session.start(options));
  const std::vector<Screen> screens = practiceScreens(session);
  ASSERT_EQ(screens.size(), nativeScreens.size());
  for (std::size_t n = 0; n < screens.size(); ++n) {
    const int pause = static_cast<int>(n + 1);
    EXPECT_EQ(screens[n].text(), nativeScreens[n].text())
        << "pause " << pause << "\n"
        << screens[n].dump() << nativeScreens[n].dump();
    EXPECT_TRUE(sameForegrounds(screens[n], nativeScreens[n], pause));
  }
  // The slip is named: the Backspace mended the answer.
  const auto named = [](const Screen& screen) {
    return screen.row(23).find("That is W[4] without RotWord") != std::string::npos;
  };
  EXPECT_EQ(std::count_if(screens.begin(), screens.end(), named), 1);
  const Screen atQuestion = session.screen();
  session.type("\x03");
  EXPECT_FALSE(session.waitForPause()) << "a screen after Ctrl+C";
  EXPECT_EQ(screens::describeStatus(session.waitExit()), "exit 58");
  EXPECT_EQ(session.screen().text(), atQuestion.text());
}

// Answers from a file, the text to a file: the native program's text for
// the same answers, with CR LF line ends.
TEST_F(UnderWine, PracticeTranscriptFromAnAnswersFile) {
  Options native = tutorial::options();
  native.arguments = kPractice;
  native.input = Input::File;
  native.inputBytes = "2BF491FD\nA0FAFE17\n\n";
  native.output = Output::File;
  Session nativeSession;
  ASSERT_TRUE(nativeSession.start(native));
  ASSERT_EQ(screens::describeStatus(nativeSession.waitExit()), "exit 0");

  Options options = UnderWine::options();
  options.arguments.insert(options.arguments.end(), kPractice.begin(), kPractice.end());
  options.input = Input::File;
  options.inputBytes = crlf(native.inputBytes);
  options.output = Output::File;
  Session session;
  ASSERT_TRUE(session.start(options));
  EXPECT_EQ(screens::describeStatus(session.waitExit()), "exit 0");
  EXPECT_EQ(session.output(), crlf(nativeSession.output()));
}

// ------------------------------------------------- the console given back

// A path as a Windows program under wine takes it: drive Z: is /.
std::string windowsPath(std::string path) {
  std::replace(path.begin(), path.end(), '/', '\\');
  return "Z:" + path;
}

std::string readText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

struct GivenBackCase {
  const char* name;
  bool ctrlC;        // at the first pause; else Enter typed ahead for all
  const char* exit;  // the tutorial's exit code
};
void PrintTo(const GivenBackCase& c, std::ostream* out) {
  *out << c.name;
}

class GivenBack : public UnderWine, public ::testing::WithParamInterface<GivenBackCase> {};

// The console's input and output modes, its attribute and its cursor are
// as they were before the tutorial, after its end and after a Ctrl+C: the
// helper console_state.exe sets a state unlike the tutorial's, runs the
// tutorial in the same console and reads the state again after it.
TEST_P(GivenBack, ConsoleIsAsItWasBefore) {
  const GivenBackCase& c = GetParam();
  const std::string stateFile = ::testing::TempDir() + "console-state-" + c.name + ".txt";
  std::remove(stateFile.c_str());
  Options options = UnderWine::options();
  options.arguments = {CONSOLE_STATE_PROGRAM, windowsPath(stateFile), windowsPath(WINDOWS_PROGRAM)};
  Session session;
  ASSERT_TRUE(session.start(options));
  ASSERT_TRUE(session.waitForPause());
  if (c.ctrlC) {
    session.type("\x03");
  } else {
    std::string enters;
    for (int pause = 1; pause <= kPauses; ++pause) {
      enters += "\r";
    }
    session.type(enters);
  }
  EXPECT_EQ(screens::describeStatus(session.waitExit()), "exit 0");
  const std::string written = readText(stateFile);
  std::remove(stateFile.c_str());
  std::istringstream state(written);
  std::string before;
  std::string after;
  std::string exit;
  std::getline(state, before);
  std::getline(state, after);
  std::getline(state, exit);
  ASSERT_EQ(before.rfind("before ", 0), 0u) << written;
  ASSERT_EQ(after.rfind("after ", 0), 0u) << written;
  EXPECT_EQ(after.substr(6), before.substr(7));
  EXPECT_EQ(exit, std::string("exit ") + c.exit);
}

INSTANTIATE_TEST_SUITE_P(Console, GivenBack,
                         ::testing::Values(GivenBackCase{"AtTheEnd", false, "0x0"},
                                           GivenBackCase{"OnCtrlC", true, "0xc000013a"}),
                         [](const auto& info) { return std::string(info.param.name); });

// ------------------------------------------------- redirected output

// With its input at its end and its text to a file, the program writes the
// native program's text with CR LF line ends and exits 0.
TEST_F(UnderWine, TranscriptToAFileHasCrLfLineEnds) {
  Options options = UnderWine::options();
  options.input = Input::DevNull;
  options.output = Output::File;
  Session session;
  ASSERT_TRUE(session.start(options));
  EXPECT_EQ(screens::describeStatus(session.waitExit()), "exit 0");
  EXPECT_EQ(session.output(), crlf(tutorial::printedText()));
}

// /? asks for the help, as Windows programs take it, and -? as well: the
// native program's --help, with CR LF line ends, and status 0.
TEST_F(UnderWine, SlashQuestionMarkPrintsTheHelp) {
  Options native = tutorial::options();
  native.arguments = {"--help"};
  native.output = Output::File;
  Session nativeSession;
  ASSERT_TRUE(nativeSession.start(native));
  ASSERT_EQ(screens::describeStatus(nativeSession.waitExit()), "exit 0");
  const std::string help = nativeSession.output();
  ASSERT_NE(help.find("--help"), std::string::npos) << help;

  for (const char* word : {"/?", "-?"}) {
    Options options = UnderWine::options();
    options.arguments.push_back(word);
    options.output = Output::File;
    Session session;
    ASSERT_TRUE(session.start(options)) << word;
    EXPECT_EQ(screens::describeStatus(session.waitExit()), "exit 0") << word;
    EXPECT_EQ(session.output(), crlf(help)) << word;
  }
}

struct WriteErrorCase {
  const char* name;
  Output output;
  const char* error;  // strerror of the failed write
};
void PrintTo(const WriteErrorCase& c, std::ostream* out) {
  *out << c.name;
}

class WriteError : public UnderWine, public ::testing::WithParamInterface<WriteErrorCase> {};

// A pipe without a reader and a full disk fail the first write of the text:
// the message on standard error, as a Windows program writes a line there,
// and status 1.
TEST_P(WriteError, IsReportedWithStatus1) {
  const WriteErrorCase& c = GetParam();
  Options options = UnderWine::options();
  options.input = Input::DevNull;
  options.output = c.output;
  options.errorOutputExpected = true;
  Session session;
  ASSERT_TRUE(session.start(options));
  session.closeOutput();
  EXPECT_EQ(screens::describeStatus(session.waitExit()), "exit 1");
  EXPECT_EQ(session.errorOutput(), std::string("aes-tutorial: write error: ") + c.error + "\r\n");
}

INSTANTIATE_TEST_SUITE_P(
    Outputs, WriteError,
    ::testing::Values(WriteErrorCase{"PipeWithoutReader", Output::Pipe, "Broken pipe"},
                      WriteErrorCase{"DiskFull", Output::Full, "No space left on device"}),
    [](const auto& info) { return std::string(info.param.name); });

// ------------------------------------------------- the device itself

struct DeviceCase {
  const char* name;
  const char* check;  // device_test.exe's
};
void PrintTo(const DeviceCase& c, std::ostream* out) {
  *out << c.name;
}

class Device : public UnderWine, public ::testing::WithParamInterface<DeviceCase> {};

// The checks of device_test.exe, each in wine's console on a pseudo-terminal
// of 80 x 25: the file it writes names whatever differs.
TEST_P(Device, BehavesAsExpected) {
  const DeviceCase& c = GetParam();
  const std::string resultFile = ::testing::TempDir() + "device-" + c.name + ".txt";
  std::remove(resultFile.c_str());
  Options options = UnderWine::options();
  options.arguments = {DEVICE_TEST_PROGRAM, windowsPath(resultFile), c.check};
  Session session;
  ASSERT_TRUE(session.start(options));
  EXPECT_EQ(screens::describeStatus(session.waitExit()), "exit 0");
  const std::string result = readText(resultFile);
  std::remove(resultFile.c_str());
  EXPECT_EQ(result, "done\n");
}

INSTANTIATE_TEST_SUITE_P(Windows, Device,
                         ::testing::Values(
                             // A failed write's Windows error, and the message it gives, as a
                             // table: ERROR_NO_DATA and ERROR_BROKEN_PIPE are both "Broken pipe".
                             DeviceCase{"ErrorsOfAFailedWrite", "errors"},
                             // wine lets a program make the buffer 300 rows tall and put the
                             // window at its rows 100 to 124: the screen goes there.
                             DeviceCase{"DrawsInTheVisibleWindowOfATallBuffer", "tall"},
                             DeviceCase{"EchoesATypedCharacterInTheScreensColour", "echo"},
                             // A read cut off by Ctrl+C ends the program as Ctrl+C does.
                             DeviceCase{"TellsAReadCutOffByCtrlCFromTheEndOfInput", "ctrlc"},
                             // A byte that differs from the compared run's, in the buffer.
                             DeviceCase{"DrawsAMarkedEntryBrightWhiteOnRed", "marked"}),
                         [](const auto& info) { return std::string(info.param.name); });

// ------------------------------------------------- the command line

struct CommandLineCase {
  const char* name;
  std::vector<std::string> arguments;
};
void PrintTo(const CommandLineCase& c, std::ostream* out) {
  *out << c.name;
}

class CommandLine : public UnderWine, public ::testing::WithParamInterface<CommandLineCase> {};

// Characters outside ASCII reach the options as they were typed: with its
// input at its end and its text to a file, the program under wine writes
// the native program's text (with CR LF) and messages, and ends with its
// status. main's own arguments, in the ANSI code page, would make of the
// fullwidth digit an ASCII 0 (a key of 33 digits), of the no-break space
// a byte that is no UTF-8, of the ideographic space a '?'.
TEST_P(CommandLine, ReachesTheOptionsAsTyped) {
  const CommandLineCase& c = GetParam();
  // wine reads its Unix arguments in the locale's character set.
  ::setenv("LC_ALL", "C.UTF-8", 1);
  Options native = tutorial::options();
  native.arguments = c.arguments;
  native.input = Input::DevNull;
  native.output = Output::File;
  native.errorOutputExpected = true;
  Session nativeSession;
  ASSERT_TRUE(nativeSession.start(native));
  const std::string nativeStatus = screens::describeStatus(nativeSession.waitExit());

  Options options = UnderWine::options();
  options.arguments.insert(options.arguments.end(), c.arguments.begin(), c.arguments.end());
  options.input = Input::DevNull;
  options.output = Output::File;
  options.errorOutputExpected = true;
  Session session;
  ASSERT_TRUE(session.start(options));
  EXPECT_EQ(screens::describeStatus(session.waitExit()), nativeStatus);
  EXPECT_EQ(session.errorOutput(), crlf(nativeSession.errorOutput()));
  EXPECT_EQ(session.output(), crlf(nativeSession.output()));
}

INSTANTIATE_TEST_SUITE_P(
    Windows, CommandLine,
    ::testing::Values(CommandLineCase{"KeyWithAFullwidthDigit",
                                      {"--key",
                                       "\xef\xbc\x90"
                                       "2b7e1516 28aed2a6 abf71588 09cf4f3c"}},
                      // As a PDF gives FIPS-197's bytes: U+00A0 between the groups.
                      CommandLineCase{"KeyWithNoBreakSpaces",
                                      {"--key",
                                       "2b7e1516\xc2\xa0"
                                       "28aed2a6\xc2\xa0"
                                       "abf71588\xc2\xa0"
                                       "09cf4f3c",
                                       "--plaintext", "3243f6a8 885a308d 313198a2 e0370734"}},
                      CommandLineCase{"PlaintextWithAnIdeographicSpace",
                                      {"--plaintext",
                                       "3243f6a8\xe3\x80\x80"
                                       "885a308d 313198a2 e0370734"}},
                      // An option as a word processor gives it: an en dash
                      // (E2 80 93 in UTF-8), told and echoed as on POSIX.
                      CommandLineCase{
                          "OptionAfterAnEnDash",
                          {"\xe2\x80\x93-ciphertext", "69c4e0d86a7b0430d8cdb78070b4c55a"}}),
    [](const auto& info) { return std::string(info.param.name); });

struct SplitCase {
  const char* name;
  std::vector<std::string> arguments;  // as cmd.exe hands them on
  const char* message;                 // the first line on standard error
};
void PrintTo(const SplitCase& c, std::ostream* out) {
  *out << c.name;
}

class SplitValue : public UnderWine, public ::testing::WithParamInterface<SplitCase> {};

// cmd.exe takes no single quotes: a value in them comes split at its
// blanks, its first word starting with the quote, and the message says
// to use double quotes. Split without quotes, the message is the native
// program's.
TEST_P(SplitValue, IsToldHowToQuoteItInCmd) {
  const SplitCase& c = GetParam();
  Options options = UnderWine::options();
  options.arguments.insert(options.arguments.end(), c.arguments.begin(), c.arguments.end());
  options.input = Input::DevNull;
  options.output = Output::File;
  options.errorOutputExpected = true;
  Session session;
  ASSERT_TRUE(session.start(options));
  EXPECT_EQ(screens::describeStatus(session.waitExit()), "exit 2");
  EXPECT_EQ(session.errorOutput(), crlf(std::string(c.message) + "\nTry 'aes-tutorial --help'.\n"));
  EXPECT_EQ(session.output(), "");
}

INSTANTIATE_TEST_SUITE_P(
    Windows, SplitValue,
    ::testing::Values(
        SplitCase{"KeyInSingleQuotes",
                  {"--key", "'2b7e1516", "28aed2a6", "abf71588", "09cf4f3c'"},
                  "aes-tutorial: --key: the value is split into 4 words; cmd.exe keeps single "
                  "quotes: put the value in double quotes"},
        SplitCase{"PlaintextInEqualsFormInSingleQuotes",
                  {"--plaintext='3243f6a8", "885a308d", "313198a2", "e0370734'"},
                  "aes-tutorial: --plaintext: the value is split into 4 words; cmd.exe keeps "
                  "single quotes: put the value in double quotes"},
        SplitCase{"KeyWithoutQuotes",
                  {"--key", "2b7e1516", "28aed2a6", "abf71588", "09cf4f3c"},
                  "aes-tutorial: --key: the value is split into 4 words; put it in quotes"}),
    [](const auto& info) { return std::string(info.param.name); });

// ------------------------------------------------- README.txt's examples

struct CmdExample {
  const char* name;
  const char* line;                    // as README.txt gives it, after its indent
  const char* powerShell;              // README.txt's PowerShell form of the same run
  std::vector<std::string> arguments;  // the same run's, as the native program gets them
  const char* textFile;                // where the line sends the text; nullptr: the test sends it
};
void PrintTo(const CmdExample& c, std::ostream* out) {
  *out << c.name;
}

// The folder that Explorer's "Extract All" proposes for the zip.
const std::string kZipFolder = "aes-tutorial-" PROJECT_VERSION "-win64";

const CmdExample kCmdExamples[] = {
    {"Published", "aes-tutorial", ".\\aes-tutorial.exe", {}, nullptr},
    {"AppendixB",
     "aes-tutorial --key \"2b7e1516 28aed2a6 abf71588 09cf4f3c\" --plaintext \"3243f6a8 885a308d "
     "313198a2 e0370734\"",
     ".\\aes-tutorial.exe --key '2b7e1516 28aed2a6 abf71588 09cf4f3c' --plaintext '3243f6a8 "
     "885a308d 313198a2 e0370734'",
     {"--key", "2b7e1516 28aed2a6 abf71588 09cf4f3c", "--plaintext",
      "3243f6a8 885a308d 313198a2 e0370734"},
     nullptr},
    {"AppendixC3",
     "aes-tutorial --key \"00010203 04050607 08090a0b 0c0d0e0f 10111213 14151617 18191a1b "
     "1c1d1e1f\" --plaintext \"00112233 44556677 8899aabb ccddeeff\"",
     ".\\aes-tutorial.exe --key '00010203 04050607 08090a0b 0c0d0e0f 10111213 14151617 18191a1b "
     "1c1d1e1f' --plaintext '00112233 44556677 8899aabb ccddeeff'",
     {"--key", "00010203 04050607 08090a0b 0c0d0e0f 10111213 14151617 18191a1b 1c1d1e1f",
      "--plaintext", "00112233 44556677 8899aabb ccddeeff"},
     nullptr},
    {"AppendixC1Deciphered",
     "aes-tutorial --key 000102030405060708090a0b0c0d0e0f --ciphertext "
     "69c4e0d86a7b0430d8cdb78070b4c55a",
     ".\\aes-tutorial.exe --key 000102030405060708090a0b0c0d0e0f --ciphertext "
     "69c4e0d86a7b0430d8cdb78070b4c55a",
     {"--key", "000102030405060708090a0b0c0d0e0f", "--ciphertext",
      "69c4e0d86a7b0430d8cdb78070b4c55a"},
     nullptr},
    {"AppendixBInDetail",
     "aes-tutorial --detail --key \"2b7e1516 28aed2a6 abf71588 09cf4f3c\" --plaintext \"3243f6a8 "
     "885a308d 313198a2 e0370734\"",
     ".\\aes-tutorial.exe --detail --key '2b7e1516 28aed2a6 abf71588 09cf4f3c' --plaintext "
     "'3243f6a8 885a308d 313198a2 e0370734'",
     {"--detail", "--key", "2b7e1516 28aed2a6 abf71588 09cf4f3c", "--plaintext",
      "3243f6a8 885a308d 313198a2 e0370734"},
     nullptr},
    {"TextToAFile",
     "aes-tutorial > tutorial.txt < NUL",
     "$null | .\\aes-tutorial.exe > tutorial.txt",
     {},
     "tutorial.txt"},
};

// The lines of README.txt, after its indent, that start with start: for
// cmd's examples the program's bare name (PowerShell's start with .\,
// $null or cmd /c).
std::vector<std::string> readmeLines(const std::string& start) {
  std::istringstream readme(readText(README_TEXT));
  std::vector<std::string> lines;
  const std::string indent = "    ";
  for (std::string line; std::getline(readme, line);) {
    if (!line.empty() && line.back() == '\r') {
      line.pop_back();
    }
    if (line.rfind(indent + start, 0) == 0) {
      lines.push_back(line.substr(indent.size()));
    }
  }
  return lines;
}

// Every cmd example of README.txt is one of the examples run below, and
// each of those is in README.txt.
TEST(ReadmeForWindows, EveryCmdExampleIsRunHere) {
  std::vector<std::string> tested;
  for (const CmdExample& c : kCmdExamples) {
    tested.push_back(c.line);
  }
  EXPECT_EQ(readmeLines("aes-tutorial"), tested);
}

// Each of them has its PowerShell form in README.txt, in the same order:
// the program by its path, the values in single quotes, and the input at
// its end from $null, since PowerShell keeps < for itself. No PowerShell
// runs here; what a line does is the cmd example's.
TEST(ReadmeForWindows, EveryCmdExampleHasItsPowerShellForm) {
  std::vector<std::string> forms;
  for (const CmdExample& c : kCmdExamples) {
    forms.push_back(c.powerShell);
  }
  std::vector<std::string> lines = readmeLines(".\\aes-tutorial.exe");
  for (const std::string& line : readmeLines("$null | ")) {
    lines.push_back(line);
  }
  EXPECT_EQ(lines, forms);
}

class CmdExampleOfTheReadme : public UnderWine, public ::testing::WithParamInterface<CmdExample> {};

// A cmd example of README.txt as a user follows it: the zip extracted in
// Downloads as Explorer does it, into a folder named after the zip, then
// README.txt's line that goes to that folder and the example, in a batch
// file as they stand, run by wine's cmd. cmd hands the program the native
// run's arguments: the text that goes to the file is the native program's
// with CR LF. An example that is no redirection gets
// "> out.txt < NUL" after it, which the file example shows cmd to take.
TEST_P(CmdExampleOfTheReadme, RunsInWinesCmdAsTheNativeProgram) {
  const CmdExample& c = GetParam();
  Options native = tutorial::options();
  native.arguments = c.arguments;
  native.input = Input::DevNull;
  native.output = Output::File;
  Session nativeSession;
  ASSERT_TRUE(nativeSession.start(native));
  ASSERT_EQ(screens::describeStatus(nativeSession.waitExit()), "exit 0");

  const std::vector<std::string> toTheFolder = readmeLines("cd /d ");
  ASSERT_EQ(toTheFolder.size(), 1u) << "README.txt's cd lines for cmd";
  const std::string home = ::testing::TempDir() + "cmd-" + c.name;
  const std::string folder = home + "/Downloads/" + kZipFolder;
  const std::string unpack = "rm -rf '" + home + "' && mkdir -p '" + folder + "' && cd '" + folder +
                             "' && '" CMAKE_COMMAND "' -E tar xf '" WINDOWS_ZIP "'";
  ASSERT_EQ(std::system(unpack.c_str()), 0) << unpack;
  const std::string batch = home + "/example.bat";
  std::ofstream(batch, std::ios::binary)
      << "@echo off\r\nset USERPROFILE=" << windowsPath(home) << "\r\n"
      << toTheFolder[0] << "\r\n"
      << c.line << (c.textFile != nullptr ? "" : " > out.txt < NUL") << "\r\n";

  Options options = UnderWine::options();
  options.arguments = {"cmd", "/c", windowsPath(batch)};
  Session session;
  ASSERT_TRUE(session.start(options));
  EXPECT_EQ(screens::describeStatus(session.waitExit()), "exit 0");
  const std::string text =
      readText(folder + "/" + (c.textFile != nullptr ? c.textFile : "out.txt"));
  std::system(("rm -rf '" + home + "'").c_str());
  EXPECT_EQ(text, crlf(nativeSession.output()));
}

INSTANTIATE_TEST_SUITE_P(Readme, CmdExampleOfTheReadme, ::testing::ValuesIn(kCmdExamples),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
