// Signals at a pause: the five that end the program reset the terminal's
// pen first and end it with that very signal; a signal the program was
// started with ignored stays ignored.
#include <signal.h>

#include <chrono>
#include <ostream>
#include <string>

#include "harness.hpp"
#include "tutorial.hpp"

namespace {

using screens::Options;
using screens::Output;
using screens::RunResult;
using screens::Session;
using tutorial::kPauses;

enum class Delivery {
  Kill,        // kill(2) from outside
  Key,         // a key the terminal turns into the signal
  ReaderGone,  // the reader of the output pipe goes away, then Enter
};

struct FatalCase {
  const char* name;
  int signal;
  int pause;  // the pause at which it arrives
  Delivery delivery;
  const char* key;  // for Delivery::Key
};
void PrintTo(const FatalCase& c, std::ostream* out) {
  *out << c.name;
}

class FatalSignal : public ::testing::TestWithParam<FatalCase> {};

// The screen stays whole on the terminal, the pen that the screen had set is
// reset, and the program dies of the signal.
TEST_P(FatalSignal, ResetsThePenAndEndsWithThatSignal) {
  const FatalCase& c = GetParam();
  Options options = tutorial::options();
  const bool onTerminal = c.delivery != Delivery::ReaderGone;
  if (!onTerminal) {
    options.output = Output::Pipe;
  }
  Session session;
  ASSERT_TRUE(session.start(options));
  ASSERT_TRUE(tutorial::walkTo(session, c.pause));
  ASSERT_FALSE(session.penIsDefault()) << "the screen sets no colour to be reset";
  if (onTerminal) {
    EXPECT_TRUE(tutorial::showsScreen(session.screen(), c.pause));
  }
  switch (c.delivery) {
    case Delivery::Kill:
      session.sendSignal(c.signal);
      break;
    case Delivery::Key:
      session.type(c.key);
      break;
    case Delivery::ReaderGone:
      session.closeOutput();
      session.pressEnter();
      break;
  }
  const int status = session.waitExit();
  EXPECT_EQ(screens::describeStatus(status), std::string("killed by ") + strsignal(c.signal));
  EXPECT_TRUE(session.penIsDefault());
  // A key leaves its echo, ^C or ^\, after the prompt.
  if (c.delivery == Delivery::Kill) {
    EXPECT_TRUE(tutorial::showsScreen(session.screen(), c.pause));
  }
}

// Pause 9 is keysched-04, pause 35 encrypt-07: in light green and in yellow.
INSTANTIATE_TEST_SUITE_P(
    Signals, FatalSignal,
    ::testing::Values(FatalCase{"InterruptOnScreen1", SIGINT, 1, Delivery::Kill, nullptr},
                      FatalCase{"CtrlCOnScreen2", SIGINT, 2, Delivery::Key, "\x03"},
                      FatalCase{"TerminateOnScreen3", SIGTERM, 3, Delivery::Kill, nullptr},
                      FatalCase{"HangUpOnScreen5", SIGHUP, 5, Delivery::Kill, nullptr},
                      FatalCase{"SigintAtPause9", SIGINT, 9, Delivery::Kill, nullptr},
                      FatalCase{"SigtermAtPause9", SIGTERM, 9, Delivery::Kill, nullptr},
                      FatalCase{"SighupAtPause9", SIGHUP, 9, Delivery::Kill, nullptr},
                      FatalCase{"SigquitAtPause9", SIGQUIT, 9, Delivery::Kill, nullptr},
                      FatalCase{"SigintAtPause35", SIGINT, 35, Delivery::Kill, nullptr},
                      FatalCase{"SigtermAtPause35", SIGTERM, 35, Delivery::Kill, nullptr},
                      FatalCase{"SighupAtPause35", SIGHUP, 35, Delivery::Kill, nullptr},
                      FatalCase{"CtrlBackslashAtPause35", SIGQUIT, 35, Delivery::Key, "\x1c"},
                      FatalCase{"SigpipeAtPause35", SIGPIPE, 35, Delivery::Kill, nullptr},
                      FatalCase{"OutputPipeClosedAtPause35", SIGPIPE, 35, Delivery::ReaderGone,
                                nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

// --------------------------------------------------- output held back

struct HeldCase {
  const char* name;
  int signal;
};
void PrintTo(const HeldCase& c, std::ostream* out) {
  *out << c.name;
}

class HeldOutput : public ::testing::TestWithParam<HeldCase> {};

// Ctrl+S holds the terminal's output; the next screen's write blocks. A
// signal that ends the program must end it all the same, at once: no
// handler may wait for a terminal that does not read.
TEST_P(HeldOutput, DoesNotKeepTheSignalFromEndingTheProgram) {
  const HeldCase& c = GetParam();
  Options options = tutorial::options();
  options.timeout = std::chrono::milliseconds(2000);
  Session session;
  ASSERT_TRUE(session.start(options));
  ASSERT_TRUE(tutorial::walkTo(session, 9));
  session.type("\x13");  // Ctrl+S
  session.pressEnter();
  ASSERT_TRUE(session.waitBlockedWriting());
  session.sendSignal(c.signal);
  EXPECT_EQ(screens::describeStatus(session.waitExit()),
            std::string("killed by ") + strsignal(c.signal));
}

INSTANTIATE_TEST_SUITE_P(Signals, HeldOutput,
                         ::testing::Values(HeldCase{"Sigint", SIGINT}, HeldCase{"Sigterm", SIGTERM},
                                           HeldCase{"Sighup", SIGHUP}),
                         [](const auto& info) { return std::string(info.param.name); });

struct IgnoredCase {
  const char* name;
  int signal;
};
void PrintTo(const IgnoredCase& c, std::ostream* out) {
  *out << c.name;
}

class IgnoredSignal : public ::testing::TestWithParam<IgnoredCase> {};

// Started with the signal ignored (as nohup starts a program), the program
// leaves it so: the signal at pause 9 changes nothing, and the run goes on
// to its end.
TEST_P(IgnoredSignal, StaysIgnored) {
  const IgnoredCase& c = GetParam();
  Options options = tutorial::options();
  options.ignoredSignals = {c.signal};
  Session session;
  ASSERT_TRUE(session.start(options));
  ASSERT_TRUE(tutorial::walkTo(session, 9));
  session.sendSignal(c.signal);
  ASSERT_TRUE(session.waitSignalsTaken());
  session.pressEnter();
  const RunResult rest = screens::runToEnd(session);
  EXPECT_EQ(session.pauses(), kPauses);
  EXPECT_TRUE(tutorial::completed(rest.status, rest.transcript, rest.penIsDefault));
}

INSTANTIATE_TEST_SUITE_P(
    Signals, IgnoredSignal,
    ::testing::Values(IgnoredCase{"Sigint", SIGINT}, IgnoredCase{"Sigterm", SIGTERM},
                      IgnoredCase{"Sighup", SIGHUP}, IgnoredCase{"Sigquit", SIGQUIT},
                      IgnoredCase{"Sigpipe", SIGPIPE}, IgnoredCase{"Sigtstp", SIGTSTP},
                      IgnoredCase{"Sigttin", SIGTTIN}, IgnoredCase{"Sigttou", SIGTTOU}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
