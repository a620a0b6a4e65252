// --table run as a shell runs it: the tables on standard output, nothing
// drawn on the terminal and nothing read from it, status 0. Appendix C.1's
// table whole is the golden file golden/table-c1.txt, written with
// AES_TUTORIAL_UPDATE_GOLDEN=1 and proof-read against the appendix.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "harness.hpp"
#include "tutorial.hpp"

namespace {

using screens::Input;
using screens::Output;
using screens::Session;

const std::vector<std::string> kAppendixC1 = {"--table", "--key",
                                              "000102030405060708090a0b0c0d0e0f", "--plaintext",
                                              "00112233445566778899aabbccddeeff"};

// What the run wrote to standard output: a file, or the terminal itself.
std::string tableOf(const std::vector<std::string>& arguments, Output output = Output::File) {
  screens::Options options = tutorial::options();
  options.arguments = arguments;
  options.input = Input::Terminal;  // a read would wait here for ever
  options.output = output;
  Session session;
  EXPECT_TRUE(session.start(options));
  EXPECT_EQ(screens::describeStatus(session.waitExit()), "exit 0");
  if (output == Output::Terminal) {
    return session.transcript();
  }
  EXPECT_EQ(session.transcript(), "") << "the terminal got bytes";
  return session.output();
}

::testing::AssertionResult matchesGoldenText(const std::string& text, const std::string& name) {
  const std::string path = std::string(GOLDEN_DIR) + "/" + name + ".txt";
  const char* update = std::getenv("AES_TUTORIAL_UPDATE_GOLDEN");
  if (update != nullptr && std::string(update) == "1") {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
    return ::testing::AssertionFailure() << path << " was rewritten, not compared: proof-read it";
  }
  std::ifstream in(path, std::ios::binary);
  std::stringstream golden;
  golden << in.rdbuf();
  if (!in) {
    return ::testing::AssertionFailure() << "no golden file " << path;
  }
  if (golden.str() != text) {
    return ::testing::AssertionFailure() << "differs from " << path << ":\n" << text;
  }
  return ::testing::AssertionSuccess();
}

TEST(Table, OfAppendixC1IsItsGolden) {
  EXPECT_TRUE(matchesGoldenText(tableOf(kAppendixC1), "table-c1"));
}

// On the terminal the same lines, each ended as the terminal ends a line,
// and not one control sequence before, among or after them.
TEST(Table, OnTheTerminalIsTheSameText) {
  std::string expected;
  for (const char c : tableOf(kAppendixC1)) {
    expected += c == '\n' ? "\r\n" : std::string(1, c);
  }
  const std::string shown = tableOf(kAppendixC1, Output::Terminal);
  std::size_t same = 0;
  while (same < shown.size() && same < expected.size() && shown[same] == expected[same]) {
    same++;
  }
  EXPECT_EQ(shown.size(), expected.size());
  EXPECT_EQ(same, expected.size()) << "from byte " << same << ": " << shown.substr(same, 80);
}

// Plain text: printable ASCII and line ends, no blank at a line's end.
TEST(Table, IsPlainText) {
  const std::string text =
      tableOf({"--key", "000102030405060708090a0b0c0d0e0f1011121314151617", "--table"});
  ASSERT_FALSE(text.empty());
  for (std::size_t n = 0; n < text.size(); n++) {
    const char c = text[n];
    ASSERT_TRUE(c == '\n' || (c >= ' ' && c <= '~')) << "byte " << n;
    ASSERT_FALSE(c == '\n' && n > 0 && text[n - 1] == ' ') << "a blank ends the line at " << n;
  }
  EXPECT_EQ(text.back(), '\n');
}

}  // namespace
