// More working with --detail, on an 80 x 25 terminal: FIPS-197 Appendix A's
// rows on every first-word screen of the key schedule of A.1, A.2 and A.3
// (and on A.3's words through the S-box alone), the worked entry (0,0) of
// every MixColumns of Appendix B, the goldens of the screens new with it,
// and the text to a file.
#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <map>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "harness.hpp"
#include "tests/cipher/fips197.hpp"
#include "tests/cipher/slow_field.hpp"
#include "tutorial.hpp"

namespace {

using tutorial::hex;
using tutorial::KeySize;
using tutorial::shown;

// ---------------------------------------------------------------------------
// Test-side arithmetic and text, independent of the program's.

using Word = std::array<std::uint8_t, 4>;

std::string bitsOf(std::uint8_t b) {
  std::string bits;
  for (int k = 7; k >= 0; --k) {
    bits += (b >> k & 1) != 0 ? '1' : '0';
  }
  return bits;
}

Word xorOf(const Word& a, const Word& b) {
  return {static_cast<std::uint8_t>(a[0] ^ b[0]), static_cast<std::uint8_t>(a[1] ^ b[1]),
          static_cast<std::uint8_t>(a[2] ^ b[2]), static_cast<std::uint8_t>(a[3] ^ b[3])};
}

std::string trimmed(std::string text) {
  while (!text.empty() && text.back() == ' ') {
    text.pop_back();
  }
  return text;
}

// ---------------------------------------------------------------------------
// The runs: the published expansions of Appendix A, each with --detail in
// another place among the options. A.1's key is Appendix B's, whose
// plaintext the run enciphers, so the same run shows Appendix B's rounds.

struct Expansion {
  const char* name;
  const KeySize* size;
  int KC;
  RoundKeyArray roundKeys;
  std::vector<std::string> arguments;
};

void PrintTo(const Expansion& expansion, std::ostream* os) {
  *os << expansion.name;
}

Word word(const Expansion& expansion, int n) {
  return tutorial::wordOf(expansion.roundKeys, n);
}

const Expansion kAppendixA1 = {"Fips197AppendixA1",
                               &tutorial::kAes128,
                               4,
                               fips197::toRoundKeys(fips197::appendixA1RoundKeys),
                               {"--detail", "--key", "2b7e1516 28aed2a6 abf71588 09cf4f3c",
                                "--plaintext", "3243f6a8 885a308d 313198a2 e0370734"}};
const Expansion kAppendixA2 = {
    "Fips197AppendixA2",
    &tutorial::kAes192,
    6,
    fips197::toRoundKeys(fips197::appendixA2RoundKeys),
    {"--key", "8e73b0f7 da0e6452 c810f32b 809079e5 62f8ead2 522c6b7b", "--detail"}};
const Expansion kAppendixA3 = {
    "Fips197AppendixA3",
    &tutorial::kAes256,
    8,
    fips197::toRoundKeys(fips197::appendixA3RoundKeys),
    {"--detail", "--key=603deb10 15ca71be 2b73aef0 857d7781 1f352c07 3b6108d7 2d9810a3 0914dff4"}};
// The tutorial's own example, whose first MixColumns doubles 63.
const Expansion kPublished = {"Published",
                              &tutorial::kAes128,
                              4,
                              fips197::toRoundKeys(fips197::appendixC1RoundKeys),
                              {"--detail"}};

// Appendix C.1 deciphered: the key schedule as in enciphering, then the
// inverse cipher, whose worked InvMixColumns entry gains its doublings.
const Expansion kAppendixC1Deciphered = {
    "Fips197AppendixC1Deciphered",
    &tutorial::kAes128,
    4,
    fips197::toRoundKeys(fips197::appendixC1RoundKeys),
    {"--key", "000102030405060708090a0b0c0d0e0f", "--ciphertext",
     "69c4e0d8 6a7b0430 d8cdb780 70b4c55a", "--detail"}};

// The whole run with Enter at every pause, which must pause once a screen.
const screens::RunResult& runOf(const Expansion& expansion) {
  const screens::RunResult& run = tutorial::runOf(expansion.arguments);
  if (run.screens.size() != static_cast<std::size_t>(expansion.size->pauses)) {
    ADD_FAILURE() << expansion.name << ": " << run.screens.size() << " pauses, not "
                  << expansion.size->pauses;
  }
  return run;
}

const screens::Screen& atPause(const Expansion& expansion, int pause) {
  static const screens::Screen none;
  const screens::RunResult& run = runOf(expansion);
  return pause <= static_cast<int>(run.screens.size())
             ? run.screens[static_cast<std::size_t>(pause - 1)]
             : none;
}

// ---------------------------------------------------------------------------
// Appendix A's rows, read off the key schedule's screens.

// The screens of the run that derive word i, for i a multiple of Nk (first
// words) or, with Nk = 8, i mod 8 = 4 (through the S-box alone), by the
// number on row 6.
std::map<int, const screens::Screen*> wordScreens(const Expansion& expansion, const char* rule) {
  std::map<int, const screens::Screen*> found;
  const KeySize& size = *expansion.size;
  for (int s = 4; s <= size.keySchedScreens; ++s) {
    const screens::Screen& screen = atPause(expansion, size.keySchedule + s - 1);
    int n = -1;
    if (screen.row(2).find(rule) != std::string::npos &&
        std::sscanf(screen.textAt(3, 6, 8).c_str(), " W[%d]", &n) == 1) {
      found[n] = &screen;
    }
  }
  return found;
}

constexpr char kFirstWordRule[] = "where i is multiple of";
constexpr char kSubByteWordRule[] = "where i mod 8 = 4";

// The words Appendix A tabulates: i = Nk, 2 Nk, ... below 4 (Nr + 1), or
// with Nk = 8 the words 12, 20, ... through the S-box alone.
std::vector<int> tabulated(const Expansion& expansion, int first) {
  std::vector<int> words;
  for (int i = first; i < 4 * (expansion.size->rounds + 1); i += expansion.KC) {
    words.push_back(i);
  }
  return words;
}

// A row as the screen has it: the label from column 30, the word's four
// bytes from column 52, and nothing else right of column 27.
struct Row {
  std::string label;
  std::string bytes;
};

bool operator==(const Row& a, const Row& b) {
  return a.label == b.label && a.bytes == b.bytes;
}

std::ostream& operator<<(std::ostream& os, const Row& row) {
  return os << "\"" << row.label << "\" " << row.bytes;
}

Row rowAt(const screens::Screen& screen, int y) {
  return {trimmed(screen.textAt(30, y, 22)), trimmed(screen.textAt(52, y, 29))};
}

// FIPS-197, Section 5.2: Rcon[k] = (x^(k-1), 00, 00, 00), the powers listed.
constexpr std::uint8_t kRconPowers[10] = {0x01, 0x02, 0x04, 0x08, 0x10,
                                          0x20, 0x40, 0x80, 0x1b, 0x36};

// Row k (0 ... 6, rows 8 ... 14) of Appendix A for word i. Every value is
// made of the published words: the Appendix's XOR with Rcon is w[i] xor
// w[i-Nk], and taking Rcon off that leaves what SubWord gave.
struct AppendixRow {
  const char* name;
  Row (*expected)(const Expansion& expansion, int i);
};

Word rconOf(int k) {
  return {kRconPowers[k - 1], 0, 0, 0};
}

const AppendixRow kAppendixRows[] = {
    {"Temp",
     [](const Expansion& e, int i) {
       return Row{"temp = W[" + std::to_string(i - 1) + "]", shown(word(e, i - 1))};
     }},
    {"AfterRotWord",
     [](const Expansion& e, int i) {
       const Word temp = word(e, i - 1);
       return Row{"After RotWord()", shown(Word{temp[1], temp[2], temp[3], temp[0]})};
     }},
    {"AfterSubWord",
     [](const Expansion& e, int i) {
       const Word xored = xorOf(word(e, i), word(e, i - e.KC));
       return Row{"After SubWord()", shown(xorOf(xored, rconOf(i / e.KC)))};
     }},
    {"Rcon",
     [](const Expansion& e, int i) {
       return Row{"Rcon[" + std::to_string(i / e.KC) + "]", shown(rconOf(i / e.KC))};
     }},
    {"AfterXorWithRcon",
     [](const Expansion& e, int i) {
       return Row{"After XOR with Rcon", shown(xorOf(word(e, i), word(e, i - e.KC)))};
     }},
    {"WordNkBack",
     [](const Expansion& e, int i) {
       return Row{"w[i-Nk] = W[" + std::to_string(i - e.KC) + "]", shown(word(e, i - e.KC))};
     }},
    {"NewWord",
     [](const Expansion& e, int i) {
       return Row{"w[i] = W[" + std::to_string(i) + "]", shown(word(e, i))};
     }},
};

class AppendixA
    : public testing::TestWithParam<std::tuple<Expansion, std::size_t /* row in kAppendixRows */>> {
};

// Row 8 + k of every first-word screen, for every word the Appendix lists.
TEST_P(AppendixA, ShowsItsRowForEveryMultipleOfNk) {
  const Expansion& expansion = std::get<0>(GetParam());
  const std::size_t k = std::get<1>(GetParam());
  const auto found = wordScreens(expansion, kFirstWordRule);
  for (const int i : tabulated(expansion, expansion.KC)) {
    const auto screen = found.find(i);
    ASSERT_NE(screen, found.end()) << "no first-word screen for W[" << i << "]";
    EXPECT_EQ(rowAt(*screen->second, 8 + static_cast<int>(k)),
              kAppendixRows[k].expected(expansion, i))
        << "W[" << i << "]\n"
        << screen->second->dump();
  }
  EXPECT_EQ(found.size(), tabulated(expansion, expansion.KC).size());
}

INSTANTIATE_TEST_SUITE_P(KeySchedule, AppendixA,
                         testing::Combine(testing::Values(kAppendixA1, kAppendixA2, kAppendixA3,
                                                          kAppendixC1Deciphered),
                                          testing::Range(std::size_t{0}, std::size(kAppendixRows))),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).name) + "_" +
                                  kAppendixRows[std::get<1>(info.param)].name;
                         });

