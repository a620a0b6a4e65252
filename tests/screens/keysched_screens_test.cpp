// The 23 key-schedule screens of a real run, seen on an 80 x 25 terminal;
// every_pause_test.cpp compares each with its golden.
#include <gtest/gtest.h>

#include <cstddef>
#include <ostream>
#include <string>
#include <vector>

#include "harness.hpp"
#include "tutorial.hpp"

namespace {

using tutorial::kIntroScreens;
using tutorial::kKeySchedScreens;

const std::vector<screens::Screen>& atPause() {
  return tutorial::runWithEnter().screens;
}

// Screen n of the stage, n = 1 ... 23.
const screens::Screen& stageScreen(int n) {
  return atPause()[static_cast<std::size_t>(kIntroScreens + n - 1)];
}

class KeySchedScreens : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(atPause().size(), static_cast<std::size_t>(tutorial::kPauses));
  }
};

// The green pauses of the run are the 23 in a row after the introduction.
TEST_F(KeySchedScreens, StagePausesExactlyTwentyThreeTimes) {
  std::vector<int> green;
  for (std::size_t i = 0; i < atPause().size(); ++i) {
    if (tutorial::hasTextIn(atPause()[i], tutorial::kBrightGreen)) {
      green.push_back(static_cast<int>(i) + 1);
    }
  }
  ASSERT_EQ(green.size(), static_cast<std::size_t>(kKeySchedScreens));
  EXPECT_EQ(green.front(), kIntroScreens + 1);
  EXPECT_EQ(green.back(), kIntroScreens + kKeySchedScreens);
}

// Between the stage's last prompt and the first text of the encryption the
// terminal is told to erase the display twice (ED, CSI 2 J): once by the stage
// as it ends, once by the encryption's first screen.
TEST_F(KeySchedScreens, EndsOnAClearedWindow) {
  const std::string& bytes = tutorial::runWithEnter().transcript;
  std::size_t lastPrompt = 0;
  for (int prompt = 1; prompt <= kIntroScreens + kKeySchedScreens; ++prompt) {
    lastPrompt = bytes.find("Press Enter....", lastPrompt + 1);
    ASSERT_NE(lastPrompt, std::string::npos) << "prompt " << prompt;
  }
  const std::size_t encryption = bytes.find("START ENCRYPTION", lastPrompt);
  ASSERT_NE(encryption, std::string::npos);
  int erases = 0;
  for (std::size_t at = bytes.find("\x1b[2J", lastPrompt); at < encryption;
       at = bytes.find("\x1b[2J", at + 1)) {
    ++erases;
  }
  EXPECT_EQ(erases, 2);
}

// ---------------------------------------------------------------------------
// Values the derivation must show, at the cells where they belong. The
// expected bytes are those of FIPS-197, Appendix C.1 (key 00 01 ... 0f) and
// the S-box and round constants of FIPS-197, Sections 5.1.1 and 5.2.

struct ExpectedText {
  int screen;  // 1 ... 23 within the stage
  int x;
  int y;
  const char* text;
};

const ExpectedText kExpectedTexts[] = {
    // K[0]: the key column by column, columns at x = 10, 14, 18, 22.
    {3, 14, 5, "The sub-key K[0]"},
    {3, 10, 8, "00  04  08  0C"},
    {3, 10, 10, "01  05  09  0D"},
    {3, 10, 12, "02  06  0A  0E"},
    {3, 10, 14, "03  07  0B  0F"},

    // Word 4 from words 0 and 3: result, "=", old byte, "xor", S-box value
    // of the rotated last word, in columns 6, 9, 11, 15 and 19.
    {4, 3, 6, " W[4] =  W[0] xor SubByte(S(1)(W[3]))"},
    {4, 6, 9, "D7 = 00  xor D7"},
    {4, 6, 11, "AA = 01  xor AB"},
    {4, 6, 13, "74 = 02  xor 76"},
    {4, 6, 15, "FD = 03  xor FE"},
    // Then the constant: result, "=", operand, "xor", constant in columns 9,
    // 13, 16, 20 and 24.
    {4, 4, 18, " W[4][0] =  W[4][0] xor rcon[1]"},
    {4, 9, 20, "D6  =  D7  xor 01"},

    // Word 40, the last first word.
    {22, 4, 18, " W[40][0] =  W[40][0] xor rcon[10]"},
    {22, 9, 20, "13  =  25  xor 36"},

    // Words 5, 6 and 7, three blocks 27 columns apart.
    {5, 2, 6, " W[5] =  W[1] xor W[4]"},
    {5, 29, 6, " W[6] =  W[2] xor W[5]"},
    {5, 56, 6, " W[7] =  W[3] xor W[6]"},
    {5, 5, 9, "D2  =  04  xor D6"},
    {5, 32, 9, "DA  =  08  xor D2"},
    {5, 59, 9, "D6  =  0C  xor DA"},
    {5, 3, 20, "Sub-Key K[1] = D6 AA 74 FD D2 AF 72 FA DA A6 78 F1 D6 AB 76 FE "},

    // Word 43's formula fills the row up to its last column.
    {23, 56, 6, " W[43] =  W[39] xor W[42]"},
    {23, 3, 20, "Sub-Key K[10] = 13 11 1D 7F E3 94 4A 17 F3 07 A7 8B 4D 2B 30 C5 "},

    // The round constant of each pass, named and applied: 02^(r-1) in
    // GF(2^8) for round key r.
    {4, 28, 18, "rcon[1]"},
    {4, 24, 20, "01"},
    {6, 28, 18, "rcon[2]"},
    {6, 24, 20, "02"},
    {8, 30, 18, "rcon[3]"},
    {8, 24, 20, "04"},
    {10, 30, 18, "rcon[4]"},
    {10, 24, 20, "08"},
    {12, 30, 18, "rcon[5]"},
    {12, 24, 20, "10"},
    {14, 30, 18, "rcon[6]"},
    {14, 24, 20, "20"},
    {16, 30, 18, "rcon[7]"},
    {16, 24, 20, "40"},
    {18, 30, 18, "rcon[8]"},
    {18, 24, 20, "80"},
    {20, 30, 18, "rcon[9]"},
    {20, 24, 20, "1B"},
    {22, 30, 18, "rcon[10]"},
    {22, 24, 20, "36"},
};

void PrintTo(const ExpectedText& expected, std::ostream* os) {
  *os << "screen " << expected.screen << " at (" << expected.x << ", " << expected.y << "): \""
      << expected.text << '"';
}

class KeySchedValue : public KeySchedScreens, public testing::WithParamInterface<ExpectedText> {};

TEST_P(KeySchedValue, StandsWhereItBelongs) {
  const ExpectedText& expected = GetParam();
  const screens::Screen& screen = stageScreen(expected.screen);
  const int length = static_cast<int>(std::string(expected.text).size());
  EXPECT_EQ(screen.textAt(expected.x, expected.y, length), expected.text) << screen.dump();
}

INSTANTIATE_TEST_SUITE_P(Stage, KeySchedValue, testing::ValuesIn(kExpectedTexts),
                         [](const testing::TestParamInfo<ExpectedText>& info) {
                           return "Screen" + std::to_string(info.param.screen) + "Row" +
                                  std::to_string(info.param.y) + "Column" +
                                  std::to_string(info.param.x);
                         });

}  // namespace
