// Whole runs under every kind of standard input: answered at every pause,
// typed ahead, and input that ends or cannot be read at all.
#include <ostream>
#include <random>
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
using tutorial::kIntroScreens;
using tutorial::kKeySchedScreens;
using tutorial::kPauses;

std::string repeated(const std::string& s, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) {
    out += s;
  }
  return out;
}

// ------------------------------------------------- every pause answered

struct AnsweredCase {
  const char* name;
  std::vector<std::string> arguments;
  Input input;
  std::string keys;          // the answer to every pause
  bool nonBlocking = false;  // standard input left non-blocking
};
void PrintTo(const AnsweredCase& c, std::ostream* out) {
  *out << c.name;
}

class AnsweredInput : public ::testing::TestWithParam<AnsweredCase> {};

// One answer per pause: every screen, in order, as its golden shows it.
TEST_P(AnsweredInput, ShowsEveryScreenInOrder) {
  const AnsweredCase& c = GetParam();
  Options options = tutorial::options();
  options.arguments = c.arguments;
  options.input = c.input;
  options.nonBlockingInput = c.nonBlocking;
  Session session;
  ASSERT_TRUE(session.start(options));
  const RunResult run = screens::runToEnd(session, c.keys);
  ASSERT_EQ(static_cast<int>(run.screens.size()), kPauses);
  for (int pause = 1; pause <= kPauses; ++pause) {
    EXPECT_TRUE(tutorial::showsScreen(run.screens[static_cast<std::size_t>(pause - 1)], pause));
  }
  EXPECT_TRUE(tutorial::completed(run.status, run.transcript, run.penIsDefault));
  // The shell's prompt starts a line of its own, below the last screen: the
  // echo of Enter took the cursor there, or the program did; never both.
  EXPECT_EQ(session.cursor(), std::pair(1, tutorial::kPromptRow + 1));
  EXPECT_TRUE(tutorial::showsScreen(session.screen(), kPauses));
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, AnsweredInput,
    ::testing::Values(AnsweredCase{"EnterOnTheTerminal", {}, Input::Terminal, "\r"},
                      AnsweredCase{"CrLfLinesFromAPipe", {}, Input::Pipe, "\r\n"},
                      AnsweredCase{"LfLinesFromAPipe", {}, Input::Pipe, "\n"},
                      // One CR per key, as a keyboard in raw mode sends it:
                      // each pause ends on its CR, not on the key after.
                      AnsweredCase{"CrAloneFromAPipe", {}, Input::Pipe, "\r"},
                      // EAGAIN says "no key yet", not "no more keys".
                      AnsweredCase{"EnterOnANonBlockingTerminal", {}, Input::Terminal, "\r", true},
                      AnsweredCase{"LinesFromANonBlockingPipe", {}, Input::Pipe, "\n", true}),
    [](const auto& info) { return std::string(info.param.name); });

// ------------------------------------------------------------ type-ahead

struct TypeAheadCase {
  const char* name;
  int pause;         // where the line is typed
  std::string line;  // each character answers one pause
  int nextPause;     // the pause the program waits at next
};
void PrintTo(const TypeAheadCase& c, std::ostream* out) {
  *out << c.name;
}

class TypeAhead : public ::testing::TestWithParam<TypeAheadCase> {};

// Characters typed before Enter wait in the line, one per pause: the run
// skips their screens' waits and has that many pauses fewer.
TEST_P(TypeAhead, OneLineAnswersAPauseForEachCharacter) {
  const TypeAheadCase& c = GetParam();
  Session session;
  ASSERT_TRUE(session.start(tutorial::options()));
  for (int pause = 1; pause < c.pause; ++pause) {
    ASSERT_TRUE(session.waitForPause()) << "pause " << pause;
    session.pressEnter();
  }
  ASSERT_TRUE(session.waitForPause());
  EXPECT_TRUE(tutorial::showsScreen(session.screen(), c.pause));
  session.type(c.line);
  ASSERT_TRUE(session.waitForPause());
  EXPECT_TRUE(tutorial::showsScreen(session.screen(), c.nextPause));
  session.pressEnter();
  const RunResult rest = screens::runToEnd(session);
  const int skipped = c.nextPause - c.pause - 1;
  EXPECT_EQ(session.pauses(), kPauses - skipped);
  EXPECT_TRUE(tutorial::completed(rest.status, rest.transcript, rest.penIsDefault));
}

