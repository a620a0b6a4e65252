// A run compared with a second one (--compare, --compare-key), on an 80 x 25
// terminal and in its text: every byte of a grid, a round key, a word of the
// key schedule or a line of 16 marked bright white on red where it differs
// from the compared run's, and row 24 counting the bytes and bits that
// differ. What is marked is checked against the compared run made on its
// own: the same screens, whose differing cells must be the marked ones.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdio>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "harness.hpp"
#include "tutorial.hpp"

namespace {

using tutorial::KeySize;
using tutorial::Layout;

// Bright white on red: the attribute 0x4F, red being ECMA-48's colour 1.
constexpr int kMarkedForeground = 15;
constexpr int kMarkedBackground = 1;

// FIPS-197 Appendix C.1: its key, plaintext and ciphertext, each beside the
// same with one bit flipped.
const char* const kKey = "000102030405060708090a0b0c0d0e0f";
const char* const kKeyLastBitFlipped = "000102030405060708090a0b0c0d0e0e";
const char* const kKey256 = "000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f";
const char* const kKey256LastBitFlipped =
    "000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1e";
const char* const kPlaintext = "00112233445566778899aabbccddeeff";
const char* const kPlaintextFirstBitFlipped = "80112233445566778899aabbccddeeff";
const char* const kCiphertext = "69c4e0d86a7b0430d8cdb78070b4c55a";
const char* const kCiphertextFirstBitFlipped = "e9c4e0d86a7b0430d8cdb78070b4c55a";

// A compared run, and the run it is compared with made on its own.
struct Pair {
  const char* name;
  const KeySize* size;
  std::vector<std::string> compared;
  std::vector<std::string> alone;
};

void PrintTo(const Pair& pair, std::ostream* os) {
  *os << pair.name;
}

const Pair kC1Pair = {
    "C1PlaintextOneBitAway",
    &tutorial::kAes128,
    {"--key", kKey, "--plaintext", kPlaintext, "--compare", kPlaintextFirstBitFlipped},
    {"--key", kKey, "--plaintext", kPlaintextFirstBitFlipped}};
const Pair kKeyPair = {
    "C1KeyOneBitAway",
    &tutorial::kAes128,
    {"--key", kKey, "--plaintext", kPlaintext, "--compare-key", kKeyLastBitFlipped},
    {"--key", kKeyLastBitFlipped, "--plaintext", kPlaintext}};
const Pair kAes256Pair = {
    "Aes256BlockAndKeyOneBitAway",
    &tutorial::kAes256,
    {"--compare-key=" + std::string(kKey256LastBitFlipped), "--key", kKey256, "--plaintext",
     kPlaintext, "--compare", kPlaintextFirstBitFlipped},
    {"--key", kKey256LastBitFlipped, "--plaintext", kPlaintextFirstBitFlipped}};
// With --detail, the key schedule's rows of Appendix A are working bytes
// too.
const Pair kKeyPairInDetail = {
    "C1KeyOneBitAwayInDetail",
    &tutorial::kAes128,
    {"--detail", "--key", kKey, "--plaintext", kPlaintext, "--compare-key", kKeyLastBitFlipped},
    {"--detail", "--key", kKeyLastBitFlipped, "--plaintext", kPlaintext}};
const Pair kDecipheringPair = {
    "C1CiphertextOneBitAway",
    &tutorial::kAes128,
    {"--key", kKey, "--ciphertext", kCiphertext, "--compare", kCiphertextFirstBitFlipped},
    {"--key", kKey, "--ciphertext", kCiphertextFirstBitFlipped}};

// The run's screens, one a pause.
const screens::RunResult& runOf(const std::vector<std::string>& arguments, const KeySize& size) {
  const screens::RunResult& run = tutorial::runOf(arguments);
  EXPECT_EQ(run.screens.size(), static_cast<std::size_t>(size.pauses));
  return run;
}

// The screens that count: from the key schedule's first new word (after
// its explanation, its rule and the key) to the last key addition.
int firstCounted(const KeySize& size) {
  return size.keySchedule + 3;
}

int lastCounted(const KeySize& size) {
  return size.results - 1;
}

bool isMarked(const screens::Cell& cell) {
  return cell.foreground == kMarkedForeground && cell.background == kMarkedBackground;
}

// The line of row 24, and what its numbers are.
struct Count {
  int bytes;
  int of;
  int bits;
};

std::string lineOf(const Count& count) {
  char line[80];
  std::snprintf(line, sizeof line, "Compared: %d of %d bytes, %d of %d bits %s.", count.bytes,
                count.of, count.bits, 8 * count.of, count.bytes == 1 ? "differs" : "differ");
  return line;
}

// The bytes and bits in which two blocks, as gridAt reads them, differ.
Count countOf(const std::string& block, const std::string& other) {
  const fips197::ByteString a = tutorial::bytesOf(block);
  const fips197::ByteString b = tutorial::bytesOf(other);
  Count count{0, 16, 0};
  for (std::size_t n = 0; n < a.size(); ++n) {
    count.bytes += a[n] != b[n] ? 1 : 0;
    for (int k = 0; k < 8; ++k) {
      count.bits += (a[n] ^ b[n]) >> k & 1;
    }
  }
  return count;
}

// Row 24 up to the prompt: the count from column 2, blank up to column 59.
std::string countRow(const screens::Screen& screen) {
  return screen.textAt(1, 24, tutorial::kPromptColumn - 1);
}

std::string expectedCountRow(const std::string& line) {
  std::string row = " " + line;
  row.resize(static_cast<std::size_t>(tutorial::kPromptColumn - 1), ' ');
  return row;
}

// What a screen of the walk ends with, found by its title: the grid the
// step gives.
struct Result {
  const char* title;
  Layout layout;
  int x;
  int y;
};

constexpr Result kResults[] = {
    {"START", Layout::Matrix, 56, 8},          {"KEY-ADDITION", Layout::Matrix, 56, 5},
    {"MIX-COLUMN", Layout::ColumnBars, 48, 5}, {"Linear Transformation", Layout::Matrix, 48, 5},
    {"SHIFT-ROW", Layout::Matrix, 45, 5},      {"BYTE-SUBSTITUTION", Layout::Matrix, 45, 5},
};

const Result* resultOf(const screens::Screen& screen) {
  const std::string header = screen.row(1) + screen.row(2) + screen.row(3);
  for (const Result& result : kResults) {
    if (header.find(result.title) != std::string::npos) {
      return &result;
    }
  }
  return nullptr;
}

// Where two runs' screens may differ in text other than their bytes: the
// affine map's worked bits and the column mixing's worked entry. Only the
// grid is compared there.
bool comparesCell(const screens::Screen& screen, int x, int y) {
  const std::string header = screen.row(1);
  if (header.find("Linear Transformation") != std::string::npos) {
    return x >= 45 && y >= 5 && y <= 12;
  }
  if (header.find("MIX-COLUMN") != std::string::npos) {
    return y <= 12 || y >= 17;
  }
  return true;
}

// The marked cells are the bytes, two digits each, in which the screen
// differs from the same screen of the compared run on its own: every
// differing cell is marked, and every marked pair of digits differs.
::testing::AssertionResult marksWhereTheyDiffer(const screens::Screen& compared,
                                                const screens::Screen& alone) {
  std::set<std::pair<int, int>> differing;
  for (int y = 1; y < tutorial::kPromptRow; ++y) {
    for (int x = 1; x <= compared.columns(); ++x) {
      if (comparesCell(compared, x, y) &&
          compared.cell(x, y).character != alone.cell(x, y).character) {
        differing.insert({x, y});
      }
    }
  }
  for (const auto& [x, y] : differing) {
    if (!isMarked(compared.cell(x, y))) {
      return ::testing::AssertionFailure() << "(" << x << ", " << y << ") differs, not marked\n"
                                           << compared.dump();
    }
  }
  for (int y = 1; y <= compared.rows(); ++y) {
    for (int x = 1; x <= compared.columns(); ++x) {
      if (!isMarked(compared.cell(x, y))) {
        continue;
      }
      const bool pair = x < compared.columns() && isMarked(compared.cell(x + 1, y)) &&
                        (x + 2 > compared.columns() || !isMarked(compared.cell(x + 2, y)));
      if (!pair || (differing.count({x, y}) == 0 && differing.count({x + 1, y}) == 0)) {
        return ::testing::AssertionFailure()
               << "(" << x << ", " << y << ") marked, not a differing byte\n"
               << compared.dump();
      }
      ++x;
    }
  }
  return ::testing::AssertionSuccess();
}

// ---------------------------------------------------------------------------
// Every screen of each pair: the count where the walk is, nowhere else; on
// the rounds the count of the grid each step gives; the marks where the
// compared run differs.

class ComparedRun : public ::testing::TestWithParam<Pair> {};

TEST_P(ComparedRun, CountsOnRow24FromTheFirstNewWordToTheLastKeyAddition) {
  const Pair& pair = GetParam();
  const screens::RunResult& run = runOf(pair.compared, *pair.size);
  ASSERT_EQ(run.screens.size(), static_cast<std::size_t>(pair.size->pauses));
  for (int pause = 1; pause <= pair.size->pauses; ++pause) {
    const screens::Screen& screen = tutorial::screenAt(run, pause);
    const bool counts = pause >= firstCounted(*pair.size) && pause <= lastCounted(*pair.size);
    EXPECT_EQ(countRow(screen).find(" Compared: ") == 0, counts) << "pause " << pause;
    EXPECT_EQ(screen.row(25), std::string(80, ' ')) << "pause " << pause;
    if (counts) {
      // In the run's own colour: the key schedule's green, the walk's yellow.
      const int colour =
          pause < pair.size->initialKeyAddition ? tutorial::kBrightGreen : tutorial::kBrightYellow;
      EXPECT_EQ(screen.cell(2, 24).foreground, colour) << "pause " << pause;
    }
  }
}

TEST_P(ComparedRun, CountsTheGridEachStepGives) {
  const Pair& pair = GetParam();
  const screens::RunResult& run = runOf(pair.compared, *pair.size);
  const screens::RunResult& alone = runOf(pair.alone, *pair.size);
  ASSERT_EQ(run.screens.size(), alone.screens.size());
  for (int pause = pair.size->initialKeyAddition; pause <= lastCounted(*pair.size); ++pause) {
    const screens::Screen& screen = tutorial::screenAt(run, pause);
    const Result* result = resultOf(screen);
    ASSERT_NE(result, nullptr) << screen.dump();
    const Count count = countOf(
        tutorial::gridAt(screen, result->layout, result->x, result->y),
        tutorial::gridAt(tutorial::screenAt(alone, pause), result->layout, result->x, result->y));
    EXPECT_EQ(countRow(screen), expectedCountRow(lineOf(count))) << "pause " << pause;
  }
}

TEST_P(ComparedRun, MarksTheBytesInWhichTheComparedRunDiffers) {
  const Pair& pair = GetParam();
  const screens::RunResult& run = runOf(pair.compared, *pair.size);
  const screens::RunResult& alone = runOf(pair.alone, *pair.size);
  ASSERT_EQ(run.screens.size(), alone.screens.size());
  for (int pause = pair.size->keySchedule; pause <= lastCounted(*pair.size); ++pause) {
    EXPECT_TRUE(
        marksWhereTheyDiffer(tutorial::screenAt(run, pause), tutorial::screenAt(alone, pause)))
        << "pause " << pause;
  }
}

INSTANTIATE_TEST_SUITE_P(Pairs, ComparedRun,
                         ::testing::Values(kC1Pair, kKeyPair, kKeyPairInDetail, kAes256Pair,
                                           kDecipheringPair),
                         [](const ::testing::TestParamInfo<Pair>& info) {
                           return std::string(info.param.name);
                         });

// ---------------------------------------------------------------------------
// The counts known for the C.1 pair: the bits that differ at the start of
// rounds 1 to 10 and in the output, and the bytes through round 1.

struct KnownCount {
  int pause;
  const char* line;  // the whole line; only its bits when null
  int bits;
};

// Round r starts on the screen after round r - 1's key addition.
int startOfRound(int r) {
  return r == 1 ? tutorial::kAes128.initialKeyAddition : tutorial::kAes128.firstRound + 5 * r - 6;
}

const std::vector<KnownCount>& c1Counts() {
  static const std::vector<KnownCount> counts = [] {
    std::vector<KnownCount> out = {
        {startOfRound(1), "Compared: 1 of 16 bytes, 1 of 128 bits differs.", 1},
        {tutorial::kAes128.firstRound + 1, "Compared: 1 of 16 bytes, 5 of 128 bits differs.", 5},
        {tutorial::kAes128.firstRound + 2, "Compared: 1 of 16 bytes, 5 of 128 bits differs.", 5},
        {tutorial::kAes128.firstRound + 3, "Compared: 4 of 16 bytes, 19 of 128 bits differ.", 19},
        {startOfRound(2), "Compared: 4 of 16 bytes, 19 of 128 bits differ.", 19},
        {startOfRound(3), "Compared: 16 of 16 bytes, 64 of 128 bits differ.", 64},
    };
    const int bits[] = {67, 67, 69, 57, 71, 57, 52};
    for (int r = 4; r <= 10; ++r) {
      out.push_back({startOfRound(r), nullptr, bits[r - 4]});
    }
    out.push_back({tutorial::kAes128.results - 1, nullptr, 65});
    return out;
  }();
  return counts;
}

::testing::AssertionResult countsAsKnown(const std::string& line, const KnownCount& known) {
  if (known.line != nullptr) {
    if (line == known.line) {
      return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "\"" << line << "\", not \"" << known.line << "\"";
  }
  int bytes = 0;
  int bits = 0;
  char end[16] = "";
  if (std::sscanf(line.c_str(), "Compared: %d of 16 bytes, %d of 128 bits %15s", &bytes, &bits,
                  end) == 3 &&
      bits == known.bits && std::string(end) == (bytes == 1 ? "differs." : "differ.")) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << "\"" << line << "\", not " << known.bits << " bits";
}

TEST(ComparedC1Pair, CountsTheBitsKnownForEachRoundOnTheTerminal) {
  const screens::RunResult& run = runOf(kC1Pair.compared, tutorial::kAes128);
  ASSERT_EQ(run.screens.size(), static_cast<std::size_t>(tutorial::kAes128.pauses));
  for (const KnownCount& known : c1Counts()) {
    const std::string row = countRow(tutorial::screenAt(run, known.pause));
    const std::size_t end = row.find_last_not_of(' ');
    EXPECT_TRUE(countsAsKnown(row.substr(1, end), known)) << "pause " << known.pause;
  }
}

// In the text the run writes to a file, each screen's count is a line of
// its own before its prompt.
TEST(ComparedC1Pair, CountsTheBitsKnownForEachRoundInTheText) {
  screens::Options options = tutorial::options();
  options.arguments = kC1Pair.compared;
  options.input = screens::Input::DevNull;
  options.output = screens::Output::File;
  screens::Session session;
  ASSERT_TRUE(session.start(options));
  ASSERT_EQ(screens::describeStatus(session.waitExit()), "exit 0");
  const std::string text = session.output();
  std::vector<std::string> pauses;
  for (std::size_t from = 0, at; (at = text.find(tutorial::kPrompt, from)) != std::string::npos;
       from = at + tutorial::kPrompt.size()) {
    pauses.push_back(text.substr(from, at - from));
  }
  ASSERT_EQ(pauses.size(), static_cast<std::size_t>(tutorial::kAes128.pauses - 1));
  for (int pause = 1; pause < tutorial::kAes128.pauses; ++pause) {
    const std::string& screen = pauses[static_cast<std::size_t>(pause - 1)];
    const bool counts =
        pause >= firstCounted(tutorial::kAes128) && pause <= lastCounted(tutorial::kAes128);
    EXPECT_EQ(screens::occurrences(screen, "\nCompared: "), counts ? 1 : 0) << "pause " << pause;
  }
  for (const KnownCount& known : c1Counts()) {
    const std::string& screen = pauses[static_cast<std::size_t>(known.pause - 1)];
    const std::size_t from = screen.find("\nCompared: ");
    ASSERT_NE(from, std::string::npos) << "pause " << known.pause;
    const std::size_t end = screen.find('\n', from + 1);
    ASSERT_NE(end, std::string::npos) << "pause " << known.pause;
    EXPECT_TRUE(countsAsKnown(screen.substr(from + 1, end - from - 1), known))
        << "pause " << known.pause;
  }
}

// The key one bit away: the key schedule's first new words, worked out by
// hand. W[3] ends in 0F against 0E; RotWord takes that byte to row 2, where
// S(0F) = 76 and S(0E) = AB differ in 6 bits, and W[4] ... W[6] carry them
// on; W[7] = W[3] xor W[6] differs in rows 2 and 3.
TEST(ComparedKey, CountsTheKeySchedulesNewWords) {
  const screens::RunResult& run = runOf(kKeyPair.compared, tutorial::kAes128);
  ASSERT_EQ(run.screens.size(), static_cast<std::size_t>(tutorial::kAes128.pauses));
  const int first = firstCounted(tutorial::kAes128);
  EXPECT_EQ(countRow(tutorial::screenAt(run, first)),
            expectedCountRow("Compared: 1 of 4 bytes, 6 of 32 bits differs."));
  EXPECT_EQ(countRow(tutorial::screenAt(run, first + 1)),
            expectedCountRow("Compared: 4 of 12 bytes, 19 of 96 bits differ."));
  EXPECT_EQ(countRow(tutorial::screenAt(run, tutorial::kAes128.initialKeyAddition)),
            expectedCountRow("Compared: 1 of 16 bytes, 1 of 128 bits differs."));
}

// ---------------------------------------------------------------------------
// Round 1's five screens of the C.1 pair: their goldens, and the bytes
// marked, each named by the column and row of its first digit.

struct MarkedScreen {
  int pause;
  const char* golden;
  std::vector<std::pair<int, int>> marked;
};

void PrintTo(const MarkedScreen& screen, std::ostream* os) {
  *os << screen.golden;
}

const int kRound1 = tutorial::kAes128.firstRound;

const MarkedScreen kRound1Screens[] = {
    // Entry (0,0) and its inverse.
    {kRound1, "compare-c1-encrypt-02", {{10, 5}, {45, 5}}},
    // Its affine map.
    {kRound1 + 1, "compare-c1-encrypt-03", {{48, 5}}},
    // Row 0 is not shifted.
    {kRound1 + 2, "compare-c1-encrypt-04", {{10, 5}, {45, 5}}},
    // Column 0 mixed into four bytes.
    {kRound1 + 3, "compare-c1-encrypt-05", {{12, 5}, {50, 5}, {50, 7}, {50, 9}, {50, 11}}},
    // The same key: column 0 before and after, and the first four bytes of
    // CT[1].
    {kRound1 + 4,
     "compare-c1-encrypt-06",
     {{10, 5},
      {10, 7},
      {10, 9},
      {10, 11},
      {56, 5},
      {56, 7},
      {56, 9},
      {56, 11},
      {16, 22},
      {19, 22},
      {22, 22},
      {25, 22}}},
};

class ComparedRound1 : public ::testing::TestWithParam<MarkedScreen> {};

TEST_P(ComparedRound1, ShowsItsGolden) {
  const MarkedScreen& screen = GetParam();
  EXPECT_TRUE(tutorial::showsGolden(runOf(kC1Pair.compared, tutorial::kAes128),
                                    tutorial::kAes128.pauses, screen.pause, screen.golden));
}

TEST_P(ComparedRound1, MarksItsDifferingBytes) {
  const MarkedScreen& expected = GetParam();
  const screens::RunResult& run = runOf(kC1Pair.compared, tutorial::kAes128);
  ASSERT_EQ(run.screens.size(), static_cast<std::size_t>(tutorial::kAes128.pauses));
  const screens::Screen& screen = tutorial::screenAt(run, expected.pause);
  std::set<std::pair<int, int>> cells;
  for (const auto& [x, y] : expected.marked) {
    cells.insert({x, y});
    cells.insert({x + 1, y});
  }
  std::set<std::pair<int, int>> marked;
  for (int y = 1; y <= screen.rows(); ++y) {
    for (int x = 1; x <= screen.columns(); ++x) {
      if (isMarked(screen.cell(x, y))) {
        marked.insert({x, y});
      }
    }
  }
  EXPECT_EQ(marked, cells) << screen.dump();
}

INSTANTIATE_TEST_SUITE_P(C1Pair, ComparedRound1, ::testing::ValuesIn(kRound1Screens),
                         [](const ::testing::TestParamInfo<MarkedScreen>& info) {
                           return tutorial::testNameOf(info.param.golden);
                         });

// ---------------------------------------------------------------------------
// On the most common window, 80 x 24, the count stands on its last row and
// nothing scrolls: every screen is the 80 x 25 one without its blank row 25.

TEST(ComparedC1Pair, KeepsEveryScreenOnAWindowOf24Rows) {
  screens::Options options = tutorial::options();
  options.arguments = kC1Pair.compared;
  options.rows = 24;
  screens::Session session;
  ASSERT_TRUE(session.start(options));
  const screens::RunResult small = screens::runToEnd(session);
  const screens::RunResult& usual = runOf(kC1Pair.compared, tutorial::kAes128);
  ASSERT_EQ(small.screens.size(), usual.screens.size());
  for (std::size_t n = 0; n < small.screens.size(); ++n) {
    for (int y = 1; y <= 24; ++y) {
      EXPECT_EQ(small.screens[n].row(y), usual.screens[n].row(y))
          << "pause " << n + 1 << ", row " << y;
    }
  }
}

}  // namespace