// The words of AES-256 through the S-box alone: four rows, the S-box's
// output being w[i] xor w[i-8].
TEST(AppendixA3, ShowsFourRowsForEveryWordThroughTheSboxAlone) {
  const Expansion& e = kAppendixA3;
  const auto found = wordScreens(e, kSubByteWordRule);
  for (const int i : tabulated(e, 12)) {
    const auto screen = found.find(i);
    ASSERT_NE(screen, found.end()) << "no S-box-only screen for W[" << i << "]";
    const Row expected[] = {
        {"temp = W[" + std::to_string(i - 1) + "]", shown(word(e, i - 1))},
        {"After SubWord()", shown(xorOf(word(e, i), word(e, i - 8)))},
        {"w[i-Nk] = W[" + std::to_string(i - 8) + "]", shown(word(e, i - 8))},
        {"w[i] = W[" + std::to_string(i) + "]", shown(word(e, i))},
    };
    for (int k = 0; k < 4; ++k) {
      EXPECT_EQ(rowAt(*screen->second, 8 + k), expected[k])
          << "W[" << i << "], row " << 8 + k << "\n"
          << screen->second->dump();
    }
    EXPECT_EQ(rowAt(*screen->second, 12), (Row{"", ""})) << screen->second->dump();
  }
  EXPECT_EQ(found.size(), tabulated(e, 12).size());
}

