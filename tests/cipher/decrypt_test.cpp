// Decryption against published ciphertexts with published round keys, and
// against an encryption built here from the round transformations.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>

#include "blocks.hpp"
#include "cipher/decrypt.hpp"
#include "cipher/round.hpp"
#include "cipher/tables.hpp"
#include "fips197.hpp"

namespace {

// FIPS-197, Section 5.1: the initial key addition, nine standard rounds and
// a final round without MixColumns. Quiet, for checking decryption only.
void encrypt(BlockMatrix& a, const RoundKeyArray& rk) {
  KeyAddition(a, rk[0], 4);
  for (int r = 1; r < 10; r++) {
    Substitution(a, S, 4);
    ShiftRow(a, 0, 4);
    MixColumn(a, 4);
    KeyAddition(a, rk[r], 4);
  }
  Substitution(a, S, 4);
  ShiftRow(a, 0, 4);
  KeyAddition(a, rk[10], 4);
}

class KnownAnswer : public testing::TestWithParam<fips197::KnownAnswer> {};

TEST_P(KnownAnswer, DecryptsToThePlaintext) {
  const fips197::KnownAnswer& v = GetParam();
  BlockMatrix a = fips197::toMatrix(v.ciphertext);
  EXPECT_EQ(rijndaelDecrypt(a, 128, 128, fips197::toRoundKeys(v.roundKeys)), 0);
  EXPECT_EQ(blocks::show(a), blocks::show(fips197::toMatrix(v.plaintext)));
}

// The round-trip test below leans on this encryption being right.
TEST_P(KnownAnswer, TestEncryptionGivesTheCiphertext) {
  const fips197::KnownAnswer& v = GetParam();
  BlockMatrix a = fips197::toMatrix(v.plaintext);
  encrypt(a, fips197::toRoundKeys(v.roundKeys));
  EXPECT_EQ(blocks::show(a), blocks::show(fips197::toMatrix(v.ciphertext)));
}

INSTANTIATE_TEST_SUITE_P(Published, KnownAnswer, testing::ValuesIn(fips197::kKnownAnswers),
                         [](const testing::TestParamInfo<fips197::KnownAnswer>& info) {
                           return std::string(info.param.name);
                         });

TEST(RijndaelDecrypt, UndoesEncryptionForAnyKeysAndLengths) {
  // The lengths are not read, so none of these may change the result.
  constexpr int lengths[][2] = {{128, 128}, {0, 0}, {192, 256}, {-1, 128}, {256, -128}};
  SCOPED_TRACE(testing::Message() << "seed " << blocks::kSeed);
  std::mt19937 rng(blocks::kSeed);
  for (int trial = 0; trial < 200; trial++) {
    const BlockMatrix block = blocks::randomMatrix(rng);
    const RoundKeyArray rk = blocks::randomRoundKeys(rng);
    BlockMatrix ciphertext = block;
    encrypt(ciphertext, rk);
    for (const auto& bits : lengths) {
      BlockMatrix a = ciphertext;
      EXPECT_EQ(rijndaelDecrypt(a, bits[0], bits[1], rk), 0);
      EXPECT_EQ(blocks::show(a), blocks::show(block))
          << "trial " << trial << ", keyBits " << bits[0] << ", blockBits " << bits[1];
    }
  }
}

}  // namespace
