// Deciphering runs on an 80 x 25 terminal: FIPS-197, Appendices C.1, C.2
// and C.3, the inverse cipher, round by round as the screens show it; each
// step of an inverse round against a computation of its own here; where the
// parts of a deciphering run start; and the goldens of the new screens.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "harness.hpp"
#include "tests/cipher/fips197.hpp"
#include "tests/cipher/slow_field.hpp"
#include "tutorial.hpp"

namespace {

using tutorial::bytesOf;
using tutorial::gridAt;
using tutorial::hex;
using tutorial::KeySize;
using tutorial::Layout;
using tutorial::shown;
using tutorial::textAt;

// The byte at row j, column i of a block in byte order.
std::uint8_t at(const fips197::ByteString& bytes, int j, int i) {
  return bytes[static_cast<std::size_t>(4 * i + j)];
}

// ---------------------------------------------------------------------------
// The deciphering runs.

struct Deciphering {
  const char* name;
  const KeySize* size;
  const char* key;  // null: the tutorial's own
  fips197::ByteString ciphertext;
  fips197::ByteString plaintext;
  const fips197::InverseRoundValues* rounds;  // null: not published round by round
  RoundKeyArray roundKeys;
};

void PrintTo(const Deciphering& d, std::ostream* os) {
  *os << d.name;
}

const Deciphering kPublished = {"PublishedExample",
                                &tutorial::kAes128,
                                nullptr,
                                fips197::kTutorialExample.ciphertext,
                                fips197::kTutorialExample.plaintext,
                                nullptr,
                                fips197::kTutorialExample.roundKeys};
const Deciphering kAppendixC1 = {"Fips197AppendixC1",
                                 &tutorial::kAes128,
                                 "000102030405060708090a0b0c0d0e0f",
                                 fips197::appendixC1Ciphertext,
                                 fips197::appendixC1Plaintext,
                                 fips197::appendixC1InverseRounds.data(),
                                 fips197::toRoundKeys(fips197::appendixC1RoundKeys)};
const Deciphering kAppendixC2 = {"Fips197AppendixC2",
                                 &tutorial::kAes192,
                                 "000102030405060708090a0b0c0d0e0f1011121314151617",
                                 fips197::appendixC2Ciphertext,
                                 fips197::appendixC1Plaintext,
                                 fips197::appendixC2InverseRounds.data(),
                                 fips197::toRoundKeys(fips197::appendixC2RoundKeys)};
const Deciphering kAppendixC3 = {"Fips197AppendixC3",
                                 &tutorial::kAes256,
                                 "000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f",
                                 fips197::appendixC3Ciphertext,
                                 fips197::appendixC1Plaintext,
                                 fips197::appendixC3InverseRounds.data(),
                                 fips197::toRoundKeys(fips197::appendixC3RoundKeys)};

// Screen 5's other namings: Appendix B deciphered, whose cipher alone the
// standard prints; an example of one's own; a cipher text of one's own with
// the tutorial's key; a key of one's own with the tutorial's cipher text.
const Deciphering kAppendixB = {"Fips197AppendixB",
                                &tutorial::kAes128,
                                "2b7e1516 28aed2a6 abf71588 09cf4f3c",
                                fips197::appendixBCiphertext,
                                fips197::appendixBPlaintext,
                                nullptr,
                                fips197::toRoundKeys(fips197::appendixA1RoundKeys)};
const Deciphering kOwnExample = {"OwnExample",
                                 &tutorial::kAes128,
                                 "2b7e1516 28aed2a6 abf71588 09cf4f3c",
                                 fips197::appendixC1Ciphertext,
                                 {},
                                 nullptr,
                                 {}};
const Deciphering kCiphertextGiven = {
    "CiphertextGiven", &tutorial::kAes128, nullptr, fips197::appendixBCiphertext, {}, nullptr, {}};
const Deciphering kKeyGiven = {"KeyGiven",
                               &tutorial::kAes128,
                               "2b7e1516 28aed2a6 abf71588 09cf4f3c",
                               fips197::kTutorialExample.ciphertext,
                               {},
                               nullptr,
                               {}};

// The whole run with Enter at every pause.
const screens::RunResult& runOf(const Deciphering& d) {
  std::vector<std::string> arguments;
  if (d.key != nullptr) {
    arguments = {"--key", d.key};
  }
  arguments.push_back("--ciphertext=" + shown(d.ciphertext));
  return tutorial::runOf(arguments);
}

const screens::Screen& atPause(const Deciphering& d, int pause) {
  return tutorial::screenAt(runOf(d), pause);
}

// Screen s of the inverse cipher walk, s = 1 ... 5 Nr - 1.
const screens::Screen& walkScreen(const Deciphering& d, int s) {
  return atPause(d, d.size->initialKeyAddition + s - 1);
}

// The five screens of inverse round r < Nr, and the final round's three.
struct InverseRound {
  const screens::Screen& rowShift;
  const screens::Screen& linearMap;
  const screens::Screen& inverses;
  const screens::Screen& keyAddition;
  const screens::Screen& columnMixing;
};

InverseRound roundScreens(const Deciphering& d, int r) {
  const int first = 2 + 5 * (r - 1);
  return {walkScreen(d, first), walkScreen(d, first + 1), walkScreen(d, first + 2),
          walkScreen(d, first + 3), walkScreen(d, first + 4)};
}

struct FinalRound {
  const screens::Screen& rowShift;
  const screens::Screen& substitution;
  const screens::Screen& keyAddition;
};

FinalRound finalScreens(const Deciphering& d) {
  const int last = 5 * d.size->rounds - 1;
  return {walkScreen(d, last - 2), walkScreen(d, last - 1), walkScreen(d, last)};
}

class InverseCipherRun : public testing::TestWithParam<Deciphering> {
 protected:
  void SetUp() override {
    ASSERT_EQ(runOf(GetParam()).screens.size(), static_cast<std::size_t>(GetParam().size->pauses));
  }
};

// ---------------------------------------------------------------------------
// Every round of Appendix C's inverse cipher where the walk shows it.

TEST_P(InverseCipherRun, ShowsEveryRoundOfTheStandardsTable) {
  const Deciphering& d = GetParam();
  const int Nr = d.size->rounds;
  const fips197::InverseRoundValues* v = d.rounds;

  // round[0].iinput, round[0].ik_sch and round[1].istart.
  const screens::Screen& initial = walkScreen(d, 1);
  EXPECT_EQ(initial.textAt(1, 1, 47), "                 2)            START DECRYPTION");
  EXPECT_EQ(gridAt(initial, Layout::Matrix, 10, 8), shown(d.ciphertext)) << initial.dump();
  EXPECT_EQ(gridAt(initial, Layout::Matrix, 35, 8), shown(d.roundKeys[Nr])) << initial.dump();
  EXPECT_EQ(gridAt(initial, Layout::Matrix, 56, 8), shown(v[0].istart)) << initial.dump();

  for (int r = 1; r < Nr; ++r) {
    SCOPED_TRACE("round[" + std::to_string(r) + "]");
    const InverseRound s = roundScreens(d, r);
    const fips197::ByteString& next = v[r].istart;
    EXPECT_EQ(gridAt(s.rowShift, Layout::Matrix, 10, 5), shown(v[r - 1].istart))
        << s.rowShift.dump();
    EXPECT_EQ(gridAt(s.rowShift, Layout::Matrix, 45, 5), shown(v[r - 1].isRow))
        << s.rowShift.dump();
    EXPECT_EQ(gridAt(s.inverses, Layout::Matrix, 45, 5), shown(v[r - 1].isBox))
        << s.inverses.dump();
    EXPECT_EQ(gridAt(s.keyAddition, Layout::Matrix, 10, 5), shown(v[r - 1].isBox))
        << s.keyAddition.dump();
    EXPECT_EQ(gridAt(s.keyAddition, Layout::Matrix, 35, 5), shown(v[r - 1].ikSch))
        << s.keyAddition.dump();
    EXPECT_EQ(gridAt(s.keyAddition, Layout::Matrix, 56, 5), shown(v[r - 1].ikAdd))
        << s.keyAddition.dump();
    char label[32];
    std::snprintf(label, sizeof label, "round[%2d].ik_add =   ", r);
    std::string line = "     " + std::string(label) + shown(v[r - 1].ikAdd) + " ";
    line.resize(80, ' ');
    EXPECT_EQ(s.keyAddition.row(22), line) << s.keyAddition.dump();
    EXPECT_EQ(gridAt(s.columnMixing, Layout::ColumnBars, 10, 5), shown(v[r - 1].ikAdd))
        << s.columnMixing.dump();
    EXPECT_EQ(gridAt(s.columnMixing, Layout::ColumnBars, 48, 5), shown(next))
        << s.columnMixing.dump();
  }

  const FinalRound f = finalScreens(d);
  const fips197::InverseRoundValues& last = v[Nr - 1];
  EXPECT_EQ(gridAt(f.rowShift, Layout::Matrix, 10, 5), shown(last.istart)) << f.rowShift.dump();
  EXPECT_EQ(gridAt(f.rowShift, Layout::Matrix, 45, 5), shown(last.isRow)) << f.rowShift.dump();
  EXPECT_EQ(gridAt(f.substitution, Layout::Matrix, 10, 5), shown(last.isRow))
      << f.substitution.dump();
  EXPECT_EQ(gridAt(f.substitution, Layout::Matrix, 45, 5), shown(last.isBox))
      << f.substitution.dump();
  EXPECT_EQ(gridAt(f.keyAddition, Layout::Matrix, 35, 5), shown(last.ikSch))
      << f.keyAddition.dump();
  EXPECT_EQ(gridAt(f.keyAddition, Layout::Matrix, 56, 5), shown(last.ikAdd))
      << f.keyAddition.dump();
  const std::string output = "Plain Text B = " + shown(last.ikAdd) + " ";
  EXPECT_EQ(textAt(f.keyAddition, 3, 20, output), output) << f.keyAddition.dump();
}

// ---------------------------------------------------------------------------
// Each step of an inverse round, against a computation of its own.

// The rows of the state rotated to the right, row j by j places.
fips197::ByteString rotatedRight(const fips197::ByteString& in) {
  fips197::ByteString out{};
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 4; ++j) {
      out[static_cast<std::size_t>(4 * ((i + j) % 4) + j)] = at(in, j, i);
    }
  }
  return out;
}

