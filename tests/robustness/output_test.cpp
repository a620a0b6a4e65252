// Whole runs with standard output redirected: to a file, to a pipe, or
// closed. The printed text goes there alone; the terminal keeps the
// clearing, the cursor, the colours and the pauses.
#include <signal.h>

#include <ostream>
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
using screens::Session;
using tutorial::kPauses;

struct RedirectCase {
  const char* name;
  Input input;
  Output output;
  bool nonBlocking = false;  // standard output left non-blocking
};
void PrintTo(const RedirectCase& c, std::ostream* out) {
  *out << c.name;
}

class RedirectedOutput : public ::testing::TestWithParam<RedirectCase> {};

// The output gets exactly the text a terminal shows, without a control
// sequence; the terminal gets none of the text, still has every pause when
// the input is its keyboard, and its pen is reset at the end.
TEST_P(RedirectedOutput, GetsThePlainTextAndTheTerminalNone) {
  const RedirectCase& c = GetParam();
  Options options = tutorial::options();
  options.input = c.input;
  options.output = c.output;
  options.nonBlockingOutput = c.nonBlocking;
  Session session;
  ASSERT_TRUE(session.start(options));
  const RunResult run = screens::runToEnd(session);
  EXPECT_EQ(static_cast<int>(run.screens.size()), c.input == Input::Terminal ? kPauses : 0);
  // Only the terminal's echo of each Enter.
  const std::string onTerminal = screens::printedText(run.transcript);
  EXPECT_EQ(onTerminal.find_first_not_of('\n'), std::string::npos) << onTerminal;
  EXPECT_NE(run.transcript.find("\x1b[2J"), std::string::npos) << "the terminal was never cleared";
  const std::string text = session.output();
  EXPECT_TRUE(tutorial::completed(run.status, text, run.penIsDefault));
  EXPECT_EQ(text.find('\x1b'), std::string::npos);
  EXPECT_EQ(text, tutorial::printedText());
  // The shell's prompt gets a line of its own on the terminal: after the
  // echo of Enter, or a line break of the program's there, not in the text.
  EXPECT_EQ(session.cursor(), std::pair(1, tutorial::kPromptRow + 1));
}

INSTANTIATE_TEST_SUITE_P(
    Outputs, RedirectedOutput,
    ::testing::Values(RedirectCase{"FileWithEndedInput", Input::DevNull, Output::File},
                      RedirectCase{"PipeWithEndedInput", Input::DevNull, Output::Pipe},
                      // Descriptor 0 is free here while the program looks for
                      // a terminal to draw on; it must still find no input.
                      RedirectCase{"FileWithClosedInput", Input::Closed, Output::File},
                      RedirectCase{"FileWithEnterAtEveryPause", Input::Terminal, Output::File},
                      RedirectCase{"PipeWithEnterAtEveryPause", Input::Terminal, Output::Pipe},
                      // A full pipe says "not now" (EAGAIN): nothing is lost.
                      RedirectCase{"NonBlockingPipeWithEndedInput", Input::DevNull, Output::Pipe,
                                   true}),
    [](const auto& info) { return std::string(info.param.name); });

// ------------------------------------------------------- write errors

struct WriteErrorCase {
  const char* name;
  Output output;
  bool sigpipeIgnored;
  const char* error;  // strerror of the failed write
};
void PrintTo(const WriteErrorCase& c, std::ostream* out) {
  *out << c.name;
}

class WriteError : public ::testing::TestWithParam<WriteErrorCase> {};

// Text that cannot be written is no success: at the first screen that
// cannot be written the program gives the terminal its own colours back,
// says why on standard error and ends with status 1.
TEST_P(WriteError, IsReportedWithStatus1) {
  const WriteErrorCase& c = GetParam();
  Options options = tutorial::options();
  options.output = c.output;
  options.errorOutputExpected = true;
  if (c.sigpipeIgnored) {
    options.ignoredSignals = {SIGPIPE};
  }
  Session session;
  ASSERT_TRUE(session.start(options));
  int pauses = 0;
  if (c.output == Output::Pipe) {
    ASSERT_TRUE(session.waitForPause());  // its reader goes away at pause 1
    session.closeOutput();
    session.pressEnter();
    pauses = 1;
  }
  EXPECT_FALSE(session.waitForPause()) << "the program went on after the failed write";
  EXPECT_EQ(screens::describeStatus(session.waitExit()), "exit 1");
  EXPECT_EQ(session.pauses(), pauses);
  EXPECT_EQ(session.errorOutput(), std::string("aes-tutorial: write error: ") + c.error + "\n");
  EXPECT_TRUE(session.penIsDefault());
}

