// --print: every screen of a run as a page of text on standard output, cell
// for cell what the terminal shows at its pause (the golden screens, taken
// from runs on a terminal), a form feed before each page but the first,
// nothing read, nothing drawn on the terminal, no control sequence; the
// worksheet of FIPS-197 Appendix B with its ANSWERS pages; and a disk too
// full for the pages.
#include <gtest/gtest.h>

#include <cstddef>
#include <ostream>
#include <string>
#include <vector>

#include "harness.hpp"
#include "tutorial.hpp"

namespace {

using screens::Input;
using screens::Output;

constexpr int kPageRows = 25;

struct Printed {
  std::string status;
  std::string text;        // standard output
  std::string transcript;  // what the terminal received
};

// The run's output to a file. Its input is the terminal or a pipe kept open,
// both empty: a read would wait there until the test runs out of time.
Printed print(const std::vector<std::string>& arguments, Input input = Input::Terminal) {
  screens::Options options = tutorial::options();
  options.arguments = arguments;
  options.input = input;
  options.output = Output::File;
  screens::Session session;
  Printed printed;
  if (session.start(options)) {
    printed.status = screens::describeStatus(session.waitExit());
    printed.text = session.output();
    printed.transcript = session.transcript();
  }
  return printed;
}

// The pages between the form feeds, each as its lines; every line, the last
// one's included, ends with a line feed.
std::vector<std::vector<std::string>> pagesOf(const std::string& text) {
  std::vector<std::vector<std::string>> pages(1);
  std::string line;
  for (const char c : text) {
    if (c == '\f' && line.empty()) {
      pages.emplace_back();
    } else if (c == '\n') {
      pages.back().push_back(line);
      line.clear();
    } else {
      line += c;
    }
  }
  if (!line.empty()) {
    pages.back().push_back(line + " (no line end)");
  }
  return pages;
}

// A golden screen as a page prints it: its rows, blank ones to row 25.
std::vector<std::string> goldenPage(const std::string& name) {
  std::vector<std::string> rows = screens::goldenRows(tutorial::kGoldenDir, name);
  rows.resize(kPageRows);
  return rows;
}

std::string framed(const std::vector<std::string>& page) {
  std::string text;
  for (std::size_t n = 0; n < page.size(); ++n) {
    text += std::to_string(n + 1) + "|" + page[n] + "|\n";
  }
  return text;
}

::testing::AssertionResult pageIsGolden(const std::vector<std::vector<std::string>>& pages,
                                        int pause, const std::string& golden) {
  if (static_cast<int>(pages.size()) < pause) {
    return ::testing::AssertionFailure() << "no page " << pause;
  }
  const std::vector<std::string>& page = pages[static_cast<std::size_t>(pause - 1)];
  if (page != goldenPage(golden)) {
    return ::testing::AssertionFailure() << "page " << pause << " is not " << golden << ":\n"
                                         << framed(page);
  }
  return ::testing::AssertionSuccess();
}

// ---------------------------------------------------------------------------
// The runs without a question: one page a screen.

TEST(Print, RunWithoutOptionsIsItsGoldenScreensPageByPage) {
  const Printed printed = print({"--print"});
  EXPECT_EQ(printed.status, "exit 0");
  EXPECT_EQ(printed.transcript, "");
  EXPECT_EQ(printed.text.find('\x1b'), std::string::npos);
  EXPECT_EQ(screens::occurrences(printed.text, "\f"), tutorial::kPauses - 1);
  const auto pages = pagesOf(printed.text);
  ASSERT_EQ(static_cast<int>(pages.size()), tutorial::kPauses);
  for (int pause = 1; pause <= tutorial::kPauses; ++pause) {
    EXPECT_TRUE(pageIsGolden(pages, pause, tutorial::goldenName(pause)));
  }
}

struct LongerKeyCase {
  const char* name;
  const char* key;  // FIPS-197 Appendix C.2's and C.3's, with C.1's plaintext
  int screens;
  const char* resultsGolden;
};

void PrintTo(const LongerKeyCase& c, std::ostream* os) {
  *os << c.name;
}

class PrintLongerKey : public ::testing::TestWithParam<LongerKeyCase> {};

TEST_P(PrintLongerKey, GivesAPageOf25LinesForEachScreen) {
  const LongerKeyCase& c = GetParam();
  const Printed printed = print(
      {"--print", "--key", c.key, "--plaintext", "00112233445566778899aabbccddeeff"}, Input::Pipe);
  EXPECT_EQ(printed.status, "exit 0");
  EXPECT_EQ(printed.transcript, "");
  EXPECT_EQ(printed.text.find('\x1b'), std::string::npos);
  EXPECT_EQ(screens::occurrences(printed.text, "\f"), c.screens - 1);
  EXPECT_EQ(screens::occurrences(printed.text, "\n"), kPageRows * c.screens);
  const auto pages = pagesOf(printed.text);
  ASSERT_EQ(static_cast<int>(pages.size()), c.screens);
  for (const auto& page : pages) {
    EXPECT_EQ(page.size(), static_cast<std::size_t>(kPageRows)) << framed(page);
  }
  EXPECT_TRUE(pageIsGolden(pages, c.screens, c.resultsGolden));
}

INSTANTIATE_TEST_SUITE_P(
    Fips197, PrintLongerKey,
    ::testing::Values(
        LongerKeyCase{"Aes192", "000102030405060708090a0b0c0d0e0f1011121314151617", 91,
                      "aes192-results"},
        LongerKeyCase{"Aes256", "000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f",
                      104, "aes256-results"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// The worksheet of Appendix B: its 48 questions asked on their screens, once
// each, then two pages of answers.

// The question on row 24, the blank after its colon left out as at any
// line's end.
constexpr char kAsks[] = " hex digits (Enter alone shows it):";
constexpr int kAppendixBQuestions = 48;

const Printed& appendixBWorksheet() {
  static const Printed printed =
      print({"--key", "2b7e151628aed2a6abf7158809cf4f3c", "--plaintext",
             "3243f6a8885a308d313198a2e0370734", "--print", "--practice"});
  return printed;
}

TEST(Worksheet, PrintsEachQuestionOnceAskingWithNoAnswer) {
  const Printed& printed = appendixBWorksheet();
  EXPECT_EQ(printed.status, "exit 0");
  EXPECT_EQ(printed.transcript, "");
  EXPECT_EQ(printed.text.find('\x1b'), std::string::npos);
  const auto pages = pagesOf(printed.text);
  ASSERT_EQ(static_cast<int>(pages.size()), tutorial::kPauses + 2);
  int asking = 0;
  for (int n = 0; n < tutorial::kPauses; ++n) {
    const std::vector<std::string>& page = pages[static_cast<std::size_t>(n)];
    ASSERT_EQ(page.size(), static_cast<std::size_t>(kPageRows)) << "page " << n + 1;
    const bool asks = page[23].find(kAsks) != std::string::npos;
    asking += asks ? 1 : 0;
    // An asking screen has no prompt; a settled one, which would give the
    // answer away, is never printed.
    EXPECT_EQ(page[23].find(tutorial::kPrompt) == std::string::npos, asks || n + 1 == 78)
        << framed(page);
  }
  EXPECT_EQ(asking, kAppendixBQuestions);
  EXPECT_EQ(printed.text.find(", right."), std::string::npos);
  EXPECT_EQ(printed.text.find(", shown."), std::string::npos);
  EXPECT_EQ(printed.text.find("Practice:"), std::string::npos);
  // Round 1's MIX-COLUMN as the terminal shows it asking, and the results
  // as a run without questions shows them: no score, nothing was answered.
  EXPECT_TRUE(pageIsGolden(pages, 33, "practice-mixcolumn-asking"));
  EXPECT_TRUE(pageIsGolden(pages, tutorial::kPauses, "appendix-b-results"));
}

TEST(Worksheet, AnswersPagesListEveryQuestionWithFips197sValues) {
  const auto pages = pagesOf(appendixBWorksheet().text);
  ASSERT_EQ(static_cast<int>(pages.size()), tutorial::kPauses + 2);
  const std::vector<std::string>& first = pages[tutorial::kPauses];
  const std::vector<std::string>& second = pages[tutorial::kPauses + 1];
  ASSERT_EQ(first.size(), static_cast<std::size_t>(kPageRows));
  ASSERT_EQ(second.size(), static_cast<std::size_t>(kPageRows));
  EXPECT_EQ(first[0], "ANSWERS");
  EXPECT_EQ(second[0], "ANSWERS");
  // FIPS-197 Appendix A.1: w[4] = a0fafe17, w[8] = f2c295f2, w[12] = 3d80477d.
  EXPECT_EQ(first[1], "screen 9   Key schedule, W[4]                         A0FAFE17");
  EXPECT_EQ(first[2], "screen 11  Key schedule, W[8]                         F2C295F2");
  EXPECT_EQ(first[3], "screen 13  Key schedule, W[12]                        3D80477D");
  // Appendix B, round 1: the state after MixColumns starts with 04.
  EXPECT_EQ(first[13], "screen 33  MIX-COLUMN, round 1, Entry (0,0)           04");
  // Appendix B's ciphertext: 3925841d ...
  EXPECT_EQ(second[kAppendixBQuestions - 24],
            "screen 77  KEY-ADDITION, round 10, Column B[0..3,0]   3925841D");
  int listed = 0;
  for (const auto* page : {&first, &second}) {
    for (std::size_t n = 1; n < page->size(); ++n) {
      listed += (*page)[n].rfind("screen ", 0) == 0 ? 1 : 0;
    }
  }
  EXPECT_EQ(listed, kAppendixBQuestions);
}

// ---------------------------------------------------------------------------

TEST(Print, ToAFullDiskGivesTheWriteErrorAndStatus1) {
  screens::Options options = tutorial::options();
  options.arguments = {"--print"};
  options.output = Output::Full;
  options.errorOutputExpected = true;
  screens::Session session;
  ASSERT_TRUE(session.start(options));
  EXPECT_EQ(screens::describeStatus(session.waitExit()), "exit 1");
  EXPECT_EQ(session.errorOutput(), "aes-tutorial: write error: No space left on device\n");
  EXPECT_EQ(session.transcript(), "");
}

}  // namespace
