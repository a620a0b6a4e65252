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

// The inverse cipher's tables, which the screen tests read the walk against,
// laid beside what the appendices print for the cipher: inverse round r
// undoes round Nr + 1 - r, so it starts from that round's ShiftRows, goes
// back through its SubBytes to its start, takes the round keys last first
// and ends with the MixColumns of round Nr - r; the last gives the input.
struct InverseTable {
  const char* name;
  int rounds;
  const fips197::InverseRoundValues* inverse;
  const fips197::RoundValues* cipher;  // round[1] ... round[Nr - 1]
  fips197::FinalRoundValues finalRound;
  RoundKeyArray roundKeys;
};

void PrintTo(const InverseTable& table, std::ostream* os) {
  *os << table.name;
}

class InverseCipherTable : public testing::TestWithParam<InverseTable> {};

TEST_P(InverseCipherTable, MirrorsThePublishedCipherRounds) {
  const InverseTable& t = GetParam();
  const int Nr = t.rounds;
  for (int r = 1; r <= Nr; r++) {
    SCOPED_TRACE("round[" + std::to_string(r) + "]");
    const fips197::InverseRoundValues& v = t.inverse[r - 1];
    const int undone = Nr + 1 - r;  // the cipher's round
    const fips197::ByteString& sRow = undone == Nr ? t.finalRound.sRow : t.cipher[undone - 1].sRow;
    const fips197::ByteString& sBox = undone == Nr ? t.finalRound.sBox : t.cipher[undone - 1].sBox;
    const fips197::ByteString& start =
        undone == Nr ? t.finalRound.start : t.cipher[undone - 1].start;
    EXPECT_EQ(v.istart, sRow);
    EXPECT_EQ(v.isRow, sBox);
    EXPECT_EQ(v.isBox, start);
    EXPECT_EQ(blocks::show(fips197::toMatrix(v.ikSch)), blocks::show(t.roundKeys[Nr - r]));
    if (r < Nr) {
      EXPECT_EQ(v.ikAdd, t.cipher[Nr - r - 1].mCol);
    } else {
      EXPECT_EQ(v.ikAdd, fips197::appendixC1Plaintext);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Published, InverseCipherTable,
    testing::Values(InverseTable{"Fips197AppendixC2", 12, fips197::appendixC2InverseRounds.data(),
                                 fips197::appendixC2Rounds.data(), fips197::appendixC2FinalRound,
                                 fips197::toRoundKeys(fips197::appendixC2RoundKeys)},
                    InverseTable{"Fips197AppendixC3", 14, fips197::appendixC3InverseRounds.data(),
                                 fips197::appendixC3Rounds.data(), fips197::appendixC3FinalRound,
                                 fips197::toRoundKeys(fips197::appendixC3RoundKeys)}),
    [](const testing::TestParamInfo<InverseTable>& info) { return std::string(info.param.name); });

// C.1 prints no cipher rounds here; its inverse table starts from the
// published ciphertext, takes the published round keys and ends with the
// input.
TEST(InverseCipherTable, OfAppendixC1RunsFromTheCiphertextToTheInput) {
  const auto& rounds = fips197::appendixC1InverseRounds;
  const RoundKeyArray rk = fips197::toRoundKeys(fips197::appendixC1RoundKeys);
  BlockMatrix start = fips197::toMatrix(fips197::appendixC1Ciphertext);
  KeyAddition(start, rk[10], 4);
  EXPECT_EQ(blocks::show(fips197::toMatrix(rounds[0].istart)), blocks::show(start));
  for (int r = 1; r <= 10; r++) {
    EXPECT_EQ(blocks::show(fips197::toMatrix(rounds[r - 1].ikSch)), blocks::show(rk[10 - r]))
        << "round[" << r << "]";
  }
  EXPECT_EQ(rounds[9].ikAdd, fips197::appendixC1Plaintext);
}