TEST_P(InverseCipherRun, RotatesRowsToTheRight) {
  const Deciphering& d = GetParam();
  for (int r = 1; r <= d.size->rounds; ++r) {
    SCOPED_TRACE("round " + std::to_string(r));
    const screens::Screen& screen =
        r < d.size->rounds ? roundScreens(d, r).rowShift : finalScreens(d).rowShift;
    const std::string title = r < d.size->rounds
                                  ? "Round " + std::to_string(r) + "          INV-SHIFT-ROW "
                                  : "Final Round           INV-SHIFT-ROW ";
    EXPECT_EQ(textAt(screen, 15, 1, title), title) << screen.dump();
    const fips197::ByteString in = bytesOf(gridAt(screen, Layout::Matrix, 10, 5));
    EXPECT_EQ(gridAt(screen, Layout::Matrix, 45, 5), shown(rotatedRight(in))) << screen.dump();
  }
}

// The inverse of the S-box's affine map, bit by bit: x_k = y_(k+2) + y_(k+5)
// + y_(k+7) + d_k, d = 05.
int inverseAffine(int y) {
  int x = 0;
  for (int k = 0; k < 8; ++k) {
    const int bit = (y >> ((k + 2) % 8) ^ y >> ((k + 5) % 8) ^ y >> ((k + 7) % 8) ^ 0x05 >> k) & 1;
    x |= bit << k;
  }
  return x;
}

