// Whole runs on windows of every size, on a terminal that does not know its
// size, on one resized during the run, and on a terminal that cannot move
// the cursor.
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "harness.hpp"
#include "tutorial.hpp"

namespace {

using screens::Input;
using screens::Options;
using screens::RunResult;
using screens::Session;
using tutorial::kPauses;

struct WindowCase {
  const char* name;
  int columns;
  int rows;
  bool reportsSize;    // false: the terminal reports 0 x 0
  int resizedColumns;  // when set, the size the window gives from the first pause on
  int resizedRows;
  bool everyScreenIntact;          // else only intactScreens
  std::vector<int> intactScreens;  // pauses whose screens fit in the window
  bool promptsShown;               // the window can show a whole prompt
  bool noted;                      // the note of a small window comes first
};
void PrintTo(const WindowCase& c, std::ostream* out) {
  *out << c.name;
}

class WindowSize : public ::testing::TestWithParam<WindowCase> {};

// Enter at every pause: the run completes, the cursor never goes outside the
// window read at start-up, every screen shows its prompt, and the screens
// that fit are drawn as on 80 x 25. An unreadable size counts as 80 x 25, and
// the size is read once. A small window's note takes one pause more.
TEST_P(WindowSize, RunCompletesAndScreensThatFitAreIntact) {
  const WindowCase& c = GetParam();
  Options options = tutorial::options();
  options.columns = c.columns;
  options.rows = c.rows;
  options.reportsWindowSize = c.reportsSize;
  Session session;
  ASSERT_TRUE(session.start(options));
  if (c.noted) {
    ASSERT_TRUE(session.waitForPause());
    session.pressEnter();
  }
  ASSERT_TRUE(session.waitForPause());
  RunResult run;
  run.screens.push_back(session.screen());
  if (c.resizedColumns > 0) {
    session.resizeWindow(c.resizedColumns, c.resizedRows);
  }
  session.pressEnter();
  RunResult rest = screens::runToEnd(session);
  run.screens.insert(run.screens.end(), rest.screens.begin(), rest.screens.end());
  ASSERT_EQ(static_cast<int>(run.screens.size()), kPauses);
  EXPECT_EQ(session.pauses(), kPauses + (c.noted ? 1 : 0));
  EXPECT_TRUE(tutorial::completed(rest.status, rest.transcript, rest.penIsDefault));
  EXPECT_EQ(screens::movesOutside(rest.transcript, c.columns, c.rows), "");
  std::vector<int> intact = c.intactScreens;
  for (int pause = 1; c.everyScreenIntact && pause <= kPauses; ++pause) {
    intact.push_back(pause);
  }
  for (const int pause : intact) {
    EXPECT_TRUE(tutorial::showsScreen(run.screens[static_cast<std::size_t>(pause - 1)], pause));
  }
  for (int pause = 1; c.promptsShown && pause <= kPauses; ++pause) {
    // Rows joined without breaks, so a prompt wrapped at the window's edge
    // still reads as one.
    std::string text;
    for (const std::string& row : run.screens[static_cast<std::size_t>(pause - 1)].text()) {
      text += row;
    }
    EXPECT_NE(text.find(pause == kPauses ? tutorial::kEndPrompt : tutorial::kPrompt),
              std::string::npos)
        << "pause " << pause << " shows no prompt:\n"
        << run.screens[static_cast<std::size_t>(pause - 1)].dump();
  }
}

// Screens: 3 is intro-3, 8 keysched-03 (the one that fits in 60 x 20),
// 9 keysched-04, 35 encrypt-07, kPauses the results.
INSTANTIATE_TEST_SUITE_P(
    Windows, WindowSize,
    ::testing::Values(
        WindowCase{"Window80x25", 80, 25, true, 0, 0, false, {3, 9, 35, kPauses}, true, false},
        WindowCase{"Window60x20", 60, 20, true, 0, 0, false, {8}, true, true},
        WindowCase{"Window1x1", 1, 1, true, 0, 0, false, {}, false, true},
        WindowCase{"Window200x60", 200, 60, true, 0, 0, false, {3, 9, 35, kPauses}, true, false},
        WindowCase{"UnknownSizeCountsAs80x25", 80, 25, false, 0, 0, true, {}, true, false},
        WindowCase{"SizeReadOnceAtStartUp", 80, 25, true, 40, 10, true, {}, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

// ------------------------------------------------------------ the note

// A window too small for the screens: the note at its top left on a
// cleared window, the cursor after it, and a pause; after Enter, the run
// of today on a cleared window, 78 pauses more.
TEST(SmallWindow, GetsTheNoteAndAPauseFirst) {
  Options options = tutorial::options();
  options.columns = 60;
  options.rows = 20;
  options.terminalBefore = "$ earlier output\r\n$ aes-tutorial\r\n";
  Session session;
  ASSERT_TRUE(session.start(options));
  ASSERT_TRUE(session.waitForPause());
  std::vector<std::string> note(20, std::string(60, ' '));
  note[0] = "Window 60 x 20: the screens need 80 x 24" + std::string(20, ' ');
  note[1] = "Enlarge it, then press Enter." + std::string(31, ' ');
  EXPECT_EQ(session.screen().text(), note) << session.screen().dump();
  EXPECT_EQ(session.cursor(), std::pair(30, 2));
  EXPECT_EQ(session.pauses(), 1);

  session.pressEnter();
  ASSERT_TRUE(session.waitForPause());
  std::string shown;
  for (const std::string& row : session.screen().text()) {
    shown += row;
  }
  for (const char* gone : {"Window", "Enlarge", "earlier output", "aes-tutorial"}) {
    EXPECT_EQ(shown.find(gone), std::string::npos) << gone << "\n" << session.screen().dump();
  }
  EXPECT_NE(shown.find(tutorial::kPrompt), std::string::npos) << session.screen().dump();
  // The screen scrolls the note away by itself; the erase (ED) shows it is
  // cleared first.
  const std::string& bytes = session.transcript();
  const std::size_t noteEnd = bytes.find(tutorial::kSmallWindowPrompt);
  ASSERT_NE(noteEnd, std::string::npos);
  EXPECT_LT(bytes.find("\x1b[2J", noteEnd), bytes.find("Algorithm AES", noteEnd));
  session.pressEnter();
  const RunResult rest = screens::runToEnd(session);
  EXPECT_EQ(session.pauses(), kPauses + 1);
  EXPECT_EQ(screens::describeStatus(rest.status), "exit 0");
}

// The screens' own size, 80 x 24, gets no note: the first pause is the
// first screen, and the run has its 78 pauses.
TEST(SmallWindow, Window80x24GetsNoNote) {
  Options options = tutorial::options();
  options.columns = 80;
  options.rows = 24;
  Session session;
  ASSERT_TRUE(session.start(options));
  ASSERT_TRUE(session.waitForPause());
  EXPECT_TRUE(tutorial::showsScreen(session.screen(), 1));
  session.pressEnter();
  const RunResult rest = screens::runToEnd(session);
  EXPECT_EQ(session.pauses(), kPauses);
  EXPECT_TRUE(tutorial::completed(rest.status, rest.transcript, rest.penIsDefault));
}

struct UnnotedCase {
  const char* name;
  Input input;
  screens::Output output;
  bool reportsSize;
};
void PrintTo(const UnnotedCase& c, std::ostream* out) {
  *out << c.name;
}

class UnnotedSmallWindow : public ::testing::TestWithParam<UnnotedCase> {};

// A run that nobody follows at the terminal, or on a window whose size is
// unknown, goes straight to the first screen on a window of 60 x 20.
TEST_P(UnnotedSmallWindow, GetsNoNote) {
  const UnnotedCase& c = GetParam();
  Options options = tutorial::options();
  options.columns = 60;
  options.rows = 20;
  options.input = c.input;
  options.inputBytes = std::string(kPauses, '\n');
  options.output = c.output;
  options.reportsWindowSize = c.reportsSize;
  Session session;
  ASSERT_TRUE(session.start(options));
  const RunResult run = screens::runToEnd(session);
  EXPECT_EQ(screens::describeStatus(run.status), "exit 0");
  const std::string shown = run.transcript + session.output();
  EXPECT_EQ(shown.find(tutorial::kSmallWindowPrompt), std::string::npos);
  EXPECT_EQ(shown.find("Window 60 x 20"), std::string::npos);
  if (c.output == screens::Output::File) {
    EXPECT_EQ(session.output(), tutorial::printedText());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Runs, UnnotedSmallWindow,
    ::testing::Values(UnnotedCase{"InputFromAPipe", Input::Bytes, screens::Output::Terminal, true},
                      UnnotedCase{"OutputToAFile", Input::Terminal, screens::Output::File, true},
                      UnnotedCase{"SizeUnknown", Input::Terminal, screens::Output::Terminal,
                                  false}),
    [](const auto& info) { return std::string(info.param.name); });

// A terminal that cannot move the cursor gets plain text; Enter at every
// pause still goes through all the screens.
TEST(DumbTerminal, GetsPlainTextAndEveryPause) {
  Options options = tutorial::options();
  options.term = "dumb";
  Session session;
  ASSERT_TRUE(session.start(options));
  const RunResult run = screens::runToEnd(session);
  EXPECT_EQ(static_cast<int>(run.screens.size()), kPauses);
  EXPECT_TRUE(tutorial::completed(run.status, run.transcript, run.penIsDefault));
  EXPECT_EQ(run.transcript.find('\x1b'), std::string::npos);
  // The terminal echoes each Enter as a line end after its prompt.
  std::string expected = tutorial::printedText();
  for (const std::string& prompt : {tutorial::kPrompt, tutorial::kEndPrompt}) {
    for (std::size_t at = expected.find(prompt); at != std::string::npos;
         at = expected.find(prompt, at)) {
      at += prompt.size();
      expected.insert(at, "\n");
    }
  }
  EXPECT_EQ(screens::printedText(run.transcript), expected);
}

}  // namespace

// With its input at its end nothing echoes a line end after the end prompt:
// the program writes one itself, in the plain text, so that the shell's
// prompt gets a line of its own.
TEST(DumbTerminal, EndsTheLastLineWhenInputHasEnded) {
  Options options = tutorial::options();
  options.term = "dumb";
  options.input = Input::DevNull;
  Session session;
  ASSERT_TRUE(session.start(options));
  EXPECT_EQ(screens::describeStatus(session.waitExit()), "exit 0");
  EXPECT_EQ(screens::printedText(session.transcript()), tutorial::printedText() + "\n");
  EXPECT_EQ(session.cursor(), std::pair(1, 25));
}
