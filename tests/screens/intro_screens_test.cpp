// The introduction and results screens of aes-tutorial, and how a whole run
// meets its terminal: keys typed ahead, redirected input and output, window
// size, colours, and the terminal's state after the program ends.
//
// Navigation holds however many stages run in between: the first five pauses
// are the introduction, the last pause is the results screen.
#include <signal.h>
#include <sys/wait.h>

#include <cstring>
#include <ostream>
#include <regex>
#include <string>
#include <vector>

#include "harness.hpp"

namespace {

using screens::Input;
using screens::Options;
using screens::Output;
using screens::RunResult;
using screens::Screen;
using screens::Session;

constexpr int kIntroScreens = 5;
constexpr int kKeySchedScreens = 23;
constexpr int kEncryptScreens = 49;
constexpr int kLastPause = 0;  // stands for the results screen in the tables

const char* const kPrompt = "Press Enter....";
const char* const kEndPrompt = "Press Enter to End";
// The example's plaintext, and its ciphertext under the same bytes as key:
// FIPS-197, Appendix C.1 (AES-128).
const char* const kPlainLine = "00 01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F ";
const char* const kCipherLine = "0A 94 0B B5 41 6E F0 45 F1 C3 94 58 C6 53 EA 5A ";

// Palette indices as libvterm numbers them (SGR 90-97 are 8-15).
constexpr int kBrightGreen = 10;
constexpr int kBrightYellow = 11;
constexpr int kBrightWhite = 15;

Options tutorial() {
  return Options(AES_TUTORIAL_BINARY);
}

std::string describeStatus(int status) {
  if (WIFEXITED(status)) {
    return "exit " + std::to_string(WEXITSTATUS(status));
  }
  if (WIFSIGNALED(status)) {
    return std::string("killed by ") + strsignal(WTERMSIG(status));
  }
  return "wait status " + std::to_string(status);
}

// The pauses of a run that answers every pause with Enter.
int pausesOfAPlainRun() {
  static const int pauses = [] {
    Session session;
    session.start(tutorial());
    return static_cast<int>(screens::runToEnd(session).screens.size());
  }();
  return pauses;
}

bool allStagesRun(int pauses) {
  return pauses == kIntroScreens + kKeySchedScreens + kEncryptScreens + 1;
}

// ------------------------------------------------ the screens, text by text

struct Text {
  int x;
  int y;
  std::string text;
};

struct ScreenCase {
  const char* golden;
  int pause;  // 1 ... 5, or kLastPause
  std::vector<Text> texts;
};

// The 16 cells of a block in byte order: byte n is B[j,i] with row
// j = n mod 4 and column i = n div 4.
std::string byteOrderLine() {
  std::string line;
  for (int n = 0; n < 16; ++n) {
    line += "B[" + std::to_string(n % 4) + std::to_string(n / 4) + "]";
  }
  return line;
}

// Texts at the positions the screens put them: their cursor moves, and the
// rows their line breaks lead to.
const std::vector<ScreenCase>& screenCases() {
  static const std::vector<ScreenCase> cases = {
      {"intro-1",
       1,
       {{28, 2, "Algorithm AES(Rijndael)"},
        {1, 7, "  The Rijndael Algorithm is a block cipher that  encrypt blocks of 128,"},
        {1, 12, "  called: "},
        {1, 17, "                                                AddRoundKey"},
        {1, 21, " All are shown in the following diagram: "},
        {60, 24, kPrompt}}},
      {"intro-2",
       2,
       {{22, 2, "Algorithm AES(Rijndael)"},
        {1, 5, "                         | Plain  Text | "},
        {1, 13, "                   |  ByteSub, ShiftRow      |     r-1  rounds "},
        {1, 23, "                        | Cipher Text |"},
        {60, 24, kPrompt}}},
      {"intro-3",
       3,
       {{2, 2, "   The transformations are applied to an array B in matrix form"},
        {1, 3, "   B[ji], that is mapped in the following form:"},
        {1, 6, byteOrderLine()},
        {1, 11, "     B[00] B[01] B[02] B[03] "},
        {1, 14, "     B[30] B[31] B[32] B[33] "},
        {1, 18, " In the 256b case, we have to add 4 columns more"},
        {60, 24, kPrompt}}},
      {"intro-4",
       4,
       {{1, 4, "  In   B[ji]  j is the row and i the column."},
        {1, 11, "  The lenght of the array  W  depend on the block and key length, "},
        {1, 17, "  In the another cases, there are 12 rounds "},
        {60, 24, kPrompt}}},
      {"intro-5",
       5,
       {{2, 2, "  In this tutorial we will learn step by step how Rijndael works ,"},
        {1, 11, "  B  =  000102030405060708090A0B0C0D0E0F, in hexadecimal,"},
        {1, 15, "  K  =  000102030405060708090A0B0C0D0E0F. "},
        {1, 19, "   http://csrc.nist.gov/CryptoToolkit/aes/rijndael/ "},
        {1, 22, "  The results are very easy to check in a few steps."},
        {60, 24, kPrompt}}},
      {"results",
       kLastPause,
       {{1, 4, "    Cipher Text  "},
        {1, 7, "  The decipher procces applies the inverse transformations."},
        {1, 11, std::string(" Decipher Text  ") + kPlainLine},
        {1, 17, "  Any comment send to "},
        {50, 24, kEndPrompt}}},
  };
  return cases;
}

void expectTexts(const Screen& screen, const ScreenCase& c) {
  for (const Text& t : c.texts) {
    EXPECT_EQ(screen.textAt(t.x, t.y, static_cast<int>(t.text.size())), t.text)
        << "screen " << c.golden << ", column " << t.x << ", row " << t.y << "; it shows:\n"
        << screen.dump();
  }
}

// The ciphertext line holds the block as the run leaves it: enciphered once
// the encryption is part of the run, the plaintext itself before.
void expectCipherLine(const Screen& screen, int pauses) {
  const std::string bytes = screen.textAt(18, 4, 48);
  EXPECT_EQ(bytes, allStagesRun(pauses) ? kCipherLine : kPlainLine) << screen.dump();
  EXPECT_EQ(screen.textAt(66, 4, 15), std::string(15, ' '));
}

const Screen& screenAt(const RunResult& run, int pause) {
  return pause == kLastPause ? run.screens.back()
                             : run.screens[static_cast<std::size_t>(pause - 1)];
}

// ------------------------------------------------ whole runs with goldens

struct RunCase {
  const char* name;
  std::vector<std::string> arguments;
  Input input;
  std::string keys;  // the answer to every pause
};
void PrintTo(const RunCase& c, std::ostream* out) {
  *out << c.name;
}

class TutorialRun : public ::testing::TestWithParam<RunCase> {};

TEST_P(TutorialRun, ShowsEveryScreen) {
  Options options = tutorial();
  options.arguments = GetParam().arguments;
  options.input = GetParam().input;
  Session session;
  ASSERT_TRUE(session.start(options));
  const RunResult run = screens::runToEnd(session, GetParam().keys);

  EXPECT_EQ(describeStatus(run.status), "exit 0");
  ASSERT_GT(run.screens.size(), static_cast<std::size_t>(kIntroScreens));
  for (const ScreenCase& c : screenCases()) {
    const Screen& screen = screenAt(run, c.pause);
    EXPECT_TRUE(screens::matchesGolden(screen, GOLDEN_DIR, c.golden));
    expectTexts(screen, c);
  }
  expectCipherLine(run.screens.back(), static_cast<int>(run.screens.size()));
  for (std::size_t i = 0; i + 1 < run.screens.size(); ++i) {
    EXPECT_EQ(run.screens[i].textAt(60, 24, 15), kPrompt) << "pause " << i + 1;
  }
  EXPECT_EQ(session.pen(), "default");
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, TutorialRun,
    ::testing::Values(RunCase{"EnterOnTheTerminal", {}, Input::Terminal, "\r"},
                      RunCase{"ArgumentsIgnored",
                              {"--help", "-k", "000102030405060708090A0B0C0D0E0F", "two words"},
                              Input::Terminal,
                              "\r"},
                      RunCase{"CrLfLinesFromAPipe", {}, Input::Pipe, "\r\n"},
                      RunCase{"LfLinesFromAPipe", {}, Input::Pipe, "\n"}),
    [](const ::testing::TestParamInfo<RunCase>& info) { return info.param.name; });

// "ab" and Enter answer the pause of screen 1 and those of screens 2 and 3.
TEST(TypeAhead, TwoLettersAndEnterAnswerThreePauses) {
  Session session;
  ASSERT_TRUE(session.start(tutorial()));
  ASSERT_TRUE(session.waitForPause());
  session.type("ab\r");
  ASSERT_TRUE(session.waitForPause());
  EXPECT_TRUE(screens::matchesGolden(session.screen(), GOLDEN_DIR, "intro-4"));
  session.pressEnter();
  const RunResult rest = screens::runToEnd(session);
  EXPECT_EQ(describeStatus(rest.status), "exit 0");
  EXPECT_EQ(session.pauses(), pausesOfAPlainRun() - 2);
}

// Screen 1 clears nothing: what the terminal showed stays where it writes
// nothing.
TEST(FirstScreen, DrawsOverWhatTheTerminalShowed) {
  Options options = tutorial();
  options.terminalBefore = "$ earlier output\r\n\x1b[10;75Hxyzzy";
  Session session;
  ASSERT_TRUE(session.start(options));
  ASSERT_TRUE(session.waitForPause());
  const Screen screen = session.screen();
  EXPECT_EQ(screen.textAt(1, 1, 16), "$ earlier output") << screen.dump();
  EXPECT_EQ(screen.textAt(75, 10, 5), "xyzzy") << screen.dump();
  EXPECT_EQ(screen.textAt(28, 2, 23), "Algorithm AES(Rijndael)");
}

// ------------------------------------------------ input without a keyboard

struct NoKeyboardCase {
  const char* name;
  Input input;
  Output output;
};
void PrintTo(const NoKeyboardCase& c, std::ostream* out) {
  *out << c.name;
}

class NoKeyboard : public ::testing::TestWithParam<NoKeyboardCase> {};

// At end of input, or with no input at all, every pause returns at once and
// the run goes to its end.
TEST_P(NoKeyboard, RunsToTheEndWithoutPausing) {
  Options options = tutorial();
  options.input = GetParam().input;
  options.output = GetParam().output;
  Session session;
  ASSERT_TRUE(session.start(options));
  EXPECT_FALSE(session.waitForPause());
  EXPECT_EQ(describeStatus(session.waitExit()), "exit 0");
  if (GetParam().output == Output::Terminal) {
    EXPECT_TRUE(screens::matchesGolden(session.screen(), GOLDEN_DIR, "results"));
  } else {
    const std::string text = session.outputFile();
    const std::string end = kEndPrompt;
    EXPECT_TRUE(text.size() >= end.size() &&
                text.compare(text.size() - end.size(), end.size(), end) == 0)
        << text;
  }
  EXPECT_EQ(session.pen(), "default");
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, NoKeyboard,
    ::testing::Values(NoKeyboardCase{"DevNull", Input::DevNull, Output::Terminal},
                      NoKeyboardCase{"EmptyPipe", Input::Bytes, Output::Terminal},
                      NoKeyboardCase{"Closed", Input::Closed, Output::Terminal},
                      // Descriptor 0 is free here while the program looks for a
                      // terminal to draw on; it must still find no input.
                      NoKeyboardCase{"ClosedWithOutputToAFile", Input::Closed, Output::File}),
    [](const ::testing::TestParamInfo<NoKeyboardCase>& info) { return info.param.name; });

// ------------------------------------------------ terminals and windows

struct TerminalCase {
  const char* name;
  int columns;
  int rows;
  const char* term;
  bool controlSequences;
};
void PrintTo(const TerminalCase& c, std::ostream* out) {
  *out << c.name;
}

class Terminals : public ::testing::TestWithParam<TerminalCase> {};

// The run completes on any window, never addressing a cell outside it; a
// terminal that cannot move the cursor gets plain text.
TEST_P(Terminals, RunCompletesWithinTheWindow) {
  const TerminalCase& c = GetParam();
  Options options = tutorial();
  options.columns = c.columns;
  options.rows = c.rows;
  options.term = c.term;
  Session session;
  ASSERT_TRUE(session.start(options));
  const RunResult run = screens::runToEnd(session);
  EXPECT_EQ(describeStatus(run.status), "exit 0");
  EXPECT_EQ(static_cast<int>(run.screens.size()), pausesOfAPlainRun());
  for (std::size_t i = 0; i < run.screens.size(); ++i) {
    const bool last = i + 1 == run.screens.size();
    // Rows joined without breaks, so a prompt wrapped at the window's edge
    // still reads as one.
    std::string text;
    for (const std::string& row : run.screens[i].text()) {
      text += row;
    }
    EXPECT_NE(text.find(last ? kEndPrompt : kPrompt), std::string::npos)
        << "pause " << i + 1 << " shows no prompt:\n"
        << run.screens[i].dump();
  }

  const std::string& transcript = session.transcript();
  EXPECT_EQ(transcript.find('\x1b') != std::string::npos, c.controlSequences);
  static const std::regex cursorMove("\x1b\\[([0-9]*);([0-9]*)[Hf]");
  for (std::sregex_iterator m(transcript.begin(), transcript.end(), cursorMove), end; m != end;
       ++m) {
    const int row = (*m)[1].length() > 0 ? std::stoi((*m)[1]) : 1;
    const int column = (*m)[2].length() > 0 ? std::stoi((*m)[2]) : 1;
    EXPECT_TRUE(row >= 1 && row <= c.rows && column >= 1 && column <= c.columns)
        << "cursor moved to column " << column << ", row " << row;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Windows, Terminals,
    ::testing::Values(TerminalCase{"Xterm80x25", 80, 25, "xterm-256color", true},
                      TerminalCase{"Xterm60x20", 60, 20, "xterm-256color", true},
                      TerminalCase{"Dumb80x25", 80, 25, "dumb", false}),
    [](const ::testing::TestParamInfo<TerminalCase>& info) { return info.param.name; });

// ------------------------------------------------ standard output to a file

// Rows of the screens that are printed in one piece, trimmed, in order.
std::vector<std::string> printedRows(const std::vector<Screen>& screens) {
  std::vector<std::string> rows;
  for (const Screen& screen : screens) {
    for (std::string row : screen.text()) {
      row.erase(row.find_last_not_of(' ') + 1);
      row.erase(0, row.find_first_not_of(' '));
      if (!row.empty()) {
        rows.push_back(row);
      }
    }
  }
  return rows;
}

// With standard output redirected the file gets the printed text alone, in
// order, and the terminal none of it; the pauses stay on the terminal.
TEST(OutputToAFile, HoldsThePrintedTextInOrder) {
  Session onScreen;
  ASSERT_TRUE(onScreen.start(tutorial()));
  const RunResult shown = screens::runToEnd(onScreen);

  Options options = tutorial();
  options.output = Output::File;
  Session typed;
  ASSERT_TRUE(typed.start(options));
  const RunResult run = screens::runToEnd(typed);
  EXPECT_EQ(describeStatus(run.status), "exit 0");
  EXPECT_EQ(run.screens.size(), shown.screens.size());
  for (const Screen& screen : run.screens) {
    EXPECT_EQ(printedRows({screen}), std::vector<std::string>{}) << screen.dump();
  }

  const std::string text = typed.outputFile();
  for (std::size_t i = 0; i < text.size(); ++i) {
    ASSERT_TRUE(text[i] == '\n' || (text[i] >= ' ' && text[i] <= '~'))
        << "byte " << static_cast<int>(static_cast<unsigned char>(text[i])) << " at offset " << i;
  }
  // The introduction and the results print each row in one piece; the
  // stages in between draw theirs in parts.
  std::vector<Screen> whole(shown.screens.begin(), shown.screens.begin() + kIntroScreens);
  whole.push_back(shown.screens.back());
  std::size_t at = 0;
  for (const std::string& row : printedRows(whole)) {
    const std::size_t found = text.find(row, at);
    ASSERT_NE(found, std::string::npos) << "\"" << row << "\" missing after offset " << at;
    at = found + row.size();
  }
  EXPECT_EQ(at, text.size()) << "the end prompt is not the last text";

  Options transcript = tutorial();
  transcript.input = Input::DevNull;
  transcript.output = Output::File;
  Session unattended;
  ASSERT_TRUE(unattended.start(transcript));
  EXPECT_EQ(describeStatus(unattended.waitExit()), "exit 0");
  EXPECT_EQ(unattended.outputFile(), text);
}

// ------------------------------------------------ colours

// The colour of the printed text of each pause: the title of screen 1 in the
// terminal's own colour, then bright yellow; bright white from screen 3 on
// and for the results; bright green for the key schedule and bright yellow
// for the encryption, when they are part of the run.
int phaseColour(int pause, int pauses) {
  if (pause <= 2) {
    return kBrightYellow;
  }
  if (pause <= kIntroScreens || pause == pauses) {
    return kBrightWhite;
  }
  return pause <= kIntroScreens + kKeySchedScreens ? kBrightGreen : kBrightYellow;
}

TEST(Colours, FollowThePhasesOfTheRun) {
  Session session;
  ASSERT_TRUE(session.start(tutorial()));
  const RunResult run = screens::runToEnd(session);
  const int pauses = static_cast<int>(run.screens.size());
  ASSERT_TRUE(pauses == kIntroScreens + 1 || pauses == kIntroScreens + kKeySchedScreens + 1 ||
              allStagesRun(pauses))
      << pauses << " pauses";
  for (int pause = 1; pause <= pauses; ++pause) {
    const Screen& screen = run.screens[static_cast<std::size_t>(pause - 1)];
    int wrong = 0;
    for (int y = 1; y <= screen.rows() && wrong == 0; ++y) {
      for (int x = 1; x <= screen.columns() && wrong == 0; ++x) {
        const screens::Cell& cell = screen.cell(x, y);
        const bool title = pause == 1 && y == 2;
        const int expected = title ? screens::kDefaultColour : phaseColour(pause, pauses);
        if (cell.text != " " && cell.foreground != expected) {
          ++wrong;
          ADD_FAILURE() << "pause " << pause << ": \"" << cell.text << "\" at column " << x
                        << ", row " << y << " has colour " << cell.foreground << ", not "
                        << expected << "\n"
                        << screen.dump();
        }
      }
    }
  }
}

// ------------------------------------------------ the terminal left behind

struct InterruptCase {
  const char* name;
  int pause;
  int signal;
  const char* key;  // typed instead of sending the signal, when set
};
void PrintTo(const InterruptCase& c, std::ostream* out) {
  *out << c.name;
}

class Interrupted : public ::testing::TestWithParam<InterruptCase> {};

// A signal at a pause ends the run with that signal and leaves the terminal's
// colours as they were before the program started.
TEST_P(Interrupted, LeavesTheTerminalPenAtItsDefaults) {
  const InterruptCase& c = GetParam();
  Session session;
  ASSERT_TRUE(session.start(tutorial()));
  for (int pause = 1; pause < c.pause; ++pause) {
    ASSERT_TRUE(session.waitForPause());
    session.pressEnter();
  }
  ASSERT_TRUE(session.waitForPause());
  ASSERT_NE(session.pen(), "default") << "the screen sets no colour to be reset";
  if (c.key != nullptr) {
    session.type(c.key);
  } else {
    session.sendSignal(c.signal);
  }
  const int status = session.waitExit();
  EXPECT_EQ(describeStatus(status), std::string("killed by ") + strsignal(c.signal));
  EXPECT_EQ(session.pen(), "default");
}

INSTANTIATE_TEST_SUITE_P(Signals, Interrupted,
                         ::testing::Values(InterruptCase{"InterruptOnScreen1", 1, SIGINT, nullptr},
                                           InterruptCase{"CtrlCOnScreen2", 2, SIGINT, "\x03"},
                                           InterruptCase{"TerminateOnScreen3", 3, SIGTERM, nullptr},
                                           InterruptCase{"HangUpOnScreen5", 5, SIGHUP, nullptr}),
                         [](const ::testing::TestParamInfo<InterruptCase>& info) {
                           return info.param.name;
                         });

}  // namespace