// The substitution undone in the reverse order of its two operations: the
// inverse linear map of each entry first, then the multiplicative inverse.
TEST_P(InverseCipherRun, UndoesTheLinearMapBeforeInverting) {
  const Deciphering& d = GetParam();
  for (int r = 1; r < d.size->rounds; ++r) {
    SCOPED_TRACE("round " + std::to_string(r));
    const InverseRound s = roundScreens(d, r);
    const fips197::ByteString shifted = bytesOf(gridAt(s.rowShift, Layout::Matrix, 45, 5));
    fips197::ByteString mapped{};
    fips197::ByteString inverted{};
    for (std::size_t n = 0; n < 16; ++n) {
      mapped[n] = static_cast<std::uint8_t>(inverseAffine(shifted[n]));
      inverted[n] = static_cast<std::uint8_t>(slowInverse(mapped[n]));
    }
    const std::string linear = "Inverse Linear Transformation LT^-1 ";
    EXPECT_EQ(textAt(s.linearMap, 15, 1, linear), linear) << s.linearMap.dump();
    EXPECT_EQ(gridAt(s.linearMap, Layout::Matrix, 48, 5), shown(mapped)) << s.linearMap.dump();
    const std::string title = "Round " + std::to_string(r) + "          INV-BYTE-SUBSTITUTION ";
    EXPECT_EQ(textAt(s.inverses, 15, 1, title), title) << s.inverses.dump();
    EXPECT_EQ(gridAt(s.inverses, Layout::Matrix, 10, 5), shown(mapped)) << s.inverses.dump();
    EXPECT_EQ(gridAt(s.inverses, Layout::Matrix, 45, 5), shown(inverted)) << s.inverses.dump();
  }
  const FinalRound f = finalScreens(d);
  const std::string title = "Final Round           INV-BYTE-SUBSTITUTION ";
  EXPECT_EQ(textAt(f.substitution, 15, 1, title), title) << f.substitution.dump();
}

