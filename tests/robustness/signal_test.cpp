// Signals at a pause: every signal that ends the program resets the
// terminal's pen first and ends it with that very signal; a signal the
// program was started with ignored stays ignored. A terminal that hangs up
// ends it quietly.
#include <fcntl.h>
#include <signal.h>

#include <chrono>
#include <ostream>
#include <string>

#include "harness.hpp"
#include "tutorial.hpp"

namespace {

using screens::Input;
using screens::Options;
using screens::Output;
using screens::RunResult;
using screens::Session;
using tutorial::kPauses;

// The text of a whole run up to the end of the prompt of that pause: what
// a file holds of it once the pause has been written.
std::string textThrough(int pause) {
  const std::string& text = tutorial::printedText();
  std::size_t end = 0;
  for (int n = 0; n < pause; ++n) {
    end = text.find(tutorial::kPrompt, end) + tutorial::kPrompt.size();
  }
  return text.substr(0, end);
}

enum class Delivery {
  Kill,        // kill(2) from outside
  Key,         // a key the terminal turns into the signal
  ReaderGone,  // the reader of the output pipe goes away, then Enter
  // The text goes to a file that the screen at the pause has filled up to
  // its size limit; Enter writes the next screen's text beyond it.
  FileSizeLimit,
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
  const bool onTerminal =
      c.delivery != Delivery::ReaderGone && c.delivery != Delivery::FileSizeLimit;
  if (c.delivery == Delivery::ReaderGone) {
    options.output = Output::Pipe;
  }
  if (c.delivery == Delivery::FileSizeLimit) {
    options.output = Output::File;
    options.fileSizeLimit = static_cast<long>(textThrough(c.pause).size());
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
    case Delivery::FileSizeLimit:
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
  if (c.delivery == Delivery::FileSizeLimit) {
    EXPECT_EQ(session.output(), textThrough(c.pause));
  }
}

// Pause 9 is keysched-04, pause 35 encrypt-07: in light green and in yellow.
INSTANTIATE_TEST_SUITE_P(
    Signals, FatalSignal,
    ::testing::Values(
        FatalCase{"InterruptOnScreen1", SIGINT, 1, Delivery::Kill, nullptr},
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
        FatalCase{"OutputPipeClosedAtPause35", SIGPIPE, 35, Delivery::ReaderGone, nullptr},
        FatalCase{"SigalrmAtPause35", SIGALRM, 35, Delivery::Kill, nullptr},
        FatalCase{"Sigusr1AtPause35", SIGUSR1, 35, Delivery::Kill, nullptr},
        FatalCase{"Sigusr2AtPause35", SIGUSR2, 35, Delivery::Kill, nullptr},
        FatalCase{"SigvtalrmAtPause35", SIGVTALRM, 35, Delivery::Kill, nullptr},
        FatalCase{"SigprofAtPause35", SIGPROF, 35, Delivery::Kill, nullptr},
        FatalCase{"SigxcpuAtPause35", SIGXCPU, 35, Delivery::Kill, nullptr},
        FatalCase{"SigxfszAtPause35", SIGXFSZ, 35, Delivery::Kill, nullptr},
        FatalCase{"FileSizeLimitAfterPause35", SIGXFSZ, 35, Delivery::FileSizeLimit, nullptr},
        // The faults, sent from outside.
        FatalCase{"SigabrtAtPause35", SIGABRT, 35, Delivery::Kill, nullptr},
        FatalCase{"SigbusAtPause35", SIGBUS, 35, Delivery::Kill, nullptr},
        FatalCase{"SigfpeAtPause35", SIGFPE, 35, Delivery::Kill, nullptr},
        FatalCase{"SigillAtPause35", SIGILL, 35, Delivery::Kill, nullptr},
        FatalCase{"SigsegvAtPause35", SIGSEGV, 35, Delivery::Kill, nullptr},
        FatalCase{"SigsysAtPause35", SIGSYS, 35, Delivery::Kill, nullptr},
        FatalCase{"SigtrapAtPause35", SIGTRAP, 35, Delivery::Kill, nullptr}),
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
// handler may wait for a terminal that does not read. Nor may it leave the
// terminal, which the shell shares, non-blocking: the shell's next read
// would fail.
TEST_P(HeldOutput, DoesNotKeepTheSignalFromEndingTheProgram) {
  const HeldCase& c = GetParam();
  Options options = tutorial::options();
  options.timeout = std::chrono::milliseconds(2000);
  Session session;
  ASSERT_TRUE(session.start(options));
  ASSERT_TRUE(tutorial::walkTo(session, 9));
  const int flags = session.terminalStatusFlags();
  EXPECT_EQ(flags & O_NONBLOCK, 0);
  session.type("\x13");  // Ctrl+S
  session.pressEnter();
  ASSERT_TRUE(session.waitBlockedWriting());
  session.sendSignal(c.signal);
  EXPECT_EQ(screens::describeStatus(session.waitExit()),
            std::string("killed by ") + strsignal(c.signal));
  EXPECT_EQ(session.terminalStatusFlags(), flags);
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

// ------------------------------------------------------------ hang-ups

enum class HangUpAt {
  Pause,         // while the program waits for Enter
  BlockedWrite,  // while Ctrl+S holds the screen after it
};

enum class HangUpSignal {
  Default,         // the kernel sends SIGHUP to the program, which leads its session
  IgnoredAtStart,  // as under nohup
  // The program runs as a job of a shell that does not forward the hang-up;
  // SIGHUP comes from outside once the program has met the hung-up terminal
  // and gone on to the next pause, its input a pipe.
  AfterTheEio,
};

struct HangUpCase {
  const char* name;
  HangUpAt at;
  HangUpSignal sighup;
  Output output;
};
void PrintTo(const HangUpCase& c, std::ostream* out) {
  *out << c.name;
}

class HangUp : public ::testing::TestWithParam<HangUpCase> {};

// A terminal that hangs up is no failure to report: the program ends by
// SIGHUP, or, with SIGHUP ignored, runs to its end on the input the hang-up
// ended, with status 0; never a word on standard error. A file keeps the
// text written before.
TEST_P(HangUp, EndsTheProgramQuietly) {
  const HangUpCase& c = GetParam();
  constexpr int kPause = 9;
  Options options = tutorial::options();
  options.output = c.output;
  if (c.sighup == HangUpSignal::IgnoredAtStart) {
    options.ignoredSignals = {SIGHUP};
  }
  const bool after = c.sighup == HangUpSignal::AfterTheEio;
  if (after) {
    options.asAJob = true;
    options.input = Input::Pipe;
  }
  Session session;
  ASSERT_TRUE(session.start(options));
  ASSERT_TRUE(tutorial::walkTo(session, kPause));
  int lastPrompt = kPause;  // the last prompt written
  if (c.at == HangUpAt::BlockedWrite) {
    session.holdOutput();
    session.pressEnter();
    ASSERT_TRUE(session.waitBlockedWriting());
    lastPrompt = kPause + 1;  // its text was written before the screen
  }
  session.hangUp();
  if (after) {
    if (c.at == HangUpAt::Pause) {
      session.pressEnter();
    }
    // Its prompt reaches no one where the text went to the terminal.
    ASSERT_TRUE(session.waitAsleepForInput()) << "the program did not go on after the hang-up";
    lastPrompt = kPause + 1;
    session.sendSignal(SIGHUP);
  }
  const bool ignored = c.sighup == HangUpSignal::IgnoredAtStart;
  EXPECT_EQ(screens::describeStatus(session.waitExit()),
            ignored ? "exit 0" : std::string("killed by ") + strsignal(SIGHUP));
  if (c.output != Output::File) {
    return;
  }
  const std::string text = session.output();
  if (c.sighup != HangUpSignal::Default) {
    EXPECT_EQ(text, ignored ? tutorial::printedText() : textThrough(lastPrompt));
    return;
  }
  // Linux wakes the program, at the end of its input, a moment before it
  // sends SIGHUP; the next screen or two may still reach the file.
  const std::string before = textThrough(lastPrompt);
  EXPECT_EQ(text.substr(0, before.size()), before) << "text written before the hang-up is lost";
  EXPECT_EQ(tutorial::printedText().substr(0, text.size()), text);
}

INSTANTIATE_TEST_SUITE_P(
    Signals, HangUp,
    ::testing::Values(
        HangUpCase{"AtAPause", HangUpAt::Pause, HangUpSignal::Default, Output::Terminal},
        HangUpCase{"AtAPauseSighupIgnored", HangUpAt::Pause, HangUpSignal::IgnoredAtStart,
                   Output::Terminal},
        HangUpCase{"AtAPauseSighupAfter", HangUpAt::Pause, HangUpSignal::AfterTheEio,
                   Output::Terminal},
        HangUpCase{"InABlockedWrite", HangUpAt::BlockedWrite, HangUpSignal::Default,
                   Output::Terminal},
        HangUpCase{"InABlockedWriteSighupIgnored", HangUpAt::BlockedWrite,
                   HangUpSignal::IgnoredAtStart, Output::Terminal},
        HangUpCase{"InABlockedWriteSighupAfter", HangUpAt::BlockedWrite, HangUpSignal::AfterTheEio,
                   Output::Terminal},
        HangUpCase{"AtAPauseTextToAFile", HangUpAt::Pause, HangUpSignal::Default, Output::File},
        HangUpCase{"AtAPauseTextToAFileSighupIgnored", HangUpAt::Pause,
                   HangUpSignal::IgnoredAtStart, Output::File},
        HangUpCase{"AtAPauseTextToAFileSighupAfter", HangUpAt::Pause, HangUpSignal::AfterTheEio,
                   Output::File},
        HangUpCase{"InABlockedWriteTextToAFile", HangUpAt::BlockedWrite, HangUpSignal::Default,
                   Output::File},
        HangUpCase{"InABlockedWriteTextToAFileSighupIgnored", HangUpAt::BlockedWrite,
                   HangUpSignal::IgnoredAtStart, Output::File},
        HangUpCase{"InABlockedWriteTextToAFileSighupAfter", HangUpAt::BlockedWrite,
                   HangUpSignal::AfterTheEio, Output::File}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
