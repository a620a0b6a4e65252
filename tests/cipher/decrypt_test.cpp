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

// FIPS-197, Section 5.1: the initial key addition, Nr - 1 standard rounds
// and a final round without MixColumns. Quiet, for checking decryption only.
void encrypt(BlockMatrix& a, const RoundKeyArray& rk, int rounds) {
  KeyAddition(a, rk[0], 4);
  for (int r = 1; r < rounds; r++) {
    Substitution(a, S, 4);
    ShiftRow(a, 0, 4);
    MixColumn(a, 4);
    KeyAddition(a, rk[r], 4);
  }
  Substitution(a, S, 4);
  ShiftRow(a, 0, 4);
  KeyAddition(a, rk[rounds], 4);
}

// Nr of FIPS-197, Figure 4, for the known answers' key lengths.
int roundsOfKey(int keyBits) {
  return keyBits == 256 ? 14 : keyBits == 192 ? 12 : 10;
}

class KnownAnswer : public testing::TestWithParam<fips197::KnownAnswer> {};

TEST_P(KnownAnswer, DecryptsToThePlaintext) {
  const fips197::KnownAnswer& v = GetParam();
  BlockMatrix a = fips197::toMatrix(v.ciphertext);
  EXPECT_EQ(rijndaelDecrypt(a, v.keyBits, 128, v.roundKeys), 0);
  EXPECT_EQ(blocks::show(a), blocks::show(fips197::toMatrix(v.plaintext)));
}

// The round-trip test below leans on this encryption being right.
TEST_P(KnownAnswer, TestEncryptionGivesTheCiphertext) {
  const fips197::KnownAnswer& v = GetParam();
  BlockMatrix a = fips197::toMatrix(v.plaintext);
  encrypt(a, v.roundKeys, roundsOfKey(v.keyBits));
  EXPECT_EQ(blocks::show(a), blocks::show(fips197::toMatrix(v.ciphertext)));
}

INSTANTIATE_TEST_SUITE_P(Published, KnownAnswer, testing::ValuesIn(fips197::kKnownAnswers),
                         [](const testing::TestParamInfo<fips197::KnownAnswer>& info) {
                           return std::string(info.param.name);
                         });

// The key length selects the rounds: 192 and 256 bits their own, any other
// value the 10 of a 128-bit key. The block length is never read.
struct Lengths {
  int keyBits;
  int blockBits;
  int rounds;
};

constexpr Lengths kLengths[] = {
    {128, 128, 10}, {192, 128, 12}, {256, 128, 14}, {192, 256, 12}, {256, 0, 14},   {0, 0, 10},
    {-1, 128, 10},  {160, 192, 10}, {224, 128, 10}, {512, 256, 10}, {193, 128, 10}, {255, -128, 10},
};

TEST(RijndaelDecrypt, UndoesEncryptionWithTheRoundsItsKeyLengthSelects) {
  SCOPED_TRACE(testing::Message() << "seed " << blocks::kSeed);
  std::mt19937 rng(blocks::kSeed);
  for (int trial = 0; trial < 100; trial++) {
    const BlockMatrix block = blocks::randomMatrix(rng);
    const RoundKeyArray rk = blocks::randomRoundKeys(rng);
    for (const Lengths& lengths : kLengths) {
      BlockMatrix a = block;
      encrypt(a, rk, lengths.rounds);
      EXPECT_EQ(rijndaelDecrypt(a, lengths.keyBits, lengths.blockBits, rk), 0);
      EXPECT_EQ(blocks::show(a), blocks::show(block))
          << "trial " << trial << ", keyBits " << lengths.keyBits << ", blockBits "
          << lengths.blockBits;
    }
  }
}

}  // namespace
