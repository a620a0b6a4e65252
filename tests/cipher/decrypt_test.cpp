// Decryption against published ciphertexts with published round keys, and
// against an encryption built here from the round transformations.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>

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

struct Vector {
  const char* name;
  const fips197::RoundKeyStrings& roundKeys;
  fips197::ByteString plaintext, ciphertext;
};

const Vector kVectors[] = {
    {"AppendixB", fips197::appendixA1RoundKeys, fips197::appendixBPlaintext,
     fips197::appendixBCiphertext},
    {"AppendixC1", fips197::appendixC1RoundKeys, fips197::appendixC1Plaintext,
     fips197::appendixC1Ciphertext},
    // The tutorial's example: key and plaintext 00 01 ... 0f. Its key is the
    // key of FIPS-197, Appendix C.1.
    {"TutorialExample", fips197::appendixC1RoundKeys,
     fips197::hex("00010203 04050607 08090a0b 0c0d0e0f"),
     fips197::hex("0a940bb5 416ef045 f1c39458 c653ea5a")},
};

class KnownAnswer : public testing::TestWithParam<Vector> {};

TEST_P(KnownAnswer, DecryptsToThePlaintext) {
  const Vector& v = GetParam();
  BlockMatrix a = fips197::toMatrix(v.ciphertext);
  EXPECT_EQ(rijndaelDecrypt(a, 128, 128, fips197::toRoundKeys(v.roundKeys)), 0);
  EXPECT_EQ(blocks::show(a), blocks::show(fips197::toMatrix(v.plaintext)));
}

// The round-trip test below leans on this encryption being right.
TEST_P(KnownAnswer, TestEncryptionGivesTheCiphertext) {
  const Vector& v = GetParam();
  BlockMatrix a = fips197::toMatrix(v.plaintext);
  encrypt(a, fips197::toRoundKeys(v.roundKeys));
  EXPECT_EQ(blocks::show(a), blocks::show(fips197::toMatrix(v.ciphertext)));
}

INSTANTIATE_TEST_SUITE_P(Published, KnownAnswer, testing::ValuesIn(kVectors),
                         [](const testing::TestParamInfo<Vector>& info) {
                           return info.param.name;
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
