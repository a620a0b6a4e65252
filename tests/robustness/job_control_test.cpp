// Job control: stopped at a pause (Ctrl+Z, or SIGTSTP, SIGTTIN, SIGTTOU from
// outside) the program gives the terminal its own colours back; continued,
// it draws its screen again and goes on as if nothing had happened.
#include <signal.h>

#include <ostream>
#include <string>
#include <utility>

#include "harness.hpp"
#include "tutorial.hpp"

namespace {

using screens::Options;
using screens::Output;
using screens::RunResult;
using screens::Session;
using tutorial::kPauses;

// What a shell shows while the program is stopped, and the prompt it leaves
// the cursor at.
const std::string kShellLines = "^Z\r\n[1]+  Stopped                 aes-tutorial\r\n$ fg\r\n";

struct StopCase {
  const char* name;
  int pause;
  int signal;
  const char* key;  // typed instead of a signal sent, when given
  Output output;
  int stops = 1;  // stopped and continued at that pause, one time after the other
};
void PrintTo(const StopCase& c, std::ostream* out) {
  *out << c.name;
}

class Stop : public ::testing::TestWithParam<StopCase> {};

TEST_P(Stop, ResetsThePenAndDrawsTheScreenAgainWhenContinued) {
  const StopCase& c = GetParam();
  Options options = tutorial::options();
  options.output = c.output;
  // Screen 1 is drawn over what was there; drawn again, on a cleared window.
  options.terminalBefore = "$ aes-tutorial\r\n";
  options.asAJob = true;
  Session session;
  ASSERT_TRUE(session.start(options));
  ASSERT_TRUE(tutorial::walkTo(session, c.pause));
  ASSERT_FALSE(session.penIsDefault()) << "the screen sets no colour to be reset";
  const std::pair<int, int> cursor = session.cursor();

  for (int stop = 1; stop <= c.stops; ++stop) {
    SCOPED_TRACE("stop " + std::to_string(stop));
    if (c.key != nullptr) {
      session.type(c.key);
    } else {
      session.sendSignal(c.signal);
    }
    ASSERT_TRUE(session.waitStopped());
    EXPECT_TRUE(session.penIsDefault()) << "the shell would write in the tutorial's colours";
    session.otherProgramWrites(kShellLines);

    ASSERT_TRUE(session.resume());
    if (c.output == Output::Terminal) {
      EXPECT_TRUE(tutorial::showsScreen(session.screen(), c.pause));
      // The window is painted black again, up to its last cell.
      const int black = c.pause == 1 ? screens::kDefaultColour : 0;
      EXPECT_EQ(session.screen().cell(80, 25).background, black);
    }
    EXPECT_EQ(session.cursor(), cursor) << "the cursor is not back at the prompt";
    EXPECT_FALSE(session.penIsDefault()) << "the screen's colour is not back";
  }

  // The same pause, still waiting for its key; then the rest of the run.
  session.pressEnter();
  const RunResult rest = screens::runToEnd(session);
  EXPECT_EQ(session.pauses(), kPauses);
  if (c.output == Output::Pipe) {
    EXPECT_TRUE(tutorial::completed(rest.status, session.output(), rest.penIsDefault));
    EXPECT_EQ(session.output(), tutorial::printedText()) << "the transcript got something twice";
    return;
  }
  // Every screen once, and the stopped one once more at each stop.
  EXPECT_EQ(screens::describeStatus(rest.status), "exit 0");
  EXPECT_TRUE(rest.penIsDefault);
  EXPECT_TRUE(tutorial::showsScreen(session.screen(), kPauses));
  const int prompts = screens::occurrences(rest.transcript, tutorial::kPrompt) +
                      screens::occurrences(rest.transcript, tutorial::kEndPrompt);
  EXPECT_EQ(prompts, kPauses + c.stops);
}

// Pause 9 is a key-schedule screen, 35 and 50 encryption screens, 78 the
// results.
INSTANTIATE_TEST_SUITE_P(
    JobControl, Stop,
    ::testing::Values(StopCase{"CtrlZOnScreen1", 1, SIGTSTP, "\x1a", Output::Terminal},
                      StopCase{"CtrlZAtPause9", 9, SIGTSTP, "\x1a", Output::Terminal},
                      StopCase{"SigtstpAtPause35", 35, SIGTSTP, nullptr, Output::Terminal},
                      StopCase{"SigttinAtPause50", 50, SIGTTIN, nullptr, Output::Terminal},
                      StopCase{"SigttouAtPause78", kPauses, SIGTTOU, nullptr, Output::Terminal},
                      StopCase{"CtrlZWithTheTextInAPipe", 35, SIGTSTP, "\x1a", Output::Pipe},
                      // The handler that took the first stop takes the next.
                      StopCase{"CtrlZThreeTimesAtPause9", 9, SIGTSTP, "\x1a", Output::Terminal, 3}),
    [](const auto& info) { return std::string(info.param.name); });

// A SIGCONT that follows no stop, and a change of window size, draw
// nothing: the next Enter brings the next screen in its single write.
TEST(ContinueWithoutStop, ChangesNothingOnTheScreen) {
  Session session;
  ASSERT_TRUE(session.start(tutorial::options()));
  ASSERT_TRUE(tutorial::walkTo(session, 9));
  const long writes = session.writes();
  const std::string before = session.transcript();
  session.sendSignal(SIGCONT);
  session.resizeWindow(100, 40);
  ASSERT_TRUE(session.waitSignalsTaken());
  EXPECT_EQ(session.writes(), writes);
  session.pressEnter();
  ASSERT_TRUE(session.waitForPause());
  EXPECT_EQ(session.writes(), writes + 1);
  EXPECT_TRUE(tutorial::showsScreen(session.screen(), 10));
  EXPECT_EQ(screens::occurrences(session.transcript().substr(before.size()), "\x1b[2J"), 1);
}

}  // namespace
