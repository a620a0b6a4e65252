// The harness itself: a pause is a prompt on the screen and a program
// waiting for input, whatever call it waits in. Stand-in programs with three
// screens wait in each of them, or sleep where they do not wait for input.
#include <gtest/gtest-spi.h>

#include <chrono>
#include <ostream>
#include <string>

#include "harness.hpp"
#include "tutorial.hpp"

namespace {

using screens::Session;

constexpr int kScreens = 3;

struct StandIn {
  const char* name;
  const char* program;
};
void PrintTo(const StandIn& s, std::ostream* out) {
  *out << s.name;
}

const StandIn kStandIns[] = {
    {"WaitsInRead", STAND_IN_DIR "/stand_in_waits_in_read"},
    {"WaitsInPoll", STAND_IN_DIR "/stand_in_waits_in_poll"},
    {"WaitsInSelect", STAND_IN_DIR "/stand_in_waits_in_select"},
    {"WaitsInPselect", STAND_IN_DIR "/stand_in_waits_in_pselect"},
    // Asleep after its prompt with a line already there is no pause.
    {"SleepsBeforeItReads", STAND_IN_DIR "/stand_in_sleeps_first"},
    // Asleep with a screen drawn up to its prompt is no pause either.
    {"DrawsInPieces", STAND_IN_DIR "/stand_in_draws_in_pieces"},
};

screens::Options standInOptions(const StandIn& s) {
  screens::Options options(s.program);
  options.prompts = {"Press Enter....", "Press Enter to End"};
  return options;
}

std::string title(int screen) {
  return "Screen " + std::to_string(screen) + " of " + std::to_string(kScreens);
}

class StandInScreens : public ::testing::TestWithParam<StandIn> {};

// Each screen is one pause, seen whole, and the run ends after the last.
TEST_P(StandInScreens, EveryScreenIsOnePause) {
  Session session;
  ASSERT_TRUE(session.start(standInOptions(GetParam())));
  const screens::RunResult run = screens::runToEnd(session);
  ASSERT_EQ(static_cast<int>(run.screens.size()), kScreens);
  for (int n = 1; n <= kScreens; ++n) {
    const screens::Screen& screen = run.screens[static_cast<std::size_t>(n - 1)];
    EXPECT_EQ(screen.textAt(1, 1, 13), title(n)) << screen.dump();
    EXPECT_EQ(screen.textAt(1, 3, 18), n < kScreens ? "Press Enter....   " : "Press Enter to End");
  }
  EXPECT_EQ(session.pauses(), kScreens);
  EXPECT_EQ(screens::describeStatus(run.status), "exit 0");
}

// Two lines typed at the first pause answer it and the second screen: the
// second screen passes without a wait, and the next pause is the third.
TEST_P(StandInScreens, LinesTypedAheadPassScreensWithoutAPause) {
  Session session;
  ASSERT_TRUE(session.start(standInOptions(GetParam())));
  ASSERT_TRUE(session.waitForPause());
  session.type("\r\r");
  ASSERT_TRUE(session.waitForPause());
  EXPECT_EQ(session.screen().textAt(1, 1, 13), title(kScreens)) << session.screen().dump();
  EXPECT_EQ(session.screen().textAt(1, 3, 18), "Press Enter to End") << session.screen().dump();
  EXPECT_EQ(session.pauses(), 2);
  session.pressEnter();
  EXPECT_FALSE(session.waitForPause());
  EXPECT_EQ(screens::describeStatus(session.waitExit()), "exit 0");
}

INSTANTIATE_TEST_SUITE_P(Waits, StandInScreens, ::testing::ValuesIn(kStandIns),
                         [](const auto& info) { return std::string(info.param.name); });

// Prompts that are no pause: the wait for one runs out of time, and the
// pauses stay those seen.
void expectNoPause(Session& session, int pauses) {
  EXPECT_NONFATAL_FAILURE(EXPECT_FALSE(session.waitForPause()), "timed out");
  EXPECT_EQ(session.pauses(), pauses);
}

// Waits are short here: each of these tests ends on one that runs out.
screens::Options quickOptions() {
  screens::Options options = tutorial::options();
  options.timeout = std::chrono::milliseconds(2000);
  return options;
}

// With the text in a file, a screen's prompt is in the file before its
// control sequences reach the terminal. While Ctrl+S holds the terminal's
// output, the program sits in that write.
TEST(PromptWithoutAPause, ScreenHeldByCtrlS) {
  screens::Options options = quickOptions();
  options.output = screens::Output::File;
  Session session;
  ASSERT_TRUE(session.start(options));
  ASSERT_TRUE(tutorial::walkTo(session, 9));
  session.type("\x13");  // Ctrl+S
  session.pressEnter();
  ASSERT_TRUE(session.waitBlockedWriting());
  ASSERT_EQ(screens::occurrences(session.output(), tutorial::kPrompt), 10);
  expectNoPause(session, 9);
}

// Continued after Ctrl+Z, the program draws its screen again, prompt and
// all: still the same pause, waiting for the same key.
TEST(PromptWithoutAPause, ScreenDrawnAgainAfterAStop) {
  screens::Options options = quickOptions();
  options.asAJob = true;
  Session session;
  ASSERT_TRUE(session.start(options));
  ASSERT_TRUE(tutorial::walkTo(session, 9));
  session.type("\x1a");  // Ctrl+Z
  ASSERT_TRUE(session.waitStopped());
  ASSERT_TRUE(session.resume());
  ASSERT_EQ(screens::occurrences(session.transcript(), tutorial::kPrompt), 10);
  expectNoPause(session, 9);
}

}  // namespace
