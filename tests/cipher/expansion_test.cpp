// The quiet key expansion against FIPS-197, Appendix A: every word of the
// three expansions, rows of its tables with their intermediate values, and
// the round keys made of the words.
#include "cipher/expansion.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <string>

#include "blocks.hpp"
#include "cipher/tables.hpp"
#include "fips197.hpp"
#include "tests/cipher/slow_field.hpp"

namespace {

// An appendix's expansion, printed four words a round key; its key is the
// first Nk words.
struct Published {
  const char* name;
  KeySize size;
  int Nk, Nr, words;  // FIPS-197, Figure 4, and 4 (Nr + 1)
  const fips197::ByteString* roundKeys;
};

void PrintTo(const Published& p, std::ostream* os) {
  *os << p.name;
}

const Published kPublished[] = {
    {"AppendixA1", KeySize::Aes128, 4, 10, 44, fips197::appendixA1RoundKeys.data()},
    {"AppendixA2", KeySize::Aes192, 6, 12, 52, fips197::appendixA2RoundKeys.data()},
    {"AppendixA3", KeySize::Aes256, 8, 14, 60, fips197::appendixA3RoundKeys.data()},
};

Word publishedWord(const Published& p, int i) {
  const fips197::ByteString& k = p.roundKeys[i / 4];
  const int b = 4 * (i % 4);
  return Word{k[b]} << 24 | Word{k[b + 1]} << 16 | Word{k[b + 2]} << 8 | k[b + 3];
}

// Words shown as the appendix prints them, so that a failure reads as its row.
std::string hex(Word w) {
  char text[9];
  std::snprintf(text, sizeof text, "%08x", static_cast<unsigned>(w));
  return text;
}

KeyMatrix keyOf(const Published& p) {
  return blocks::keyOf(p.roundKeys, p.Nk);
}

class Expansion : public testing::TestWithParam<Published> {};

TEST_P(Expansion, SizesAreThoseOfTheStandard) {
  const Published& p = GetParam();
  EXPECT_EQ(keyWords(p.size), p.Nk);
  EXPECT_EQ(rounds(p.size), p.Nr);
  EXPECT_EQ(keyBitsOf(p.size), 32 * p.Nk);
  EXPECT_EQ(keySizeForBits(32 * p.Nk), p.size);
  EXPECT_EQ(expandKey(p.size, keyOf(p)).words, p.words);
}

TEST_P(Expansion, GivesEveryPublishedWord) {
  const Published& p = GetParam();
  const KeyExpansion e = expandKey(p.size, keyOf(p));
  for (int i = 0; i < p.words; i++) {
    EXPECT_EQ(hex(e.w[i]), hex(publishedWord(p, i))) << "w[" << i << "]";
  }
  for (int i = p.words; i < kMaxWords; i++) {
    EXPECT_EQ(e.w[i], 0u) << "w[" << i << "] past the expansion";
  }
}

TEST_P(Expansion, RoundKeysAreItsWordsFourAtATime) {
  const Published& p = GetParam();
  const RoundKeyArray rk = roundKeysOf(expandKey(p.size, keyOf(p)));
  for (int r = 0; r < 15; r++) {
    const BlockMatrix expected = r <= p.Nr ? fips197::toMatrix(p.roundKeys[r]) : BlockMatrix{};
    EXPECT_EQ(blocks::show(rk[r]), blocks::show(expected)) << "K[" << r << "]";
  }
}

// Every row worked again from its temp, with bytes and powers of 02 counted
// here: which steps the row takes, and the value after each.
TEST_P(Expansion, EveryRowTakesTheStepsOfItsPlace) {
  const Published& p = GetParam();
  const KeyExpansion e = expandKey(p.size, keyOf(p));
  std::uint8_t power = 0x01;  // Rcon[1]
  for (int i = p.Nk; i < p.words; i++) {
    SCOPED_TRACE("i = " + std::to_string(i));
    const ExpansionRow& row = e.rows[i - p.Nk];
    EXPECT_EQ(row.i, i);
    EXPECT_EQ(row.temp, publishedWord(p, i - 1));
    EXPECT_EQ(row.wBack, publishedWord(p, i - p.Nk));
    EXPECT_EQ(row.w, publishedWord(p, i));
    Word temp = row.temp;
    if (i % p.Nk == 0) {
      EXPECT_EQ(row.derivation, Derivation::RotSubRcon);
      std::array<std::uint8_t, 4> b{};
      for (int n = 0; n < 4; n++) {
        b[n] = static_cast<std::uint8_t>(temp >> (24 - 8 * ((n + 1) % 4)));
      }
      EXPECT_EQ(row.afterRotWord, Word{b[0]} << 24 | Word{b[1]} << 16 | Word{b[2]} << 8 | b[3]);
      EXPECT_EQ(row.afterSubWord,
                Word{S[b[0]]} << 24 | Word{S[b[1]]} << 16 | Word{S[b[2]]} << 8 | S[b[3]]);
      EXPECT_EQ(row.rcon, Word{power} << 24);
      EXPECT_EQ(row.afterRconXor, row.afterSubWord ^ row.rcon);
      temp = row.afterRconXor;
      power = slowMul(power, 0x02);
    } else if (p.Nk == 8 && i % 8 == 4) {
      EXPECT_EQ(row.derivation, Derivation::SubWordOnly);
      EXPECT_EQ(row.afterSubWord, subWord(temp));
      temp = row.afterSubWord;
    } else {
      EXPECT_EQ(row.derivation, Derivation::Copy);
    }
    EXPECT_EQ(row.w, row.wBack ^ temp);
  }
}

INSTANTIATE_TEST_SUITE_P(Published, Expansion, testing::ValuesIn(kPublished),
                         [](const testing::TestParamInfo<Published>& info) {
                           return std::string(info.param.name);
                         });

// Rows of Appendix A as printed; 0 stands for a column the row leaves blank.
struct PublishedRow {
  int appendix;  // index into kPublished
  ExpansionRow row;
};

constexpr PublishedRow kPublishedRows[] = {
    // A.1, the first two rows and the last with a round constant.
    {0,
     {4, Derivation::RotSubRcon, 0x09cf4f3c, 0xcf4f3c09, 0x8a84eb01, 0x01000000, 0x8b84eb01,
      0x2b7e1516, 0xa0fafe17}},
    {0, {5, Derivation::Copy, 0xa0fafe17, 0, 0, 0, 0, 0x28aed2a6, 0x88542cb1}},
    {0,
     {40, Derivation::RotSubRcon, 0x575c006e, 0x5c006e57, 0x4a639f5b, 0x36000000, 0x7c639f5b,
      0xac7766f3, 0xd014f9a8}},
    // A.2, its first row.
    {1,
     {6, Derivation::RotSubRcon, 0x522c6b7b, 0x2c6b7b52, 0x717f2100, 0x01000000, 0x707f2100,
      0x8e73b0f7, 0xfe0c91f7}},
    // A.3, its first row and the first of the SubWord alone.
    {2,
     {8, Derivation::RotSubRcon, 0x0914dff4, 0x14dff409, 0xfa9ebf01, 0x01000000, 0xfb9ebf01,
      0x603deb10, 0x9ba35411}},
    {2, {12, Derivation::SubWordOnly, 0x2067fcde, 0, 0xb785b01d, 0, 0, 0x1f352c07, 0xa8b09c1a}},
};

TEST(ExpansionRows, AreThoseAppendixAPrints) {
  for (const PublishedRow& published : kPublishedRows) {
    const Published& p = kPublished[published.appendix];
    const ExpansionRow& want = published.row;
    const KeyExpansion e = expandKey(p.size, keyOf(p));
    const ExpansionRow& got = e.rows[want.i - p.Nk];
    SCOPED_TRACE(std::string(p.name) + ", i = " + std::to_string(want.i));
    EXPECT_EQ(got.i, want.i);
    EXPECT_EQ(got.derivation, want.derivation);
    EXPECT_EQ(hex(got.temp), hex(want.temp));
    EXPECT_EQ(hex(got.afterRotWord), hex(want.afterRotWord));
    EXPECT_EQ(hex(got.afterSubWord), hex(want.afterSubWord));
    EXPECT_EQ(hex(got.rcon), hex(want.rcon));
    EXPECT_EQ(hex(got.afterRconXor), hex(want.afterRconXor));
    EXPECT_EQ(hex(got.wBack), hex(want.wBack));
    EXPECT_EQ(hex(got.w), hex(want.w));
  }
}

// The word helpers on the bytes of Appendix A.1, i = 4, and the constants.
TEST(ExpansionWords, RotateSubstituteAndCount) {
  EXPECT_EQ(rotWord(0x09cf4f3c), 0xcf4f3c09u);
  EXPECT_EQ(subWord(0xcf4f3c09), 0x8a84eb01u);
  constexpr Word kRcon[] = {0x01000000, 0x02000000, 0x04000000, 0x08000000, 0x10000000,
                            0x20000000, 0x40000000, 0x80000000, 0x1b000000, 0x36000000};
  for (int j = 1; j <= 10; j++) {
    EXPECT_EQ(rconWord(j), kRcon[j - 1]) << "Rcon[" << j << "]";
  }
  KeyMatrix key{};
  key[0][7] = 0x09;
  key[1][7] = 0xcf;
  key[2][7] = 0x4f;
  key[3][7] = 0x3c;
  EXPECT_EQ(columnWord(key, 7), 0x09cf4f3cu);
}

}  // namespace