// ---------------------------------------------------------------------------
// The worked MixColumns entry.

// Rows 13 to 16 of a MIX-COLUMN screen, as the test writes them for column
// (b0, b1, b2, b3) before the mixing: the products 02, 03, 01, 01 computed
// here, and the doubling of b0.
std::vector<std::string> workedEntry(const Word& b) {
  const std::uint8_t p[4] = {slowMul(0x02, b[0]), slowMul(0x03, b[1]), b[2], b[3]};
  const bool top = (b[0] & 0x80) != 0;
  return {
      " B[0,0] = 02 * " + hex(b[0]) + "  xor  03 * " + hex(b[1]) + "  xor  01 * " + hex(b[2]) +
          "  xor  01 * " + hex(b[3]),
      "        =   " + hex(p[0]) + "     xor    " + hex(p[1]) + "     xor    " + hex(p[2]) +
          "     xor    " + hex(p[3]) + "     =  " + hex(p[0] ^ p[1] ^ p[2] ^ p[3]),
      " 02 * " + hex(b[0]) + ": " + bitsOf(b[0]) +
          " shifted left = " + bitsOf(static_cast<std::uint8_t>(b[0] << 1)) + ", top bit was " +
          (top ? "1" : "0") + ": " + (top ? "xor 00011011" : "no xor"),
      "          = " + bitsOf(p[0]) + " = " + hex(p[0]),
  };
}

std::vector<std::string> rows13To16(const screens::Screen& screen) {
  std::vector<std::string> rows;
  for (int y = 13; y <= 16; ++y) {
    rows.push_back(trimmed(screen.row(y)));
  }
  return rows;
}

