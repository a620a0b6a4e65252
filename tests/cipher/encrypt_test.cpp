// The quiet encryption against FIPS-197's published ciphertexts, with the
// published round keys and with keys expanded here; the typed core (the key
// expansion, the cipher and both inverse ciphers) on the same known answers;
// and the cipher's record of every state against the appendices' tables.
#include "cipher/encrypt.hpp"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "blocks.hpp"
#include "cipher/decrypt.hpp"
#include "cipher/expansion.hpp"
#include "cipher/trace.hpp"
#include "fips197.hpp"

namespace {

class QuietEncryption : public testing::TestWithParam<fips197::KnownAnswer> {};

TEST_P(QuietEncryption, GivesThePublishedCiphertext) {
  const fips197::KnownAnswer& v = GetParam();
  BlockMatrix a = fips197::toMatrix(v.plaintext);
  EXPECT_EQ(rijndaelQuietEncrypt(a, v.keyBits, 128, v.roundKeys), 0);
  EXPECT_EQ(blocks::show(a), blocks::show(fips197::toMatrix(v.ciphertext)));
}

// What the results of a deciphering run rely on: the cipher text comes back.
TEST_P(QuietEncryption, EnciphersTheDecryptionBack) {
  const fips197::KnownAnswer& v = GetParam();
  BlockMatrix a = fips197::toMatrix(v.ciphertext);
  rijndaelDecrypt(a, v.keyBits, 128, v.roundKeys);
  rijndaelQuietEncrypt(a, v.keyBits, 128, v.roundKeys);
  EXPECT_EQ(blocks::show(a), blocks::show(fips197::toMatrix(v.ciphertext)));
}

INSTANTIATE_TEST_SUITE_P(Published, QuietEncryption, testing::ValuesIn(fips197::kKnownAnswers),
                         [](const testing::TestParamInfo<fips197::KnownAnswer>& info) {
                           return std::string(info.param.name);
                         });

// ---- The typed core on the same known answers ---------------------------------

// The key a known answer's round keys were expanded from: their first Nk
// words, word c as column c.
KeyMatrix keyOf(const fips197::KnownAnswer& v, KeySize size) {
  KeyMatrix key{};
  for (int c = 0; c < keyWords(size); c++) {
    for (int i = 0; i < 4; i++) {
      key[i][c] = v.roundKeys[c / 4][i][c % 4];
    }
  }
  return key;
}

class TypedCore : public testing::TestWithParam<fips197::KnownAnswer> {
 protected:
  KeySize size() const { return keySizeForBits(GetParam().keyBits); }
  RoundKeyArray expanded() const {
    return roundKeysOf(expandKey(size(), keyOf(GetParam(), size())));
  }
};

TEST_P(TypedCore, ExpandsTheKeyToThePublishedRoundKeys) {
  const RoundKeyArray rk = expanded();
  for (int r = 0; r <= rounds(size()); r++) {
    EXPECT_EQ(blocks::show(rk[r]), blocks::show(GetParam().roundKeys[r])) << "K[" << r << "]";
  }
}

TEST_P(TypedCore, EnciphersToTheCiphertext) {
  BlockMatrix a = fips197::toMatrix(GetParam().plaintext);
  encipher(a, size(), expanded());
  EXPECT_EQ(blocks::show(a), blocks::show(GetParam().ciphertext));
}

TEST_P(TypedCore, DeciphersToThePlaintextInBothOrders) {
  BlockMatrix a = fips197::toMatrix(GetParam().ciphertext);
  BlockMatrix b = a;
  decipher(a, size(), expanded());
  decipherEquivalent(b, size(), expanded());
  EXPECT_EQ(blocks::show(a), blocks::show(GetParam().plaintext));
  EXPECT_EQ(blocks::show(b), blocks::show(GetParam().plaintext));
}

INSTANTIATE_TEST_SUITE_P(Published, TypedCore, testing::ValuesIn(fips197::kKnownAnswers),
                         [](const testing::TestParamInfo<fips197::KnownAnswer>& info) {
                           return std::string(info.param.name);
                         });

// ---- The typed cipher and its trace -------------------------------------------

// What an appendix prints for round r of the cipher; round[Nr] has no m_col.
struct CipherRound {
  fips197::ByteString start, sBox, sRow, mCol, kSch;
};

struct CipherTable {
  const char* name;
  KeySize size;
  const fips197::ByteString* roundKeys;  // the expansion, its key first
  fips197::ByteString input, output;
  std::array<CipherRound, 15> round;  // round[1] ... round[Nr]
};

void PrintTo(const CipherTable& table, std::ostream* os) {
  *os << table.name;
}

// Appendix B, with the key of Appendix A.1.
CipherTable appendixB() {
  CipherTable t{"AppendixB",
                KeySize::Aes128,
                fips197::appendixA1RoundKeys.data(),
                fips197::appendixBPlaintext,
                fips197::appendixBCiphertext,
                {}};
  for (const fips197::AppendixBRound& b : fips197::appendixBRounds) {
    t.round[b.round] = {b.start, b.afterSubBytes, b.afterShiftRows, b.afterMixColumns, b.roundKey};
  }
  return t;
}

// Appendix C.2 or C.3, whose cipher rounds are printed.
template <std::size_t K, std::size_t R>
CipherTable appendixC(const char* name, KeySize size,
                      const std::array<fips197::ByteString, K>& keys,
                      const std::array<fips197::RoundValues, R>& rounds,
                      const fips197::FinalRoundValues& last, const fips197::ByteString& output) {
  CipherTable t{name, size, keys.data(), fips197::appendixC1Plaintext, output, {}};
  for (std::size_t r = 1; r <= R; r++) {
    const fips197::RoundValues& v = rounds[r - 1];
    t.round[r] = {v.start, v.sBox, v.sRow, v.mCol, keys[r]};
  }
  t.round[R + 1] = {last.start, last.sBox, last.sRow, {}, keys[R + 1]};
  return t;
}

// Appendix C.1's cipher rounds read off its inverse cipher, as the inverse
// tables of C.2 and C.3 mirror their cipher's: inverse round Nr + 1 - r
// starts from round r's s_row and passes its s_box to its start, and inverse
// round Nr - r ends with round r's m_col.
CipherTable appendixC1() {
  constexpr int Nr = 10;
  const auto& inverse = fips197::appendixC1InverseRounds;
  CipherTable t{"AppendixC1",
                KeySize::Aes128,
                fips197::appendixC1RoundKeys.data(),
                fips197::appendixC1Plaintext,
                fips197::appendixC1Ciphertext,
                {}};
  for (int r = 1; r <= Nr; r++) {
    const fips197::InverseRoundValues& undoing = inverse[Nr - r];
    const fips197::ByteString mCol = r < Nr ? inverse[Nr - r - 1].ikAdd : fips197::ByteString{};
    t.round[r] = {undoing.isBox, undoing.isRow, undoing.istart, mCol,
                  fips197::appendixC1RoundKeys[r]};
  }
  return t;
}

const CipherTable kCipherTables[] = {
    appendixB(),
    appendixC1(),
    appendixC("AppendixC2", KeySize::Aes192, fips197::appendixC2RoundKeys,
              fips197::appendixC2Rounds, fips197::appendixC2FinalRound,
              fips197::appendixC2Ciphertext),
    appendixC("AppendixC3", KeySize::Aes256, fips197::appendixC3RoundKeys,
              fips197::appendixC3Rounds, fips197::appendixC3FinalRound,
              fips197::appendixC3Ciphertext),
};

class Encipher : public testing::TestWithParam<CipherTable> {};

Trace traceOf(const CipherTable& t, BlockMatrix& a) {
  const KeyMatrix key = blocks::keyOf(t.roundKeys, keyWords(t.size));
  Trace trace{};
  encipher(a, t.size, roundKeysOf(expandKey(t.size, key)), &trace);
  return trace;
}

TEST_P(Encipher, FromTheKeyGivesThePublishedOutput) {
  const CipherTable& t = GetParam();
  BlockMatrix a = fips197::toMatrix(t.input);
  traceOf(t, a);
  EXPECT_EQ(blocks::show(a), blocks::show(t.output));
}

TEST_P(Encipher, RecordsEveryStateOfTheTable) {
  const CipherTable& t = GetParam();
  BlockMatrix a = fips197::toMatrix(t.input);
  const Trace trace = traceOf(t, a);
  const int Nr = rounds(t.size);
  ASSERT_EQ(trace.rounds, Nr);
  struct Expected {
    int round;
    StateName name;
    fips197::ByteString bytes;
  };
  std::array<Expected, 72> expected{};
  int count = 0;
  expected[count++] = {0, StateName::Input, t.input};
  expected[count++] = {0, StateName::KSch, t.roundKeys[0]};
  for (int r = 1; r <= Nr; r++) {
    const CipherRound& v = t.round[r];
    expected[count++] = {r, StateName::Start, v.start};
    expected[count++] = {r, StateName::SBox, v.sBox};
    expected[count++] = {r, StateName::SRow, v.sRow};
    if (r < Nr) {
      expected[count++] = {r, StateName::MCol, v.mCol};
    }
    expected[count++] = {r, StateName::KSch, v.kSch};
  }
  expected[count++] = {Nr, StateName::Output, t.output};
  int n = 0;
  for (int r = 0; r <= Nr; r++) {
    for (int s = 0; s < trace.round[r].count; s++, n++) {
      ASSERT_LT(n, count) << "more states than the table";
      const NamedState& got = trace.round[r].states[s];
      SCOPED_TRACE("round[" + std::to_string(r) + "]." + nameOf(expected[n].name));
      EXPECT_EQ(r, expected[n].round);
      EXPECT_EQ(got.name, expected[n].name) << nameOf(got.name);
      EXPECT_EQ(blocks::show(got.state), blocks::show(expected[n].bytes));
    }
  }
  EXPECT_EQ(n, count) << "states missing";
}

INSTANTIATE_TEST_SUITE_P(Published, Encipher, testing::ValuesIn(kCipherTables),
                         [](const testing::TestParamInfo<CipherTable>& info) {
                           return std::string(info.param.name);
                         });

// A round's state is found by its name; a name the round lacks finds none.
TEST(TraceFind, GivesTheStateOfTheRoundAndName) {
  const CipherTable& t = kCipherTables[0];
  BlockMatrix a = fips197::toMatrix(t.input);
  const Trace trace = traceOf(t, a);
  const BlockMatrix* mCol = find(trace, 1, StateName::MCol);
  ASSERT_NE(mCol, nullptr);
  EXPECT_EQ(blocks::show(*mCol), blocks::show(t.round[1].mCol));
  EXPECT_EQ(find(trace, 10, StateName::MCol), nullptr);
  EXPECT_EQ(find(trace, 1, StateName::ISBox), nullptr);
  EXPECT_EQ(find(trace, 11, StateName::Start), nullptr);
}

// The names as Appendix C prints them.
TEST(StateNames, AreSpelledAsTheAppendix) {
  constexpr std::array<const char*, 15> kSpelled = {
      "input",  "start",  "s_box",  "s_row",  "m_col",  "k_sch",  "output",  "iinput",
      "istart", "is_row", "is_box", "ik_sch", "ik_add", "im_col", "ioutput",
  };
  for (int n = 0; n < 15; n++) {
    EXPECT_STREQ(nameOf(static_cast<StateName>(n)), kSpelled[n]) << n;
  }
}

}  // namespace
