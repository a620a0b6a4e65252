// Decryption against published ciphertexts with published round keys, and
// against an encryption built here from the round transformations; the
// inverse cipher's and the equivalent inverse cipher's records of every
// state against Appendix C's tables.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <random>
#include <string>

#include "blocks.hpp"
#include "cipher/decrypt.hpp"
#include "cipher/expansion.hpp"
#include "cipher/round.hpp"
#include "cipher/tables.hpp"
#include "cipher/trace.hpp"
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

// ---- The typed inverse ciphers and their traces ---------------------------------

namespace {

struct InverseCipherCase {
  const char* name;
  KeySize size;
  const fips197::ByteString* roundKeys;  // the expansion, its key first
  const fips197::InverseRoundValues* rounds;
  fips197::ByteString ciphertext;
};

void PrintTo(const InverseCipherCase& c, std::ostream* os) {
  *os << c.name;
}

const InverseCipherCase kInverseCases[] = {
    {"AppendixC1", KeySize::Aes128, fips197::appendixC1RoundKeys.data(),
     fips197::appendixC1InverseRounds.data(), fips197::appendixC1Ciphertext},
    {"AppendixC2", KeySize::Aes192, fips197::appendixC2RoundKeys.data(),
     fips197::appendixC2InverseRounds.data(), fips197::appendixC2Ciphertext},
    {"AppendixC3", KeySize::Aes256, fips197::appendixC3RoundKeys.data(),
     fips197::appendixC3InverseRounds.data(), fips197::appendixC3Ciphertext},
};

RoundKeyArray expandedKeysOf(const InverseCipherCase& c) {
  return roundKeysOf(expandKey(c.size, blocks::keyOf(c.roundKeys, keyWords(c.size))));
}

struct Expected {
  int round;
  StateName name;
  BlockMatrix state;
};
using ExpectedStates = std::array<Expected, 72>;

// The trace, state by state in order, against the states expected.
void expectTrace(const Trace& trace, const ExpectedStates& expected, int count) {
  int n = 0;
  for (int r = 0; r <= trace.rounds; r++) {
    for (int s = 0; s < trace.round[r].count; s++, n++) {
      ASSERT_LT(n, count) << "more states than the table";
      const NamedState& got = trace.round[r].states[s];
      SCOPED_TRACE("round[" + std::to_string(r) + "]." + nameOf(expected[n].name));
      EXPECT_EQ(r, expected[n].round);
      EXPECT_EQ(got.name, expected[n].name) << nameOf(got.name);
      EXPECT_EQ(blocks::show(got.state), blocks::show(expected[n].state));
    }
  }
  EXPECT_EQ(n, count) << "states missing";
}

class Decipher : public testing::TestWithParam<InverseCipherCase> {};

TEST_P(Decipher, RecordsEveryStateOfTheInverseCipherTable) {
  const InverseCipherCase& c = GetParam();
  const int Nr = rounds(c.size);
  BlockMatrix a = fips197::toMatrix(c.ciphertext);
  Trace trace{};
  decipher(a, c.size, expandedKeysOf(c), &trace);
  ASSERT_EQ(trace.rounds, Nr);
  EXPECT_EQ(blocks::show(a), blocks::show(fips197::appendixC1Plaintext));

  ExpectedStates expected{};
  int count = 0;
  using fips197::toMatrix;
  expected[count++] = {0, StateName::IInput, toMatrix(c.ciphertext)};
  expected[count++] = {0, StateName::IKSch, toMatrix(c.roundKeys[Nr])};
  for (int r = 1; r <= Nr; r++) {
    const fips197::InverseRoundValues& v = c.rounds[r - 1];
    expected[count++] = {r, StateName::IStart, toMatrix(v.istart)};
    expected[count++] = {r, StateName::ISRow, toMatrix(v.isRow)};
    expected[count++] = {r, StateName::ISBox, toMatrix(v.isBox)};
    expected[count++] = {r, StateName::IKSch, toMatrix(v.ikSch)};
    expected[count++] = {r, r < Nr ? StateName::IKAdd : StateName::IOutput, toMatrix(v.ikAdd)};
  }
  expectTrace(trace, expected, count);
}

// The equivalent order meets the same states at the start of each round,
// its InvShiftRows leaves what the inverse cipher's InvSubBytes does, and
// its mixed round keys lead to the next round's start.
TEST_P(Decipher, EquivalentInverseCipherMeetsTheTableAtEveryRound) {
  const InverseCipherCase& c = GetParam();
  const int Nr = rounds(c.size);
  BlockMatrix a = fips197::toMatrix(c.ciphertext);
  Trace trace{};
  decipherEquivalent(a, c.size, expandedKeysOf(c), &trace);
  ASSERT_EQ(trace.rounds, Nr);
  EXPECT_EQ(blocks::show(a), blocks::show(fips197::appendixC1Plaintext));

  ExpectedStates expected{};
  int count = 0;
  using fips197::toMatrix;
  expected[count++] = {0, StateName::IInput, toMatrix(c.ciphertext)};
  expected[count++] = {0, StateName::IKSch, toMatrix(c.roundKeys[Nr])};
  for (int r = 1; r <= Nr; r++) {
    const fips197::InverseRoundValues& v = c.rounds[r - 1];
    BlockMatrix isBox = toMatrix(v.istart);
    Substitution(isBox, Si, 4);
    expected[count++] = {r, StateName::IStart, toMatrix(v.istart)};
    expected[count++] = {r, StateName::ISBox, isBox};
    expected[count++] = {r, StateName::ISRow, toMatrix(v.isBox)};
    BlockMatrix key = toMatrix(v.ikSch);
    if (r < Nr) {
      InvMixColumn(key, 4);
      BlockMatrix mixed = toMatrix(c.rounds[r].istart);
      KeyAddition(mixed, key, 4);
      expected[count++] = {r, StateName::IMCol, mixed};
    }
    expected[count++] = {r, StateName::IKSch, key};
  }
  expected[count++] = {Nr, StateName::IOutput, toMatrix(fips197::appendixC1Plaintext)};
  expectTrace(trace, expected, count);
}

INSTANTIATE_TEST_SUITE_P(Published, Decipher, testing::ValuesIn(kInverseCases),
                         [](const testing::TestParamInfo<InverseCipherCase>& info) {
                           return std::string(info.param.name);
                         });

// FIPS-197, Appendix C.1, the equivalent inverse cipher's round 1 as printed.
TEST(EquivalentInverseCipher, RoundOneOfAppendixC1) {
  const InverseCipherCase& c = kInverseCases[0];
  BlockMatrix a = fips197::toMatrix(c.ciphertext);
  Trace trace{};
  decipherEquivalent(a, c.size, expandedKeysOf(c), &trace);
  const struct {
    StateName name;
    fips197::ByteString bytes;
  } printed[] = {
      {StateName::IStart, fips197::hex("7ad5fda789ef4e272bca100b3d9ff59f")},
      {StateName::ISBox, fips197::hex("bdb52189f261b63d0b107c9e8b6e776e")},
      {StateName::ISRow, fips197::hex("bd6e7c3df2b5779e0b61216e8b10b689")},
      {StateName::IMCol, fips197::hex("4773b91ff72f354361cb018ea1e6cf2c")},
      {StateName::IKSch, fips197::hex("13aa29be9c8faff6f770f58000f7bf03")},
  };
  ASSERT_EQ(trace.round[1].count, 5);
  for (int n = 0; n < 5; n++) {
    EXPECT_EQ(trace.round[1].states[n].name, printed[n].name) << n;
    EXPECT_EQ(blocks::show(trace.round[1].states[n].state), blocks::show(printed[n].bytes))
        << nameOf(printed[n].name);
  }
}

// The mixed keys of the equivalent order: K[0] and K[Nr] as they are.
TEST(EquivalentInverseCipher, MixesTheInnerRoundKeysOnly) {
  const RoundKeyArray rk = fips197::toRoundKeys(fips197::appendixC1RoundKeys);
  const RoundKeyArray dk = equivalentRoundKeys(KeySize::Aes128, rk);
  EXPECT_EQ(blocks::show(dk[0]), blocks::show(rk[0]));
  EXPECT_EQ(blocks::show(dk[9]), blocks::show(fips197::hex("13aa29be9c8faff6f770f58000f7bf03")));
  EXPECT_EQ(blocks::show(dk[10]), blocks::show(rk[10]));
}

// Both orders undo the cipher for any block and round keys.
TEST(TypedDecryption, BothOrdersUndoEncryptionForEveryKeySize) {
  SCOPED_TRACE(testing::Message() << "seed " << blocks::kSeed);
  std::mt19937 rng(blocks::kSeed);
  for (int trial = 0; trial < 50; trial++) {
    const BlockMatrix block = blocks::randomMatrix(rng);
    const RoundKeyArray rk = blocks::randomRoundKeys(rng);
    for (const KeySize size : {KeySize::Aes128, KeySize::Aes192, KeySize::Aes256}) {
      BlockMatrix a = block;
      encrypt(a, rk, rounds(size));
      BlockMatrix b = a;
      decipher(a, size, rk);
      decipherEquivalent(b, size, rk);
      EXPECT_EQ(blocks::show(a), blocks::show(block)) << "trial " << trial;
      EXPECT_EQ(blocks::show(b), blocks::show(block)) << "trial " << trial;
    }
  }
}

}  // namespace
