// Runs on a key and plaintext of the learner's own: the example of FIPS-197,
// Appendix B, whose every round the standard prints, and the published bytes
// spelt another way, which must be the run with no options.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "harness.hpp"
#include "tests/cipher/fips197.hpp"
#include "tutorial.hpp"

namespace {

using tutorial::gridAt;
using tutorial::kIntroScreens;
using tutorial::kKeySchedScreens;
using tutorial::kPauses;
using tutorial::Layout;
using tutorial::shown;

// The command --help offers for Appendix B.
const std::vector<std::string> kAppendixBArguments = {
    "--key", "2b7e1516 28aed2a6 abf71588 09cf4f3c", "--plaintext",
    "3243f6a8 885a308d 313198a2 e0370734"};

const screens::RunResult& appendixBRun() {
  return tutorial::runOf(kAppendixBArguments);
}

// ------------------------------------------------ FIPS-197, Appendix B

// Screen n of the encryption, n = 1 ... 49.
const screens::Screen& encryptionScreen(int n) {
  return tutorial::screenAt(appendixBRun(), kIntroScreens + kKeySchedScreens + n);
}

class AppendixB : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(appendixBRun().screens.size(), kPauses + 0u); }
};

class AppendixBRound : public AppendixB,
                       public ::testing::WithParamInterface<fips197::AppendixBRound> {};

// Each round's values where the walkthrough shows them: a standard round's
// five screens (substitution, linear transformation, row shift, column
// mixing, key addition), the final round's three.
TEST_P(AppendixBRound, ShowsTheStandardsValues) {
  const fips197::AppendixBRound& expected = GetParam();
  if (expected.round < 10) {
    const int first = 2 + 5 * (expected.round - 1);
    const screens::Screen& substitution = encryptionScreen(first);
    const screens::Screen& transformation = encryptionScreen(first + 1);
    const screens::Screen& rowShift = encryptionScreen(first + 2);
    const screens::Screen& columnMixing = encryptionScreen(first + 3);
    const screens::Screen& keyAddition = encryptionScreen(first + 4);
    EXPECT_EQ(gridAt(substitution, Layout::Matrix, 10, 5), shown(expected.start))
        << substitution.dump();
    EXPECT_EQ(gridAt(transformation, Layout::Matrix, 48, 5), shown(expected.afterSubBytes))
        << transformation.dump();
    EXPECT_EQ(gridAt(rowShift, Layout::Matrix, 45, 5), shown(expected.afterShiftRows))
        << rowShift.dump();
    EXPECT_EQ(gridAt(columnMixing, Layout::ColumnBars, 48, 5), shown(expected.afterMixColumns))
        << columnMixing.dump();
    EXPECT_EQ(gridAt(keyAddition, Layout::Matrix, 35, 5), shown(expected.roundKey))
        << keyAddition.dump();
  } else {
    const screens::Screen& substitution = encryptionScreen(47);
    const screens::Screen& rowShift = encryptionScreen(48);
    const screens::Screen& keyAddition = encryptionScreen(49);
    EXPECT_EQ(gridAt(substitution, Layout::Matrix, 10, 5), shown(expected.start))
        << substitution.dump();
    EXPECT_EQ(gridAt(substitution, Layout::Matrix, 45, 5), shown(expected.afterSubBytes))
        << substitution.dump();
    EXPECT_EQ(gridAt(rowShift, Layout::Matrix, 45, 5), shown(expected.afterShiftRows))
        << rowShift.dump();
    EXPECT_EQ(gridAt(keyAddition, Layout::Matrix, 35, 5), shown(expected.roundKey))
        << keyAddition.dump();
  }
}

INSTANTIATE_TEST_SUITE_P(Fips197, AppendixBRound, ::testing::ValuesIn(fips197::appendixBRounds),
                         [](const auto& info) {
                           return "Round" + std::to_string(info.param.round);
                         });

// The initial key addition: the input, the round key K[0] (the cipher key)
// and round 1's start; then the output of the last round.
TEST_F(AppendixB, StartsFromTheInputAndEndsWithTheOutput) {
  const screens::Screen& initial = encryptionScreen(1);
  EXPECT_EQ(gridAt(initial, Layout::Matrix, 10, 8), shown(fips197::appendixBPlaintext))
      << initial.dump();
  EXPECT_EQ(gridAt(initial, Layout::Matrix, 35, 8), shown(fips197::appendixA1RoundKeys[0]))
      << initial.dump();
  EXPECT_EQ(gridAt(initial, Layout::Matrix, 56, 8), shown(fips197::appendixBRounds[0].start))
      << initial.dump();
  const screens::Screen& last = encryptionScreen(49);
  EXPECT_EQ(gridAt(last, Layout::Matrix, 56, 5), shown(fips197::appendixBCiphertext))
      << last.dump();
}

// Screen 5 with the given bytes, naming Appendix B, and the results:
// Appendix B's output, and its input deciphered back.
TEST_F(AppendixB, ScreenFiveAndTheResultsMatchTheirGoldens) {
  EXPECT_TRUE(tutorial::showsGolden(appendixBRun(), kPauses, kIntroScreens, "appendix-b-intro-5"));
  EXPECT_TRUE(tutorial::showsGolden(appendixBRun(), kPauses, kPauses, "appendix-b-results"));
  const std::string results = screens::printedText(appendixBRun().transcript);
  EXPECT_EQ(screens::occurrences(results,
                                 "    Cipher Text  " + shown(fips197::appendixBCiphertext) + " "),
            1);
  EXPECT_EQ(
      screens::occurrences(results, " Decipher Text  " + shown(fips197::appendixBPlaintext) + " "),
      1);
  EXPECT_EQ(screens::describeStatus(appendixBRun().status), "exit 0");
}

// ------------------------------------------- the published bytes, spelt anew

// Lower case, in groups, with tabs and a line break: still the published
// example, so the very run with no options.
TEST(PublishedBytes, HoweverSpeltGiveTheRunWithoutOptions) {
  const screens::RunResult& run = tutorial::runOf({"--key", "000102030405060708090a0b0c0d0e0f",
                                                   "--plaintext=\t00 01 02 03 04 05 06 07\n"
                                                   "08 09 0a 0B 0c 0D 0e 0f "});
  ASSERT_EQ(run.screens.size(), kPauses + 0u);
  for (int pause = 1; pause <= kPauses; ++pause) {
    EXPECT_TRUE(tutorial::showsScreen(run.screens[static_cast<std::size_t>(pause - 1)], pause));
  }
  EXPECT_TRUE(tutorial::completed(run.status, run.transcript, run.penIsDefault));
  EXPECT_TRUE(run.transcript == tutorial::runWithEnter().transcript)
      << "the terminal received other bytes than in the run without options";
}

// The runs compared there are two: runOf makes one run per command line,
// with that command line, and hands the same one back when asked again.
TEST(Runs, AreMadeOncePerCommandLineAndKeptApart) {
  const std::vector<std::string> keyGiven = {"--key", "2b7e1516 28aed2a6 abf71588 09cf4f3c"};
  const screens::RunResult& plain = tutorial::runWithEnter();
  const screens::RunResult& given = tutorial::runOf(keyGiven);
  EXPECT_EQ(&tutorial::runOf(keyGiven), &given);
  EXPECT_EQ(&tutorial::runOf({}), &plain);
  const std::string key = "  K  =  2B7E151628AED2A6ABF7158809CF4F3C.";
  EXPECT_EQ(screens::occurrences(screens::printedText(given.transcript), key), 1);
  EXPECT_EQ(screens::occurrences(screens::printedText(plain.transcript), key), 0);
}

}  // namespace