INSTANTIATE_TEST_SUITE_P(
    Outputs, WriteError,
    ::testing::Values(WriteErrorCase{"DevFull", Output::Full, false, "No space left on device"},
                      // Descriptor 1 is free while the program opens the
                      // terminal: the text must not land there either.
                      WriteErrorCase{"Closed", Output::Closed, false, "Bad file descriptor"},
                      WriteErrorCase{"PipeWithoutReaderAndSigpipeIgnored", Output::Pipe, true,
                                     "Broken pipe"}),
    [](const auto& info) { return std::string(info.param.name); });

// A deciphering run's text to a file: the same text as its terminal shows,
// without a control sequence, with every pause, and with its results.
TEST(DecipheringRun, SendsItsTextToAFileAsAnEncryptionRunDoes) {
  Options options = tutorial::options();
  options.arguments = {"--key", "000102030405060708090a0b0c0d0e0f", "--ciphertext",
                       "69c4e0d86a7b0430d8cdb78070b4c55a"};
  // The terminal's text, with no echo of Enter in it: on ended input.
  Options ended = options;
  ended.input = Input::DevNull;
  Session onTerminal;
  ASSERT_TRUE(onTerminal.start(ended));
  const RunResult shown = screens::runToEnd(onTerminal);

  options.output = Output::File;
  Session session;
  ASSERT_TRUE(session.start(options));
  const RunResult run = screens::runToEnd(session);
  EXPECT_EQ(screens::describeStatus(run.status), "exit 0");
  EXPECT_EQ(static_cast<int>(run.screens.size()), kPauses);
  EXPECT_TRUE(run.penIsDefault);
  const std::string text = session.output();
  EXPECT_EQ(text.find('\x1b'), std::string::npos);
  EXPECT_EQ(screens::occurrences(text, tutorial::kPrompt), kPauses - 1);
  EXPECT_EQ(screens::occurrences(text, tutorial::kEndPrompt), 1);
  EXPECT_EQ(screens::occurrences(text, "START DECRYPTION"), 1);
  EXPECT_EQ(screens::occurrences(
                text, "     Plain Text  00 11 22 33 44 55 66 77 88 99 AA BB CC DD EE FF "),
            1);
  EXPECT_EQ(screens::occurrences(
                text, " Encipher Text  69 C4 E0 D8 6A 7B 04 30 D8 CD B7 80 70 B4 C5 5A "),
            1);
  // Less the line the shell's prompt gets after the end prompt.
  std::string terminalText = screens::printedText(shown.transcript);
  ASSERT_FALSE(terminalText.empty());
  terminalText.pop_back();
  EXPECT_EQ(text, terminalText);
}

// The text itself: printable ASCII and line ends, the rows of the
// introduction and results screens in order, and the end prompt last.
TEST(PrintedText, HoldsTheRowsOfTheScreensInOrder) {
  const std::string text = tutorial::printedText();
  for (std::size_t i = 0; i < text.size(); ++i) {
    ASSERT_TRUE(text[i] == '\n' || (text[i] >= ' ' && text[i] <= '~'))
        << "byte " << static_cast<int>(static_cast<unsigned char>(text[i])) << " at offset " << i;
  }
  // The introduction and the results print each row in one piece; the
  // stages in between draw theirs in parts.
  std::vector<std::string> rows;
  for (int pause : {1, 2, 3, 4, 5, kPauses}) {
    for (std::string row : screens::goldenRows(tutorial::kGoldenDir, tutorial::goldenName(pause))) {
      row.erase(row.find_last_not_of(' ') + 1);
      row.erase(0, row.find_first_not_of(' '));
      if (!row.empty()) {
        rows.push_back(row);
      }
    }
  }
  ASSERT_GT(rows.size(), 60u);
  std::size_t at = 0;
  for (const std::string& row : rows) {
    const std::size_t found = text.find(row, at);
    ASSERT_NE(found, std::string::npos) << "\"" << row << "\" missing after offset " << at;
    at = found + row.size();
  }
  EXPECT_EQ(at, text.size()) << "the end prompt is not the last text";
}

}  // namespace