// The rows of an equation y = M x + c as a screen prints them from row 5:
// M's rows, the x column and the c column, bit 0 at the top.
struct BitEquation {
  std::string names;  // the output bits' letter, row by row
  std::vector<std::string> matrix;
  int in = 0;
  int constant = 0;
};

BitEquation equationOn(const screens::Screen& screen) {
  BitEquation e;
  for (int k = 0; k < 8; ++k) {
    e.names += screen.textAt(3, 5 + k, 1);
    e.matrix.push_back(screen.textAt(8, 5 + k, 8));
    e.in |= (screen.textAt(18, 5 + k, 1) == "1" ? 1 : 0) << k;
    e.constant |= (screen.textAt(22, 5 + k, 1) == "1" ? 1 : 0) << k;
  }
  return e;
}

int times(const std::vector<std::string>& m, int byte) {
  int out = 0;
  for (int k = 0; k < 8; ++k) {
    int bit = 0;
    for (int n = 0; n < 8; ++n) {
      bit ^= (m[static_cast<std::size_t>(k)][static_cast<std::size_t>(n)] == '1' ? 1 : 0) &
             (byte >> n & 1);
    }
    out |= bit << k;
  }
  return out;
}

// Entry (3,3) worked out: the matrix is the inverse of the one the
// encryption's LT screen shows, the bits those of the entry the row shift
// gave, the constant 05, and the result the boxed entry of the grid.
TEST_P(InverseCipherRun, WorksTheInverseLinearMapOfEntryThreeThreeBitByBit) {
  const Deciphering& d = GetParam();
  const BitEquation forward =
      equationOn(tutorial::runWithEnter().screens.at(tutorial::kAes128.firstRound));
  for (int r = 1; r < d.size->rounds; ++r) {
    SCOPED_TRACE("round " + std::to_string(r));
    const InverseRound s = roundScreens(d, r);
    const BitEquation e = equationOn(s.linearMap);
    EXPECT_EQ(e.names, "xxxxxxxx") << s.linearMap.dump();
    for (int byte = 0; byte < 256; ++byte) {
      ASSERT_EQ(times(e.matrix, times(forward.matrix, byte)), byte) << s.linearMap.dump();
    }
    const fips197::ByteString shifted = bytesOf(gridAt(s.rowShift, Layout::Matrix, 45, 5));
    EXPECT_EQ(e.in, at(shifted, 3, 3)) << s.linearMap.dump();
    EXPECT_EQ(e.constant, 0x05) << s.linearMap.dump();
    const int out = times(e.matrix, e.in) ^ e.constant;
    EXPECT_EQ(s.linearMap.textAt(60, 11, 2), hex(out)) << s.linearMap.dump();
    EXPECT_EQ(s.linearMap.textAt(59, 11, 5), "|" + s.linearMap.textAt(60, 11, 2) + " |");
    // The entry and its result named above the equation, and the result's
    // bits, x0 first, below it.
    const std::string named =
        "Here is the calculation for the entry (3,3), LT^-1(B[3,3]) = LT^-1(" + hex(e.in) +
        ") = " + hex(out);
    EXPECT_EQ(s.linearMap.row(3), named + std::string(80 - named.size(), ' '))
        << s.linearMap.dump();
    std::string bits = " x0..x7 =";
    for (int k = 0; k < 8; ++k) {
      bits += out >> k & 1 ? " 1" : " 0";
    }
    EXPECT_EQ(s.linearMap.row(16), bits + std::string(80 - bits.size(), ' ')) << s.linearMap.dump();
  }
}