// The MIX-COLUMN screen of round r, the fourth of the round.
const screens::Screen& mixColumnScreen(const Expansion& expansion, int r) {
  return atPause(expansion, expansion.size->firstRound + 5 * (r - 1) + 3);
}

Word firstColumn(const fips197::ByteString& state) {
  return {state[0], state[1], state[2], state[3]};
}

// Appendix B: each round's state after ShiftRows is the column mixed, and
// its entry (0,0) after MixColumns the XOR of the four products.
TEST(WorkedMixColumnEntry, EveryRoundOfAppendixBAsComputedSeparately) {
  for (const fips197::AppendixBRound& round : fips197::appendixBRounds) {
    if (round.round == 10) {
      continue;  // the final round has no MixColumns
    }
    const screens::Screen& screen = mixColumnScreen(kAppendixA1, round.round);
    const std::vector<std::string> expected = workedEntry(firstColumn(round.afterShiftRows));
    EXPECT_EQ(rows13To16(screen), expected) << "round " << round.round << "\n" << screen.dump();
    EXPECT_EQ(screen.textAt(65, 14, 2), hex(round.afterMixColumns[0])) << "round " << round.round;
    EXPECT_EQ(trimmed(screen.row(12)), "") << screen.dump();
  }
}

// The doubling that gives 02 * b0: with the top bit set, the shifted byte
// is reduced by XOR 1B (Appendix B's round 1: 02 * D4 = B3).
TEST(WorkedMixColumnEntry, DoublingXors1BWhenTheTopBitWasSet) {
  int topBitSet = 0;
  for (int r = 1; r <= 9; ++r) {
    const std::uint8_t b0 = fips197::appendixBRounds[r - 1].afterShiftRows[0];
    const screens::Screen& screen = mixColumnScreen(kAppendixA1, r);
    const std::vector<std::string> rows = rows13To16(screen);
    const std::vector<std::string> expected =
        workedEntry(firstColumn(fips197::appendixBRounds[r - 1].afterShiftRows));
    EXPECT_EQ(rows[2], expected[2]) << "round " << r;
    EXPECT_EQ(rows[3], expected[3]) << "round " << r;
    EXPECT_EQ(screen.textAt(13, 14, 2), hex(slowMul(0x02, b0))) << "round " << r;
    topBitSet += (b0 & 0x80) != 0 ? 1 : 0;
  }
  const screens::Screen& first = mixColumnScreen(kAppendixA1, 1);
  EXPECT_EQ(trimmed(first.row(15)),
            " 02 * D4: 11010100 shifted left = 10101000, top bit was 1: xor 00011011");
  EXPECT_EQ(trimmed(first.row(16)), "          = 10110011 = B3");
  EXPECT_GE(topBitSet, 1);
}

// 03 * b1 is the doubling of b1 XOR b1 itself, never the doubling alone.
TEST(WorkedMixColumnEntry, ThreeTimesAByteIsItsDoublingXorItself) {
  for (int r = 1; r <= 9; ++r) {
    const std::uint8_t b1 = fips197::appendixBRounds[r - 1].afterShiftRows[1];
    const screens::Screen& screen = mixColumnScreen(kAppendixA1, r);
    EXPECT_EQ(screen.textAt(25, 13, 7), "03 * " + hex(b1)) << "round " << r;
    EXPECT_EQ(screen.textAt(27, 14, 2), hex(slowMul(0x02, b1) ^ b1)) << "round " << r;
  }
}

// The published example's first MixColumns doubles 63, whose top bit is 0:
// the shift alone, 02 * 63 = C6.
TEST(WorkedMixColumnEntry, TopBitZeroIsTheShiftAlone) {
  const screens::Screen& screen = mixColumnScreen(kPublished, 1);
  EXPECT_EQ(rows13To16(screen), workedEntry({0x63, 0x63, 0x63, 0x63})) << screen.dump();
  EXPECT_EQ(trimmed(screen.row(15)),
            " 02 * 63: 01100011 shifted left = 11000110, top bit was 0: no xor");
  EXPECT_EQ(trimmed(screen.row(16)), "          = 11000110 = C6");
}

