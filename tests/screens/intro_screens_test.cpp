// The introduction and results screens of aes-tutorial, from the run with
// Enter at every pause, and the first screen drawn over what the terminal
// showed.
#include <string>
#include <vector>

#include "harness.hpp"
#include "tutorial.hpp"

namespace {

using screens::Screen;
using tutorial::kPauses;

struct Text {
  int x;
  int y;
  std::string text;
};

struct ScreenCase {
  int pause;
  std::vector<Text> texts;
};

// The 16 cells of a block in byte order: byte n is B[j,i] with row
// j = n mod 4 and column i = n div 4.
std::string byteOrderLine() {
  std::string line;
  for (int n = 0; n < 16; ++n) {
    line += "B[" + std::to_string(n % 4) + std::to_string(n / 4) + "]";
  }
  return line;
}

// Texts at the positions the screens put them: their cursor moves, and the
// rows their line breaks lead to.
const std::vector<ScreenCase>& screenCases() {
  static const std::vector<ScreenCase> cases = {
      {1,
       {{28, 2, "Algorithm AES(Rijndael)"},
        {1, 7, "  The Rijndael Algorithm is a block cipher that  encrypt blocks of 128,"},
        {1, 12, "  called: "},
        {1, 17, "                                                AddRoundKey"},
        {1, 21, " All are shown in the following diagram: "}}},
      {2,
       {{22, 2, "Algorithm AES(Rijndael)"},
        {1, 5, "                         | Plain  Text | "},
        {1, 13, "                   |  ByteSub, ShiftRow      |     r-1  rounds "},
        {1, 23, "                        | Cipher Text |"}}},
      {3,
       {{2, 2, "   The transformations are applied to an array B in matrix form"},
        {1, 3, "   B[ji], that is mapped in the following form:"},
        {1, 6, byteOrderLine()},
        {1, 11, "     B[00] B[01] B[02] B[03] "},
        {1, 14, "     B[30] B[31] B[32] B[33] "},
        {1, 18, " In the 256b case, we have to add 4 columns more"}}},
      {4,
       {{1, 4, "  In   B[ji]  j is the row and i the column."},
        {1, 11, "  The lenght of the array  W  depend on the block and key length, "},
        {1, 17, "  In the another cases, there are 12 rounds "}}},
      {5,
       {{2, 2, "  In this tutorial we will learn step by step how Rijndael works ,"},
        {1, 11, "  B  =  000102030405060708090A0B0C0D0E0F, in hexadecimal,"},
        {1, 15, "  K  =  000102030405060708090A0B0C0D0E0F. "},
        {1, 19, "   http://csrc.nist.gov/CryptoToolkit/aes/rijndael/ "},
        {1, 22, "  The results are very easy to check in a few steps."}}},
      // The ciphertext whole on its row, from column 18, and nothing after
      // it; the decryption gives the plaintext back.
      {kPauses,
       {{1, 4, "    Cipher Text  " + tutorial::kCiphertext + " " + std::string(15, ' ')},
        {1, 7, "  The decipher procces applies the inverse transformations."},
        {1, 11, " Decipher Text  " + tutorial::kPlaintext + " "},
        {1, 17, "  Any comment send to "}}},
  };
  return cases;
}

class IntroAndResults : public ::testing::TestWithParam<ScreenCase> {
 protected:
  void SetUp() override { ASSERT_EQ(tutorial::runWithEnter().screens.size(), kPauses + 0u); }
};

// Besides its golden (every_pause_test.cpp), each screen has its texts in
// their places.
TEST_P(IntroAndResults, ShowsItsTexts) {
  const ScreenCase& c = GetParam();
  const Screen& screen = tutorial::runWithEnter().screens.at(static_cast<std::size_t>(c.pause - 1));
  for (const Text& t : c.texts) {
    EXPECT_EQ(screen.textAt(t.x, t.y, static_cast<int>(t.text.size())), t.text)
        << "pause " << c.pause << ", column " << t.x << ", row " << t.y << "; it shows:\n"
        << screen.dump();
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, IntroAndResults, ::testing::ValuesIn(screenCases()),
                         [](const ::testing::TestParamInfo<ScreenCase>& info) {
                           return "Pause" + std::to_string(info.param.pause);
                         });

// Screen 1 clears nothing: what the terminal showed stays where it writes
// nothing.
TEST(FirstScreen, DrawsOverWhatTheTerminalShowed) {
  screens::Options options = tutorial::options();
  options.terminalBefore = "$ earlier output\r\n\x1b[10;75Hxyzzy";
  screens::Session session;
  ASSERT_TRUE(session.start(options));
  ASSERT_TRUE(session.waitForPause());
  const Screen screen = session.screen();
  EXPECT_EQ(screen.textAt(1, 1, 16), "$ earlier output") << screen.dump();
  EXPECT_EQ(screen.textAt(75, 10, 5), "xyzzy") << screen.dump();
  EXPECT_EQ(screen.textAt(28, 2, 23), "Algorithm AES(Rijndael)");
}

}  // namespace