// Round r adds K[Nr - r], the round keys last first, and names it.
TEST_P(InverseCipherRun, AddsTheRoundKeysLastFirst) {
  const Deciphering& d = GetParam();
  const int Nr = d.size->rounds;
  for (int r = 1; r <= Nr; ++r) {
    SCOPED_TRACE("round " + std::to_string(r));
    const screens::Screen& screen =
        r < Nr ? roundScreens(d, r).keyAddition : finalScreens(d).keyAddition;
    const std::string name = "K[" + std::to_string(Nr - r) + "][j,i]";
    EXPECT_EQ(textAt(screen, 38, 3, name), name) << screen.dump();
    EXPECT_EQ(gridAt(screen, Layout::Matrix, 35, 5), shown(d.roundKeys[Nr - r])) << screen.dump();
    fips197::ByteString sum = bytesOf(gridAt(screen, Layout::Matrix, 10, 5));
    for (std::size_t n = 0; n < 16; ++n) {
      sum[n] ^= d.roundKeys[static_cast<std::size_t>(Nr - r)][n % 4][n / 4];
    }
    EXPECT_EQ(gridAt(screen, Layout::Matrix, 56, 5), shown(sum)) << screen.dump();
  }
}

// Entry (0,0) of each column mixing in the rows under the grids: the input
// column with the coefficients of d(x), 0E 0B 0D 09 for rows 0 to 3, each
// product in GF(2^8), and their sum, the grid's entry.
TEST_P(InverseCipherRun, WorksEntryZeroZeroOutWithTheCoefficientsOfDx) {
  const Deciphering& d = GetParam();
  constexpr std::uint8_t kCoefficients[4] = {0x0e, 0x0b, 0x0d, 0x09};
  for (int r = 1; r < d.size->rounds; ++r) {
    SCOPED_TRACE("round " + std::to_string(r));
    const screens::Screen& screen = roundScreens(d, r).columnMixing;
    const fips197::ByteString in = bytesOf(gridAt(screen, Layout::ColumnBars, 10, 5));
    const fips197::ByteString out = bytesOf(gridAt(screen, Layout::ColumnBars, 48, 5));
    std::string terms = " Entry (0,0) = ";
    std::string products = "             = ";
    int sum = 0;
    for (int j = 0; j < 4; ++j) {
      const int product = slowMul(kCoefficients[j], at(in, j, 0));
      sum ^= product;
      terms += (j == 0 ? "" : " XOR ") + hex(kCoefficients[j]) + "*" + hex(at(in, j, 0));
      products += (j == 0 ? "   " : " XOR    ") + hex(product);
    }
    terms += "   (column 0, rows 0 to 3)";
    products += "   (products in GF(2^8))";
    const std::string total = "             =    " + hex(sum);
    EXPECT_EQ(textAt(screen, 1, 13, terms), terms) << screen.dump();
    EXPECT_EQ(textAt(screen, 1, 14, products), products) << screen.dump();
    EXPECT_EQ(textAt(screen, 1, 15, total), total) << screen.dump();
    EXPECT_EQ(sum, out[0]) << screen.dump();
    if (d.rounds != nullptr) {
      EXPECT_EQ(sum, d.rounds[r].istart[0]);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Published, InverseCipherRun,
                         testing::Values(kAppendixC1, kAppendixC2, kAppendixC3),
                         [](const auto& info) { return std::string(info.param.name); });

// The results: the plaintext the walk ended with, and the given ciphertext
// enciphered back from it.
TEST_P(InverseCipherRun, EnciphersThePlaintextBackToTheCiphertext) {
  const Deciphering& d = GetParam();
  const screens::Screen& results = atPause(d, d.size->results);
  const std::string output = "     Plain Text  " + shown(d.plaintext) + " ";
  const std::string input = " Encipher Text  " + shown(d.ciphertext) + " ";
  EXPECT_EQ(textAt(results, 1, 4, output), output) << results.dump();
  EXPECT_EQ(textAt(results, 1, 11, input), input) << results.dump();
  EXPECT_EQ(screens::describeStatus(runOf(d).status), "exit 0");
}

// ---------------------------------------------------------------------------
// Where the parts of a deciphering run start, for each size: as many
// screens as an encryption run, each with its prompt on row 24.

class DecipheringRunParts : public testing::TestWithParam<Deciphering> {};

TEST_P(DecipheringRunParts, StartAtTheirPauses) {
  tutorial::expectPartsAtTheirPauses(runOf(GetParam()), *GetParam().size, tutorial::kDeciphering);
}

INSTANTIATE_TEST_SUITE_P(KeySizes, DecipheringRunParts,
                         testing::Values(kPublished, kAppendixC2, kAppendixC3),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// The screens new in kind, against their goldens.

using GoldenScreen = tutorial::GoldenScreen<Deciphering>;

const GoldenScreen kGoldenScreens[] = {
    // The published example deciphered: screen 5; the first screen; round
    // 1's five; the final round's three; the results.
    {&kPublished, 5, "decrypt-intro-5"},
    {&kPublished, 29, "decrypt-01"},
    {&kPublished, 30, "decrypt-02"},
    {&kPublished, 31, "decrypt-03"},
    {&kPublished, 32, "decrypt-04"},
    {&kPublished, 33, "decrypt-05"},
    {&kPublished, 34, "decrypt-06"},
    {&kPublished, 75, "decrypt-47"},
    {&kPublished, 76, "decrypt-48"},
    {&kPublished, 77, "decrypt-49"},
    {&kPublished, 78, "decrypt-results"},
    // Screen 5 of FIPS-197 C.1 and B deciphered, and of examples of one's
    // own; C.1's round 1 LT^-1, the entry (3,3) A7 mapped to 9E.
    {&kAppendixC1, 5, "c1-decrypt-intro-5"},
    {&kAppendixC1, 31, "c1-decrypt-03"},
    {&kAppendixB, 5, "appendix-b-decrypt-intro-5"},
    {&kOwnExample, 5, "own-example-decrypt-intro-5"},
    {&kCiphertextGiven, 5, "ciphertext-given-decrypt-intro-5"},
    {&kKeyGiven, 5, "key-given-decrypt-intro-5"},
    // AES-192, Appendix C.2 deciphered: screen 5, with 192 bits and 12
    // rounds.
    {&kAppendixC2, 5, "aes192-decrypt-intro-5"},
    // AES-256, Appendix C.3 deciphered: screen 5, the first screen, the
    // first round and the final round.
    {&kAppendixC3, 5, "aes256-decrypt-intro-5"},
    {&kAppendixC3, 35, "aes256-decrypt-01"},
    {&kAppendixC3, 36, "aes256-decrypt-02"},
    {&kAppendixC3, 37, "aes256-decrypt-03"},
    {&kAppendixC3, 38, "aes256-decrypt-04"},
    {&kAppendixC3, 39, "aes256-decrypt-05"},
    {&kAppendixC3, 40, "aes256-decrypt-06"},
    {&kAppendixC3, 101, "aes256-decrypt-67"},
    {&kAppendixC3, 102, "aes256-decrypt-68"},
    {&kAppendixC3, 103, "aes256-decrypt-69"},
};

class NewDecipheringScreen : public testing::TestWithParam<GoldenScreen> {};

TEST_P(NewDecipheringScreen, MatchesItsGolden) {
  EXPECT_TRUE(tutorial::showsGolden(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Deciphering, NewDecipheringScreen, testing::ValuesIn(kGoldenScreens),
                         [](const auto& info) { return tutorial::testNameOf(info.param); });

}  // namespace
