// The command line: every bad one ends the program before it draws, with
// one line on standard error and status 2; --help and --version print and
// end with status 0. The bad command lines are those of
// tests/usage_errors.tsv, which the browser test reads too.
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "harness.hpp"
#include "tutorial.hpp"

namespace {

using screens::Options;
using screens::Output;
using screens::Session;

constexpr char kTryHelp[] = "Try 'aes-tutorial --help'.\n";

struct UsageError {
  std::string name;
  std::string message;  // the first line on standard error
  std::vector<std::string> arguments;
};
void PrintTo(const UsageError& c, std::ostream* out) {
  *out << c.name;
}

std::vector<std::string> fields(const std::string& line) {
  std::vector<std::string> out;
  std::istringstream in(line);
  for (std::string field; std::getline(in, field, '\t');) {
    out.push_back(field);
  }
  // getline drops an empty last field: a line ending in a TAB ends with an
  // empty argument.
  if (!line.empty() && line.back() == '\t') {
    out.emplace_back();
  }
  return out;
}

// The rows of the shared table; a malformed row fails the test that reads
// it, not the run of the others.
std::vector<UsageError> tableCases() {
  std::vector<UsageError> cases;
  std::ifstream table(USAGE_ERRORS_TABLE);
  if (!table) {
    return {{"TableCannotBeRead", USAGE_ERRORS_TABLE, {}}};
  }
  for (std::string line; std::getline(table, line);) {
    if (line.empty() || line[0] == '#') {
      continue;
    }
    const std::vector<std::string> f = fields(line);
    if (f.size() < 4) {
      return {{"MalformedRow", line, {}}};
    }
    cases.push_back({f[0], f[2], {f.begin() + 3, f.end()}});
  }
  return cases;
}

// Bytes no table line can hold well, and that no message may echo: control
// characters and broken UTF-8; and a word too long to echo whole.
std::vector<UsageError> usageErrors() {
  std::vector<UsageError> cases = tableCases();
  const std::string longWord(50, 'x');
  const std::vector<UsageError> unprintable = {
      {"KeyWithAnEscape",
       "aes-tutorial: --key: a control character at character 33 is not a hex digit",
       {"--key", "000102030405060708090a0b0c0d0e0f\x1b[2J"}},
      {"UnknownOptionWithAnEscape", "aes-tutorial: --?[2J: unknown option", {"--\x1b[2J"}},
      {"WordWithABrokenCharacter", "aes-tutorial: 'caf?' is not an option", {"caf\xc3"}},
      {"WordWithADelete", "aes-tutorial: 'caf?' is not an option", {"caf\x7f"}},
      {"WordTooLongToEchoWhole",
       "aes-tutorial: '" + longWord.substr(0, 40) + "...' is not an option",
       {longWord}},
  };
  cases.insert(cases.end(), unprintable.begin(), unprintable.end());
  return cases;
}

class BadCommandLine : public ::testing::TestWithParam<UsageError> {};

// Nothing on standard output (a file here) and not one byte to the
// terminal: the console is not even attached.
TEST_P(BadCommandLine, SaysWhatIsWrongAndDrawsNothing) {
  const UsageError& c = GetParam();
  ASSERT_FALSE(c.arguments.empty()) << "no arguments in " << c.message;
  Options options = tutorial::options();
  options.arguments = c.arguments;
  options.output = Output::File;
  options.errorOutputExpected = true;
  Session session;
  ASSERT_TRUE(session.start(options));
  const int status = session.waitExit();
  EXPECT_EQ(screens::describeStatus(status), "exit 2");
  EXPECT_EQ(session.errorOutput(), c.message + "\n" + kTryHelp);
  EXPECT_EQ(session.output(), "");
  EXPECT_EQ(session.transcript(), "");
}

INSTANTIATE_TEST_SUITE_P(Arguments, BadCommandLine, ::testing::ValuesIn(usageErrors()),
                         [](const auto& info) { return info.param.name; });

// ------------------------------------------------------ help and version

const std::string kVersionLine = std::string("aes-tutorial ") + PROJECT_VERSION + "\n";
const std::string kUsageLine =
    "Usage: aes-tutorial [--key HEX] [--plaintext HEX | --ciphertext HEX]\n";

struct Answered {
  const char* name;
  std::vector<std::string> arguments;
  std::string begins;  // what standard output begins with
  bool whole;          // and is all of it
};
void PrintTo(const Answered& c, std::ostream* out) {
  *out << c.name;
}

class AnsweredRequest : public ::testing::TestWithParam<Answered> {};

// Answered where it is reached, whatever follows; to standard output alone.
TEST_P(AnsweredRequest, PrintsAndEndsWithStatus0) {
  const Answered& c = GetParam();
  Options options = tutorial::options();
  options.arguments = c.arguments;
  options.output = Output::File;
  Session session;
  ASSERT_TRUE(session.start(options));
  EXPECT_EQ(screens::describeStatus(session.waitExit()), "exit 0");
  const std::string output = session.output();
  if (c.whole) {
    EXPECT_EQ(output, c.begins);
  } else {
    EXPECT_EQ(output.substr(0, c.begins.size()), c.begins);
  }
  EXPECT_EQ(session.transcript(), "");
}

INSTANTIATE_TEST_SUITE_P(
    Requests, AnsweredRequest,
    ::testing::Values(Answered{"Version", {"--version"}, kVersionLine, true},
                      Answered{
                          "VersionBeforeABadKey", {"--version", "--key", "zz"}, kVersionLine, true},
                      Answered{"Help", {"--help"}, kUsageLine, false},
                      Answered{"ShortHelp", {"-h"}, kUsageLine, false},
                      Answered{"HelpAfterAGoodKey",
                               {"--key", "2b7e1516 28aed2a6 abf71588 09cf4f3c", "--help"},
                               kUsageLine,
                               false}),
    [](const auto& info) { return std::string(info.param.name); });

class RequestToAFullDisk : public ::testing::TestWithParam<const char*> {};

// What cannot be written is an error like any other: said on standard
// error, with status 1.
TEST_P(RequestToAFullDisk, GivesTheWriteErrorAndStatus1) {
  Options options = tutorial::options();
  options.arguments = {GetParam()};
  options.output = Output::Full;
  options.errorOutputExpected = true;
  Session session;
  ASSERT_TRUE(session.start(options));
  EXPECT_EQ(screens::describeStatus(session.waitExit()), "exit 1");
  EXPECT_EQ(session.errorOutput(), "aes-tutorial: write error: No space left on device\n");
  EXPECT_EQ(session.transcript(), "");
}

INSTANTIATE_TEST_SUITE_P(Requests, RequestToAFullDisk,
                         ::testing::Values("--help", "--version", "--table"),
                         [](const auto& info) { return std::string(info.param + 2); });

// The help on the terminal: plain text, nothing drawn; every option, the
// rules for the same option twice and for both blocks, what --detail works
// out on the inverse cipher's screens, and Appendix B and
// the inverse cipher of C.1 as commands to copy.
TEST(Help, TellsEveryOptionAndAnExampleToCopy) {
  Options options = tutorial::options();
  options.arguments = {"--help"};
  Session session;
  ASSERT_TRUE(session.start(options));
  EXPECT_EQ(screens::describeStatus(session.waitExit()), "exit 0");
  const std::string& bytes = session.transcript();
  EXPECT_EQ(bytes.find('\x1b'), std::string::npos) << "a control sequence in the help";
  const std::string help = screens::printedText(bytes);
  EXPECT_EQ(help.substr(0, kUsageLine.size()), kUsageLine);
  for (const char* line :
       {"\n  --key HEX ", "\n  --plaintext HEX ", "\n  --ciphertext HEX\n", "\n  --detail ",
        "\n  --practice ", "  aes-tutorial --practice --key ", "\n  -h, --help ", "\n  --version ",
        "same option twice", " Ctrl+C to leave before the end",
        "--plaintext and --ciphertext together",
        // --detail works out the doublings of one product of the inverse
        // cipher's entry, not of all four.
        "the doublings that give the 0E\n                   product of entry (0,0), not those "
        "of its other products\n"}) {
    EXPECT_NE(help.find(line), std::string::npos) << "no \"" << line << "\" in\n" << help;
  }
  const std::string appendixB =
      "\n  aes-tutorial --key \"2b7e1516 28aed2a6 abf71588 09cf4f3c\" --plaintext \"3243f6a8 "
      "885a308d 313198a2 e0370734\"\n";
  EXPECT_NE(help.find(appendixB), std::string::npos) << help;
  const std::string inverseC1 =
      "\n  aes-tutorial --key 000102030405060708090a0b0c0d0e0f --ciphertext "
      "69c4e0d86a7b0430d8cdb78070b4c55a\n";
  EXPECT_NE(help.find(inverseC1), std::string::npos) << help;
}

}  // namespace
