// A run compared with a second one (--compare, --compare-key), where it
// differs from a run alone: screen 5 names the second block or key in its
// blank row under the run's own and marks the bytes that differ; a screen
// after the walk shows the bits that differ round by round; the results
// show the compared run's block under the run's, both marked.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "harness.hpp"
#include "tutorial.hpp"

namespace {

using tutorial::textAt;

const std::string kC1Key = "000102030405060708090a0b0c0d0e0f";
const std::string kC1Plaintext = "00112233445566778899aabbccddeeff";
const std::string kC3Key = "000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f";
// C.1's plaintext with its first bit, the top bit of byte 0, flipped.
const std::string kFirstBitFlipped = "80112233445566778899aabbccddeeff";

// The pair the help offers: C.1 beside its plaintext one bit away.
const std::vector<std::string> kC1Pair = {"--key",      kC1Key,      "--plaintext",
                                          kC1Plaintext, "--compare", kFirstBitFlipped};
const std::vector<std::string> kC3Pair = {"--key",      kC3Key,      "--plaintext",
                                          kC1Plaintext, "--compare", kFirstBitFlipped};

// Palette indices as libvterm numbers them.
constexpr int kRed = 1;
constexpr int kBlack = 0;

// The cells of row y from x on, count of them, as 'M' where marked (bright
// white on red) and '.' where drawn as usual on black.
std::string marksAt(const screens::Screen& screen, int x, int y, int count) {
  std::string marks;
  for (int n = 0; n < count; ++n) {
    const screens::Cell& cell = screen.cell(x + n, y);
    if (cell.background == kRed && cell.foreground == tutorial::kBrightWhite) {
      marks += 'M';
    } else {
      marks += cell.background == kBlack ? '.' : '?';
    }
  }
  return marks;
}

// --------------------------------------------------------- the pauses

// One more screen with a comparison, whatever compares: 79, 92 and 105.
static_assert(plan::runScreens(KeySize::Aes128, true) == 79 &&
              plan::runScreens(KeySize::Aes192, true) == 92 &&
              plan::runScreens(KeySize::Aes256, true) == 105);
static_assert(plan::diffusionScreen(KeySize::Aes128) == 78 &&
              plan::resultsScreen(KeySize::Aes128, true) == 79 &&
              plan::resultsScreen(KeySize::Aes256, true) == 105);

struct Pauses {
  const char* name;
  std::vector<std::string> arguments;
  bool compared;
  int pauses;
};

void PrintTo(const Pauses& run, std::ostream* os) {
  *os << run.name;
}

const Pauses kPauses[] = {
    {"Aes128", {"--key", kC1Key}, false, 78},
    {"Aes128Compared", kC1Pair, true, 79},
    {"Aes128KeyCompared", {"--compare-key", "000102030405060708090a0b0c0d0e0e"}, true, 79},
    {"Aes192", {"--key", "000102030405060708090a0b0c0d0e0f1011121314151617"}, false, 91},
    {"Aes192Compared",
     {"--key", "000102030405060708090a0b0c0d0e0f1011121314151617", "--compare", kFirstBitFlipped},
     true,
     92},
    {"Aes256", {"--key", kC3Key}, false, 104},
    {"Aes256Compared", kC3Pair, true, 105},
    {"Aes256DecryptCompared",
     {"--key", kC3Key, "--ciphertext", "8ea2b7ca516745bfeafc49904b496089", "--compare",
      "0ea2b7ca516745bfeafc49904b496089"},
     true,
     105},
};

class ComparedPauses : public ::testing::TestWithParam<Pauses> {};

// The diffusion screen stands between the walk's last screen (its final
// key addition) and the results.
TEST_P(ComparedPauses, OneMoreScreenBeforeTheResults) {
  const screens::RunResult& run = tutorial::runOf(GetParam().arguments);
  ASSERT_EQ(run.screens.size(), static_cast<std::size_t>(GetParam().pauses));
  EXPECT_EQ(screens::describeStatus(run.status), "exit 0");
  const std::string printed = screens::printedText(run.transcript);
  EXPECT_EQ(screens::occurrences(printed, tutorial::kPrompt), GetParam().pauses - 1);
  EXPECT_EQ(screens::occurrences(printed, tutorial::kEndPrompt), 1);
  const bool compared = GetParam().compared;
  const int walkEnds = GetParam().pauses - (compared ? 2 : 1);
  EXPECT_NE(tutorial::screenAt(run, walkEnds).row(1).find("KEY-ADDITION"), std::string::npos)
      << tutorial::screenAt(run, walkEnds).dump();
  EXPECT_EQ(screens::occurrences(printed, "The avalanche: bits that differ, round by round"),
            compared ? 1 : 0);
  if (compared) {
    EXPECT_NE(tutorial::screenAt(run, walkEnds + 1).row(2).find("The avalanche"),
              std::string::npos);
  }
}

INSTANTIATE_TEST_SUITE_P(Runs, ComparedPauses, ::testing::ValuesIn(kPauses),
                         [](const auto& info) { return std::string(info.param.name); });

// ------------------------------------------------- the diffusion screen

// The bits that differ between C.1 and its plaintext one bit away at the
// start of rounds 1 to 10 and in the output, worked out apart from the
// program: the first bit's change spreads to half the block in two rounds.
struct Counted {
  const char* name;
  int bits;
};

const Counted kC1PairBits[] = {
    {"round[ 1].start", 1},  {"round[ 2].start", 19},  {"round[ 3].start", 64},
    {"round[ 4].start", 67}, {"round[ 5].start", 67},  {"round[ 6].start", 69},
    {"round[ 7].start", 57}, {"round[ 8].start", 71},  {"round[ 9].start", 57},
    {"round[10].start", 52}, {"round[10].output", 65},
};

// What a row's bar shows for a count: one '#' per whole 4 bits, and the
// mark of half the block, 64 bits, in the bar's 16th column while the bar
// stops short of it; 32 columns in all.
std::string barOf(int bits) {
  std::string bar(32, ' ');
  for (int n = 0; n < bits / 4; ++n) {
    bar[static_cast<std::size_t>(n)] = '#';
  }
  if (bits < 60) {
    bar[15] = '|';
  }
  return bar;
}

TEST(DiffusionScreen, CountsTheBitsOfTheC1PairRoundByRound) {
  const screens::RunResult& run = tutorial::runOf(kC1Pair);
  ASSERT_EQ(run.screens.size(), 79u);
  const screens::Screen& screen = tutorial::screenAt(run, 78);
  int row = 6;
  for (const Counted& expected : kC1PairBits) {
    const std::string name = expected.name;
    char count[8];
    std::snprintf(count, sizeof count, "%4d", expected.bits);
    EXPECT_EQ(textAt(screen, 4, row, name + "  "), name + "  ") << screen.dump();
    EXPECT_EQ(screen.textAt(21, row, 4), count) << name << "\n" << screen.dump();
    EXPECT_EQ(screen.textAt(27, row, 32), barOf(expected.bits)) << name;
    ++row;
  }
  EXPECT_EQ(screen.row(row), std::string(80, ' ')) << "one row after the output's";
  EXPECT_TRUE(screens::matchesGolden(screen, tutorial::kGoldenDir, "c1-compared-diffusion"));
}

// AES-256's fifteen rows, the longest picture, in an 80 x 25 window.
TEST(DiffusionScreen, Aes256Layout) {
  const screens::RunResult& run = tutorial::runOf(kC3Pair);
  ASSERT_EQ(run.screens.size(), 105u);
  EXPECT_TRUE(screens::matchesGolden(tutorial::screenAt(run, 104), tutorial::kGoldenDir,
                                     "aes256-compared-diffusion"));
}

// The inverse cipher's rows, named as Appendix C names its states. C.1's
// ciphertext beside the pair's other one: round 1 starts with the two
// ciphertexts plus the same round key, the 65 bits the cipher's output row
// counts, and the output is the two plaintexts, the 1 bit flipped.
TEST(DiffusionScreen, InverseCipherRowsNamedIstartAndIoutput) {
  const screens::RunResult& run =
      tutorial::runOf({"--key", kC1Key, "--ciphertext", "69c4e0d86a7b0430d8cdb78070b4c55a",
                       "--compare", "c4b6cc20a1961062ee8104adb441b569"});
  ASSERT_EQ(run.screens.size(), 79u);
  const screens::Screen& screen = tutorial::screenAt(run, 78);
  for (int r = 1; r <= 10; ++r) {
    char name[24];
    std::snprintf(name, sizeof name, "round[%2d].istart  ", r);
    EXPECT_EQ(textAt(screen, 4, 5 + r, name), name) << screen.dump();
  }
  EXPECT_EQ(textAt(screen, 4, 16, "round[10].ioutput"), "round[10].ioutput");
  EXPECT_EQ(screen.textAt(21, 6, 4), "  65");
  EXPECT_EQ(screen.textAt(21, 16, 4), "   1");
}

// ------------------------------------------------------------ screen 5

// How screen 5 names the compared block and key, each in the blank row under
// the run's own value, and which digits of the values it marks: 'M' for a
// digit of a byte that differs.
struct Named {
  const char* name;
  std::vector<std::string> arguments;  // the run compared
  std::vector<std::string> alone;      // the same run without the comparison
  int blockRow;                        // the row of "  B  =  ", the key's 4 rows below
  const char* blockNamed;              // the row under it
  const char* keyNamed;                // the row under "  K  =  "
  const char* blockMarks;
  const char* keyMarks;
};

void PrintTo(const Named& named, std::ostream* os) {
  *os << named.name;
}

constexpr char kNoMarks[] = "................................";

const Named kNamed[] = {
    {"OneBitPlaintext",
     kC1Pair,
     {"--key", kC1Key, "--plaintext", kC1Plaintext},
     11,
     "  Compared with a plaintext 1 bit away (byte 0: 00 -> 80).",
     "",
     "MM..............................",
     kNoMarks},
    {"KeyThreeBitsAway",
     {"--key", kC1Key, "--compare-key", "010102030405060708090a0b0c0d0e0c"},
     {"--key", kC1Key},
     11,
     "",
     "  Compared with a key 3 bits away (bytes 0 and 15).",
     kNoMarks,
     "MM............................MM"},
    {"BlockAndKey",
     {"--key", kC1Key, "--plaintext", kC1Plaintext, "--compare", kFirstBitFlipped, "--compare-key",
      "010102030405060708090a0b0c0d0e0c"},
     {"--key", kC1Key, "--plaintext", kC1Plaintext},
     11,
     "  Compared with a plaintext 1 bit away (byte 0: 00 -> 80).",
     "  Compared with a key 3 bits away (bytes 0 and 15).",
     "MM..............................",
     "MM............................MM"},
    // The pair's two ciphertexts, 65 bits apart in every byte.
    {"CiphertextAndMore",
     {"--key", kC1Key, "--ciphertext", "69c4e0d86a7b0430d8cdb78070b4c55a", "--compare",
      "c4b6cc20a1961062ee8104adb441b569"},
     {"--key", kC1Key, "--ciphertext", "69c4e0d86a7b0430d8cdb78070b4c55a"},
     11,
     "  Compared with a ciphertext 65 bits away (bytes 0, 1, 2 and more).",
     "",
     "MMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMM",
     kNoMarks},
    {"SamePlaintext",
     {"--compare", "000102030405060708090a0b0c0d0e0f"},
     {},
     11,
     "  Compared with the same plaintext: no bit differs.",
     "",
     kNoMarks,
     kNoMarks},
    // A longer key's plan is a row longer: the rows named move down with it.
    {"Aes256KeyThreeBytes",
     {"--key", kC3Key, "--compare-key",
      "800102030404060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1e"},
     {"--key", kC3Key},
     12,
     "",
     "  Compared with a key 3 bits away (bytes 0, 5 and 31).",
     kNoMarks,
     "MM........MM..................................................MM"},
};

screens::Screen planScreenOf(const std::vector<std::string>& arguments) {
  screens::Options options = tutorial::options();
  options.arguments = arguments;
  screens::Session session;
  if (!session.start(options) || !tutorial::walkTo(session, tutorial::kIntroScreens)) {
    ADD_FAILURE() << "no screen 5";
    return {};
  }
  return session.screen();
}

class PlanScreen : public ::testing::TestWithParam<Named> {};

TEST_P(PlanScreen, NamesTheComparedRunInTheBlankRowsUnderTheValues) {
  const Named& named = GetParam();
  const screens::Screen compared = planScreenOf(named.arguments);
  const screens::Screen alone = planScreenOf(named.alone);
  ASSERT_EQ(compared.rows(), 25) << "no screen 5";
  const int blockRow = named.blockRow + 1;
  const int keyRow = named.blockRow + 5;
  EXPECT_EQ(alone.row(blockRow), std::string(80, ' '));
  EXPECT_EQ(alone.row(keyRow), std::string(80, ' '));
  std::string blockNamed = named.blockNamed;
  std::string keyNamed = named.keyNamed;
  blockNamed.resize(80, ' ');
  keyNamed.resize(80, ' ');
  EXPECT_EQ(compared.row(blockRow), blockNamed) << compared.dump();
  EXPECT_EQ(compared.row(keyRow), keyNamed) << compared.dump();
  for (int y = 1; y <= 25; ++y) {
    if (y != blockRow && y != keyRow) {
      EXPECT_EQ(compared.row(y), alone.row(y)) << "row " << y << "\n" << compared.dump();
    }
  }
  const std::string keyMarks = named.keyMarks;
  EXPECT_EQ(marksAt(compared, 9, named.blockRow, 32), named.blockMarks);
  EXPECT_EQ(marksAt(compared, 9, named.blockRow + 4, static_cast<int>(keyMarks.size())), keyMarks);
}

INSTANTIATE_TEST_SUITE_P(Runs, PlanScreen, ::testing::ValuesIn(kNamed),
                         [](const auto& info) { return std::string(info.param.name); });

// ----------------------------------------------------------- the results

// The compared run's block on row 5, under the run's own of row 4, byte
// under byte; 'M' marks the digits of a byte that differs, '.' the rest of a
// block's 48 columns (its blanks included).
struct Results {
  const char* name;
  std::vector<std::string> arguments;
  const char* own;       // row 4
  const char* compared;  // row 5
  const char* marks;     // both rows'
};

void PrintTo(const Results& results, std::ostream* os) {
  *os << results.name;
}

const Results kResults[] = {
    // The pair's other ciphertext, every byte of it another.
    {"C1Pair", kC1Pair, "    Cipher Text  69 C4 E0 D8 6A 7B 04 30 D8 CD B7 80 70 B4 C5 5A ",
     "  compared with  C4 B6 CC 20 A1 96 10 62 EE 81 04 AD B4 41 B5 69 ",
     "MM.MM.MM.MM.MM.MM.MM.MM.MM.MM.MM.MM.MM.MM.MM.MM."},
    // Deciphered, the pair's plaintexts, which differ in byte 0 alone.
    {"C1PairDeciphered",
     {"--key", kC1Key, "--ciphertext", "69c4e0d86a7b0430d8cdb78070b4c55a", "--compare",
      "c4b6cc20a1961062ee8104adb441b569"},
     "     Plain Text  00 11 22 33 44 55 66 77 88 99 AA BB CC DD EE FF ",
     "  compared with  80 11 22 33 44 55 66 77 88 99 AA BB CC DD EE FF ",
     "MM.............................................."},
    {"SamePlaintext",
     {"--compare", "000102030405060708090a0b0c0d0e0f"},
     "    Cipher Text  0A 94 0B B5 41 6E F0 45 F1 C3 94 58 C6 53 EA 5A ",
     "  compared with  0A 94 0B B5 41 6E F0 45 F1 C3 94 58 C6 53 EA 5A ",
     "................................................"},
};

class ResultsScreen : public ::testing::TestWithParam<Results> {};

TEST_P(ResultsScreen, ShowsTheComparedRunsBlockUnderTheRunsOwn) {
  const Results& expected = GetParam();
  const screens::RunResult& run = tutorial::runOf(expected.arguments);
  ASSERT_EQ(run.screens.size(), 79u);
  const screens::Screen& screen = tutorial::screenAt(run, 79);
  EXPECT_EQ(textAt(screen, 1, 4, expected.own), expected.own) << screen.dump();
  EXPECT_EQ(textAt(screen, 1, 5, expected.compared), expected.compared) << screen.dump();
  EXPECT_EQ(marksAt(screen, 18, 4, 48), expected.marks) << "the run's own";
  EXPECT_EQ(marksAt(screen, 18, 5, 48), expected.marks) << "the compared run's";
}

INSTANTIATE_TEST_SUITE_P(Runs, ResultsScreen, ::testing::ValuesIn(kResults),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ResultsScreen, C1PairLayout) {
  EXPECT_TRUE(screens::matchesGolden(tutorial::screenAt(tutorial::runOf(kC1Pair), 79),
                                     tutorial::kGoldenDir, "c1-compared-results"));
}

// ----------------------------------------------------- an 80 x 24 window

// The most common window: the diffusion screen and the results fit it, its
// row 25 never written, nothing scrolled; AES-256's picture is the tallest.
TEST(ComparedRunIn80x24, DiffusionAndResultsFit) {
  struct Fitted {
    const std::vector<std::string>* arguments;
    int pauses;
    const char* diffusion;
    const char* results;  // a golden, or null
  };
  const Fitted runs[] = {{&kC1Pair, 79, "c1-compared-diffusion", "c1-compared-results"},
                         {&kC3Pair, 105, "aes256-compared-diffusion", nullptr}};
  for (const Fitted& fitted : runs) {
    screens::Options options = tutorial::options();
    options.arguments = *fitted.arguments;
    options.rows = 24;
    screens::Session session;
    ASSERT_TRUE(session.start(options));
    const screens::RunResult run = screens::runToEnd(session);
    ASSERT_EQ(run.screens.size(), static_cast<std::size_t>(fitted.pauses));
    EXPECT_EQ(screens::describeStatus(run.status), "exit 0");
    EXPECT_EQ(screens::movesOutside(run.transcript, 80, 24), "");
    EXPECT_TRUE(screens::matchesGolden(tutorial::screenAt(run, fitted.pauses - 1),
                                       tutorial::kGoldenDir, fitted.diffusion));
    if (fitted.results != nullptr) {
      EXPECT_TRUE(screens::matchesGolden(tutorial::screenAt(run, fitted.pauses),
                                         tutorial::kGoldenDir, fitted.results));
    }
  }
}

}  // namespace