INSTANTIATE_TEST_SUITE_P(
    Lines, TypeAhead,
    ::testing::Values(TypeAheadCase{"TwoLettersAndEnterOnScreen1", 1, "ab\r", 4},
                      TypeAheadCase{"TwoLettersAndEnterOnTheFirstEncryptionScreen",
                                    kIntroScreens + kKeySchedScreens + 1, "ab\r",
                                    kIntroScreens + kKeySchedScreens + 4}),
    [](const auto& info) { return std::string(info.param.name); });

// ------------------------------------------------------------ ended input

struct EndedCase {
  std::string name;
  Input input;
  std::string bytes;
  // The pause at which the program must wait, the bytes used up and the
  // pipe still open; the pipe is closed there, or Ctrl+D typed on the
  // terminal. 0: it must never wait. On the terminal the bytes are typed
  // ahead before the first pause.
  int waitsAt;
};
void PrintTo(const EndedCase& c, std::ostream* out) {
  *out << c.name;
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
EndedCase randomBytes(unsigned seed, std::size_t length) {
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
  return {"RandomBytesSeed" + std::to_string(seed) + "Length" + std::to_string(length), Input::Pipe,
          bytes, taken < kPauses ? taken + 1 : 0};
}

std::vector<EndedCase> endedCases() {
  const int inKeySchedule = kIntroScreens + 11;
  const int inEncryption = kIntroScreens + kKeySchedScreens + 22;
  return {
      {"DevNull", Input::DevNull, "", 0},
      {"Closed", Input::Closed, "", 0},
      {"EmptyPipe", Input::Bytes, "", 0},
      {"ThreeLinesThenEnd", Input::Bytes, "\n\nab\n", 0},
      {"EndsAtTheFirstPause", Input::Pipe, "", 1},
      {"EndsInsideTheKeySchedule", Input::Pipe, repeated("\n", inKeySchedule - 1), inKeySchedule},
      {"EndsInsideTheEncryption", Input::Pipe, repeated("\n", inEncryption - 1), inEncryption},
      {"EndsAtTheLastPause", Input::Pipe, repeated("\n", kPauses - 1), kPauses},
      randomBytes(1, 40),
      randomBytes(2, 77),
      randomBytes(3, 3000),
      {"OneLineOf100000CharactersWithoutLineEnd", Input::File, std::string(100000, 'x'), 0},
      {"CrLfLines", Input::Pipe, repeated("\r\n", kPauses - 1), kPauses},
      {"MoreLineEndsThanPauses", Input::Pipe, repeated("\n", 10 * kPauses), 0},
      {"CtrlDOnTheTerminal", Input::Terminal, repeated("\r", inKeySchedule - 1), inKeySchedule},
  };
}

class EndedInput : public ::testing::TestWithParam<EndedCase> {};

// Each pause takes one character; at the end of input every remaining pause
// passes at once and the run still reaches its last screen.
TEST_P(EndedInput, RunsToTheEnd) {
  const EndedCase& c = GetParam();
  Options options = tutorial::options();
  options.input = c.input;
  options.inputBytes = c.bytes;
  Session session;
  ASSERT_TRUE(session.start(options));
  if (c.input == Input::Terminal) {
    session.type(c.bytes);
  }
  if (c.waitsAt > 0) {
    ASSERT_TRUE(session.waitForPause()) << "the program never waited for more input";
    const int drawn = screens::occurrences(session.transcript(), tutorial::kPrompt) +
                      screens::occurrences(session.transcript(), tutorial::kEndPrompt);
    EXPECT_EQ(drawn, c.waitsAt) << "it waited at the wrong screen";
    EXPECT_TRUE(tutorial::showsScreen(session.screen(), c.waitsAt));
    if (c.input == Input::Terminal) {
      session.type("\x04");
    } else {
      session.closeInput();
    }
  }
  ASSERT_FALSE(session.waitForPause()) << "the program waited for input with its input used up:\n"
                                       << session.screen().dump();
  const int status = session.waitExit();
  EXPECT_TRUE(tutorial::completed(status, session.transcript(), session.penIsDefault()));
  EXPECT_TRUE(tutorial::showsScreen(session.screen(), kPauses));
  // No Enter was echoed after the end prompt: the program itself gives the
  // shell's prompt a line of its own.
  EXPECT_EQ(session.cursor(), std::pair(1, tutorial::kPromptRow + 1));
}

INSTANTIATE_TEST_SUITE_P(Inputs, EndedInput, ::testing::ValuesIn(endedCases()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