// In a deciphering run, the first product of the worked InvMixColumns entry,
// 0E * x, from the doublings of x: C.1's round[r].ik_add is the column the
// round mixes.
std::vector<std::string> doublings(std::uint8_t x) {
  const std::uint8_t d2 = slowMul(0x02, x);
  const std::uint8_t d4 = slowMul(0x04, x);
  const std::uint8_t d8 = slowMul(0x08, x);
  const std::string X = hex(x);
  return {"     doubling " + X + ": 02*" + X + " = " + hex(d2) + ", 04*" + X + " = " + hex(d4) +
              ", 08*" + X + " = " + hex(d8),
          "               0E*" + X + " = 08*" + X + " XOR 04*" + X + " XOR 02*" + X + " = " +
              hex(d8) + " XOR " + hex(d4) + " XOR " + hex(d2) + " = " + hex(slowMul(0x0e, x))};
}

TEST(InvMixColumnDoublings, EveryRoundOfAppendixC1AsComputedSeparately) {
  const KeySize& size = *kAppendixC1Deciphered.size;
  for (int r = 1; r < size.rounds; ++r) {
    SCOPED_TRACE("round " + std::to_string(r));
    const screens::Screen& screen =
        atPause(kAppendixC1Deciphered, size.firstRound + 5 * (r - 1) + 4);
    ASSERT_NE(screen.row(1).find("INV-MIX-COLUMN"), std::string::npos) << screen.dump();
    const std::uint8_t x = fips197::appendixC1InverseRounds[r - 1].ikAdd[0];
    const std::vector<std::string> expected = doublings(x);
    EXPECT_EQ(trimmed(screen.textAt(21, 15, 60)), expected[0]) << screen.dump();
    EXPECT_EQ(trimmed(screen.row(16)), expected[1]) << screen.dump();
    // The same product as the entry's own row of products shows.
    EXPECT_EQ(screen.textAt(19, 14, 2), hex(slowMul(0x0e, x))) << screen.dump();
  }
}

// ---------------------------------------------------------------------------
// Nothing else changes: the same screens in the same number, each cell the
// same as without --detail but in the added rows, which are blank there.

class DetailScreens : public testing::TestWithParam<Expansion> {};

TEST_P(DetailScreens, DifferFromTheRunWithoutOnlyInTheAddedRows) {
  const Expansion& with = GetParam();
  Expansion without = with;
  without.name = std::string(with.name) == kAppendixA1.name ? "Fips197AppendixA1WithoutDetail"
                                                            : "Fips197AppendixC1WithoutDetail";
  without.arguments.clear();
  for (const std::string& word : with.arguments) {
    if (word != "--detail") {
      without.arguments.push_back(word);
    }
  }
  bool deciphers = false;
  for (const std::string& word : with.arguments) {
    deciphers = deciphers || word == "--ciphertext";
  }
  const screens::RunResult& plain = runOf(without);
  const screens::RunResult& detailed = runOf(with);
  ASSERT_EQ(plain.screens.size(), detailed.screens.size());
  const KeySize& size = *with.size;
  int changed = 0;
  for (std::size_t n = 0; n < plain.screens.size(); ++n) {
    const int pause = static_cast<int>(n) + 1;
    const screens::Screen& a = plain.screens[n];
    const screens::Screen& b = detailed.screens[n];
    const bool firstWord = a.row(2).find(kFirstWordRule) != std::string::npos &&
                           pause < size.keySchedule + size.keySchedScreens;
    // MIX-COLUMN is a round's fourth screen, INV-MIX-COLUMN its fifth.
    const bool mixing = pause >= size.firstRound && pause < size.finalRound &&
                        (pause - size.firstRound) % 5 == (deciphers ? 4 : 3);
    for (int y = 1; y <= a.rows(); ++y) {
      for (int x = 1; x <= a.columns(); ++x) {
        const bool added = (firstWord && y >= 8 && y <= 14 && x >= 28) ||
                           (mixing && !deciphers && y >= 13 && y <= 16) ||
                           (mixing && deciphers && ((y == 15 && x >= 21) || y == 16));
        if (added) {
          ASSERT_EQ(a.cell(x, y).character, ' ')
              << "pause " << pause << " (" << x << ", " << y << ")";
          continue;
        }
        ASSERT_EQ(a.cell(x, y).character, b.cell(x, y).character)
            << "pause " << pause << " (" << x << ", " << y << ")\n"
            << b.dump();
        ASSERT_EQ(a.cell(x, y).foreground, b.cell(x, y).foreground)
            << "pause " << pause << " (" << x << ", " << y << ")";
      }
    }
    changed += firstWord || mixing ? 1 : 0;
  }
  EXPECT_EQ(changed, 10 + 9);  // ten first words, nine column mixings
}

