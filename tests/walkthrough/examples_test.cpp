// The table of named examples against FIPS-197's published values: each
// known answer is found by its key and plaintext, and the entry holds its
// ciphertext.
#include "walkthrough/examples.hpp"

#include <gtest/gtest.h>

#include <cstddef>
#include <set>
#include <string>

#include "tests/cipher/fips197.hpp"

namespace {

// The example a run would teach with the known answer's key and plaintext.
Example exampleOf(const fips197::KnownAnswer& answer) {
  Example example{};
  example.keyBytes = answer.keyBits / 8;
  // Key byte b is row b mod 4 of word b div 4, which is column (b div 4)
  // mod 4 of K[b div 16].
  for (int b = 0; b < example.keyBytes; ++b) {
    example.key[static_cast<std::size_t>(b)] = answer.roundKeys[b / 16][b % 4][(b / 4) % 4];
  }
  example.plaintext = fips197::toMatrix(answer.plaintext);
  return example;
}

class KnownAnswer : public ::testing::TestWithParam<fips197::KnownAnswer> {};

TEST_P(KnownAnswer, IsANamedExampleWithItsCiphertext) {
  const NamedExample* named = namedExample(exampleOf(GetParam()));
  ASSERT_NE(named, nullptr);
  EXPECT_EQ(plan::keyBytes(named->published), GetParam().keyBits / 8);
  EXPECT_EQ(named->published.ciphertext, GetParam().ciphertext) << named->published.name;
}

// Deciphering, the same entry is found by the key and the ciphertext, and
// the plaintext's bytes do not count.
TEST_P(KnownAnswer, DecipheredIsTheSameNamedExample) {
  Example example = exampleOf(GetParam());
  const NamedExample* enciphering = namedExample(example);
  example.deciphers = true;
  example.ciphertext = fips197::toMatrix(GetParam().ciphertext);
  example.plaintext = {};
  EXPECT_EQ(namedExample(example), enciphering);
  example.ciphertext[3][3] ^= 1;
  EXPECT_EQ(namedExample(example), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Fips197, KnownAnswer, ::testing::ValuesIn(fips197::kKnownAnswers),
                         [](const auto& info) { return std::string(info.param.name); });

// Each known answer names an entry of its own, and the table has no other.
TEST(NamedExamples, AreTheKnownAnswers) {
  std::set<const NamedExample*> found;
  for (const fips197::KnownAnswer& answer : fips197::kKnownAnswers) {
    found.insert(namedExample(exampleOf(answer)));
  }
  found.erase(nullptr);
  EXPECT_EQ(found.size(), std::size(kNamedExamples));
}

// A key is all its bytes: C.2's key, whose first 16 are the tutorial's own
// key, with the tutorial's own plaintext is no named example, nor is C.2
// with its key's last byte changed.
TEST(NamedExamples, NeedTheWholeKey) {
  fips197::KnownAnswer answer = fips197::kTutorialExample;
  answer.keyBits = 192;
  answer.roundKeys = fips197::toRoundKeys(fips197::appendixC2RoundKeys);
  EXPECT_EQ(namedExample(exampleOf(answer)), nullptr);
  answer.plaintext = fips197::appendixC1Plaintext;
  ASSERT_NE(namedExample(exampleOf(answer)), nullptr);
  answer.roundKeys[1][3][1] ^= 1;  // key byte 23
  EXPECT_EQ(namedExample(exampleOf(answer)), nullptr);
}

}  // namespace
