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
};
void PrintTo(const WindowCase& c, std::ostream* out) {
  *out << c.name;
}

class WindowSize : public ::testing::TestWithParam<WindowCase> {};

// Enter at every pause: the run completes, the cursor never goes outside the
// window read at start-up, every screen shows its prompt, and the screens
// that fit are drawn as on 80 x 25. An unreadable size counts as 80 x 25, and
// the size is read once.
TEST_P(WindowSize, RunCompletesAndScreensThatFitAreIntact) {
  const WindowCase& c = GetParam();
  Options options = tutorial::options();
  options.columns = c.columns;
  options.rows = c.rows;
  options.reportsWindowSize = c.reportsSize;
  Session session;
  ASSERT_TRUE(session.start(options));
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
        WindowCase{"Window80x25", 80, 25, true, 0, 0, false, {3, 9, 35, kPauses}, true},
        WindowCase{"Window60x20", 60, 20, true, 0, 0, false, {8}, true},
        WindowCase{"Window1x1", 1, 1, true, 0, 0, false, {}, false},
        WindowCase{"Window200x60", 200, 60, true, 0, 0, false, {3, 9, 35, kPauses}, true},
        WindowCase{"UnknownSizeCountsAs80x25", 80, 25, false, 0, 0, true, {}, true},
        WindowCase{"SizeReadOnceAtStartUp", 80, 25, true, 40, 10, true, {}, true}),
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
