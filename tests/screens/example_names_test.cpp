// Screen 5 names the example a run teaches: one that FIPS-197 prints round
// by round, known by its bytes however they were given; or says which value
// was the learner's when only one was given; or, for both, how to check an
// own example.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "harness.hpp"
#include "tutorial.hpp"

namespace {

struct NamedCase {
  const char* name;
  std::vector<std::string> arguments;
  const char* golden;  // screen 5
};

void PrintTo(const NamedCase& c, std::ostream* os) {
  *os << c.name;
}

const NamedCase kCases[] = {
    // FIPS-197, Appendix B, in upper case and the = form.
    {"AppendixB",
     {"--key=2B7E1516 28AED2A6 ABF71588 09CF4F3C", "--plaintext=3243F6A8885A308D313198A2E0370734"},
     "appendix-b-intro-5"},
    // C.1's key is the tutorial's own, so its plaintext alone is C.1.
    {"AppendixC1ByItsPlaintextAlone",
     {"--plaintext", "00112233445566778899aabbccddeeff"},
     "appendix-c1-intro-5"},
    // Appendix B's key with the tutorial's own plaintext is no published
    // pair, nor is Appendix B's plaintext with the tutorial's own key.
    {"KeyAlone", {"--key", "2b7e151628aed2a6abf7158809cf4f3c"}, "key-given-intro-5"},
    {"PlaintextAlone",
     {"--plaintext", "3243f6a8885a308d313198a2e0370734"},
     "plaintext-given-intro-5"},
    // The tutorial's own key and 8 bytes more: C.2's key, but with the
    // tutorial's plaintext neither C.2 nor the tutorial's own example.
    {"Aes192KeyStartingWithThePublishedKey",
     {"--key", "000102030405060708090a0b0c0d0e0f1011121314151617"},
     "aes192-key-given-intro-5"},
    // The tutorial's own key and eight zero bytes: a 192-bit key of one's
    // own, not the 128-bit published key.
    {"Aes192KeyOfThePublishedKeyAndEightZeros",
     {"--key", "000102030405060708090a0b0c0d0e0f0000000000000000"},
     "aes192-zero-ended-key-intro-5"},
    // Both given, and no published pair: Appendix B's key with C.1's plaintext.
    {"OwnExample",
     {"--plaintext", "00112233445566778899aabbccddeeff", "--key",
      "2b7e151628aed2a6abf7158809cf4f3c"},
     "own-example-intro-5"},
};

class ScreenFive : public ::testing::TestWithParam<NamedCase> {};

TEST_P(ScreenFive, NamesTheExample) {
  screens::Options options = tutorial::options();
  options.arguments = GetParam().arguments;
  screens::Session session;
  ASSERT_TRUE(session.start(options));
  ASSERT_TRUE(tutorial::walkTo(session, tutorial::kIntroScreens));
  EXPECT_TRUE(screens::matchesGolden(session.screen(), tutorial::kGoldenDir, GetParam().golden));
}

INSTANTIATE_TEST_SUITE_P(Examples, ScreenFive, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