INSTANTIATE_TEST_SUITE_P(BothDirections, DetailScreens,
                         testing::Values(kAppendixA1, kAppendixC1Deciphered),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// The screens new with --detail, against their goldens.

using GoldenScreen = tutorial::GoldenScreen<Expansion>;

const GoldenScreen kGoldenScreens[] = {
    // The first first-word screen of A.1 (W[4]), A.2 (W[6]) and A.3 (W[8]);
    // A.3's first word through the S-box alone (W[12]); the MIX-COLUMN
    // screen of round 1 of Appendix B and of the published example.
    {&kAppendixA1, 9, "detail-appendix-a1-keysched-04", "AppendixA1FirstWord"},
    {&kAppendixA2, 9, "detail-appendix-a2-keysched-04", "AppendixA2FirstWord"},
    {&kAppendixA3, 9, "detail-appendix-a3-keysched-04", "AppendixA3FirstWord"},
    {&kAppendixA3, 11, "detail-appendix-a3-keysched-06", "AppendixA3SboxOnlyWord"},
    {&kAppendixA1, 33, "detail-appendix-b-encrypt-05", "AppendixBRound1MixColumn"},
    {&kPublished, 33, "detail-encrypt-05", "PublishedRound1MixColumn"},
    // Round 1's INV-MIX-COLUMN screen of Appendix C.1 deciphered.
    {&kAppendixC1Deciphered, 34, "detail-appendix-c1-decrypt-06", "AppendixC1Round1InvMixColumn"},
};

class DetailScreen : public testing::TestWithParam<GoldenScreen> {};

TEST_P(DetailScreen, MatchesItsGolden) {
  EXPECT_TRUE(tutorial::showsGolden(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Detail, DetailScreen, testing::ValuesIn(kGoldenScreens),
                         [](const auto& info) { return tutorial::testNameOf(info.param); });

// ---------------------------------------------------------------------------
// The text to a file: with the cursor moves dropped, every added row stands
// on a line of its own, or at the end of one after a blank.

// What a whole run on ended input writes to a file.
std::string textToAFile(const Expansion& expansion) {
  screens::Options options = tutorial::options();
  options.arguments = expansion.arguments;
  options.input = screens::Input::DevNull;
  options.output = screens::Output::File;
  screens::Session session;
  if (!session.start(options)) {
    return "";
  }
  EXPECT_EQ(screens::describeStatus(session.waitExit()), "exit 0");
  return session.output();
}

// row ends a line of text, and starts it or follows a blank.
bool endsALine(const std::string& text, const std::string& row) {
  const std::string line = row + "\n";
  for (std::size_t at = text.find(line); at != std::string::npos; at = text.find(line, at + 1)) {
    if (at == 0 || text[at - 1] == '\n' || text[at - 1] == ' ') {
      return true;
    }
  }
  return false;
}

TEST(DetailTranscript, EveryAddedRowEndsALineOfItsOwn) {
  const std::string text = textToAFile(kAppendixA1);
  const auto endsALine = [&](const std::string& row) { return ::endsALine(text, row); };
  const auto padded = [](const Row& row) {
    std::string label = row.label;
    label.resize(22, ' ');
    return label + row.bytes;
  };
  for (const int i : tabulated(kAppendixA1, 4)) {
    for (const AppendixRow& row : kAppendixRows) {
      const std::string line = padded(row.expected(kAppendixA1, i));
      EXPECT_TRUE(endsALine(line)) << "W[" << i << "]: \"" << line << "\"";
    }
  }
  for (int r = 1; r <= 9; ++r) {
    for (const std::string& row :
         workedEntry(firstColumn(fips197::appendixBRounds[r - 1].afterShiftRows))) {
      EXPECT_NE(text.find("\n" + row + "\n"), std::string::npos)
          << "round " << r << ": \"" << row << "\"";
    }
  }
  EXPECT_EQ(screens::occurrences(text, tutorial::kPrompt), tutorial::kPauses - 1);
}

TEST(DetailTranscript, DoublingsOfADecipheringRunEndLinesOfTheirOwn) {
  const std::string text = textToAFile(kAppendixC1Deciphered);
  for (int r = 1; r < 10; ++r) {
    for (std::string row : doublings(fips197::appendixC1InverseRounds[r - 1].ikAdd[0])) {
      row.erase(0, row.find_first_not_of(' '));
      EXPECT_TRUE(endsALine(text, row)) << "round " << r << ": \"" << row << "\"";
    }
  }
}

}  // namespace
