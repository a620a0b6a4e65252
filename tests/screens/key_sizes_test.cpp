// Runs with keys of 192 and 256 bits, on an 80 x 25 terminal: FIPS-197,
// Appendices A.2 and A.3 (every expanded word) and C.2 and C.3 (every
// round's values and the output) as the screens show them; where each part
// of a run starts, for the three sizes; and the goldens of the screens new
// at these sizes.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "harness.hpp"
#include "tests/cipher/fips197.hpp"
#include "tutorial.hpp"

namespace {

using tutorial::gridAt;
using tutorial::KeySize;
using tutorial::Layout;
using tutorial::shown;
using tutorial::textAt;

// Word n of an expansion, "B0 B1 B2 B3": column n mod 4 of K[n div 4].
std::string word(const RoundKeyArray& roundKeys, int n) {
  return shown(tutorial::wordOf(roundKeys, n));
}

// ---------------------------------------------------------------------------
// The examples: a published expansion, and for Appendix C its plaintext and
// the values of every round.

struct Example {
  const char* name;
  const KeySize* size;
  int KC;
  RoundKeyArray roundKeys;               // K[0] ... K[Nr]; the key is the first Nk words
  const fips197::ByteString* plaintext;  // null: the tutorial's own
  const fips197::RoundValues* rounds;    // round[1] ... round[Nr - 1], or null
  const fips197::FinalRoundValues* finalRound;
  const fips197::ByteString* ciphertext;
};

void PrintTo(const Example& example, std::ostream* os) {
  *os << example.name;
}

const Example kAppendixA2 = {"Fips197AppendixA2",
                             &tutorial::kAes192,
                             6,
                             fips197::toRoundKeys(fips197::appendixA2RoundKeys),
                             nullptr,
                             nullptr,
                             nullptr,
                             nullptr};
const Example kAppendixA3 = {"Fips197AppendixA3",
                             &tutorial::kAes256,
                             8,
                             fips197::toRoundKeys(fips197::appendixA3RoundKeys),
                             nullptr,
                             nullptr,
                             nullptr,
                             nullptr};
const Example kAppendixC2 = {"Fips197AppendixC2",
                             &tutorial::kAes192,
                             6,
                             fips197::toRoundKeys(fips197::appendixC2RoundKeys),
                             &fips197::appendixC1Plaintext,
                             fips197::appendixC2Rounds.data(),
                             &fips197::appendixC2FinalRound,
                             &fips197::appendixC2Ciphertext};
const Example kAppendixC3 = {"Fips197AppendixC3",
                             &tutorial::kAes256,
                             8,
                             fips197::toRoundKeys(fips197::appendixC3RoundKeys),
                             &fips197::appendixC1Plaintext,
                             fips197::appendixC3Rounds.data(),
                             &fips197::appendixC3FinalRound,
                             &fips197::appendixC3Ciphertext};

// The key as --key takes it: the first Nk words of the expansion.
std::string keyDigits(const Example& example) {
  std::string digits;
  for (int n = 0; n < example.KC; ++n) {
    digits += word(example.roundKeys, n) + " ";
  }
  return digits;
}

// The whole run with Enter at every pause.
const screens::RunResult& runOf(const Example& example) {
  std::vector<std::string> arguments = {"--key", keyDigits(example)};
  if (example.plaintext != nullptr) {
    arguments.push_back("--plaintext");
    arguments.push_back(shown(*example.plaintext));
  }
  return tutorial::runOf(arguments);
}

const screens::Screen& atPause(const Example& example, int pause) {
  return tutorial::screenAt(runOf(example), pause);
}

class KeySizeRun : public testing::TestWithParam<Example> {
 protected:
  void SetUp() override {
    ASSERT_EQ(runOf(GetParam()).screens.size(), static_cast<std::size_t>(GetParam().size->pauses));
  }
};

// ---------------------------------------------------------------------------
// Every expanded word, on the screen that derives it.

// The words a key-schedule screen shows, by number: the key's own screen's
// grid, the result of a first word (its byte 0 after the round constant),
// of an S-box-only word, or of each XOR word side by side.
std::map<int, std::string> wordsOn(const screens::Screen& screen, int KC, bool keyScreen) {
  std::map<int, std::string> words;
  const auto bytesDown = [&](int x, int y0) {
    std::string text;
    for (int i = 0; i < 4; ++i) {
      text += screen.textAt(x, y0 + 2 * i, 2) + (i < 3 ? " " : "");
    }
    return text;
  };
  const auto numberAt = [&](int x) {
    int n = -1;
    return std::sscanf(screen.textAt(x, 6, 8).c_str(), " W[%d]", &n) == 1 ? n : -1;
  };
  const std::string rule = screen.row(2);
  if (keyScreen) {
    for (int n = 0; n < KC; ++n) {
      words[n] = bytesDown(10 + 4 * n, 8);
    }
  } else if (rule.find("where i is multiple of") != std::string::npos) {
    words[numberAt(3)] = screen.textAt(9, 20, 2) + bytesDown(6, 9).substr(2);
  } else if (rule.find("where i mod 8 = 4") != std::string::npos) {
    words[numberAt(3)] = bytesDown(6, 9);
  } else if (rule.find("where i is not a multiple of") != std::string::npos) {
    for (int m = 0; m < 3; ++m) {
      const int n = numberAt(2 + 27 * m);
      if (n >= 0) {
        words[n] = bytesDown(5 + 27 * m, 9);
      }
    }
  }
  return words;
}

TEST_P(KeySizeRun, ShowsEveryExpandedWordOnceAsPublished) {
  const Example& example = GetParam();
  const KeySize& size = *example.size;
  std::map<int, int> times;
  for (int s = 3; s <= size.keySchedScreens; ++s) {
    const screens::Screen& screen = atPause(example, size.keySchedule + s - 1);
    for (const auto& [n, bytes] : wordsOn(screen, example.KC, s == 3)) {
      ++times[n];
      EXPECT_EQ(bytes, word(example.roundKeys, n)) << "W[" << n << "]\n" << screen.dump();
    }
  }
  const int words = 4 * (size.rounds + 1);
  for (int n = 0; n < words; ++n) {
    EXPECT_EQ(times[n], 1) << "W[" << n << "] shown " << times[n] << " times";
  }
  EXPECT_EQ(times.size(), static_cast<std::size_t>(words)) << "words past W[" << words - 1 << "]";
}

// Each round key K[0] ... K[Nr] whole on one "Sub-Key K[r] = " line.
TEST_P(KeySizeRun, ShowsEveryRoundKeyOnceOnItsLine) {
  const Example& example = GetParam();
  const KeySize& size = *example.size;
  std::map<int, std::vector<std::string>> lines;
  for (int s = 1; s <= size.keySchedScreens; ++s) {
    const screens::Screen& screen = atPause(example, size.keySchedule + s - 1);
    for (int y = 1; y <= screen.rows(); ++y) {
      int r = -1;
      int length = 0;
      const std::string row = screen.row(y);
      if (std::sscanf(row.c_str(), "  Sub-Key K[%d] = %n", &r, &length) == 1 && length > 0) {
        lines[r].push_back(row.substr(static_cast<std::size_t>(length), 47));
      }
    }
  }
  EXPECT_EQ(lines.size(), static_cast<std::size_t>(size.rounds + 1));
  for (int r = 0; r <= size.rounds; ++r) {
    EXPECT_EQ(lines[r], std::vector<std::string>{shown(example.roundKeys[r])}) << "K[" << r << "]";
  }
}

INSTANTIATE_TEST_SUITE_P(Published, KeySizeRun,
                         testing::Values(kAppendixA2, kAppendixA3, kAppendixC2, kAppendixC3),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// Every round of Appendix C.2 and C.3.

using AppendixCRun = KeySizeRun;

TEST_P(AppendixCRun, ShowsEveryRoundsValuesAndTheOutput) {
  const Example& example = GetParam();
  const KeySize& size = *example.size;
  // Screen e of the encryption, e = 1 ... 5 Nr - 1.
  const auto encryption = [&](int e) -> const screens::Screen& {
    return atPause(example, size.initialKeyAddition + e - 1);
  };

  const screens::Screen& initial = encryption(1);
  EXPECT_EQ(gridAt(initial, Layout::Matrix, 10, 8), shown(*example.plaintext)) << initial.dump();
  EXPECT_EQ(gridAt(initial, Layout::Matrix, 35, 8), shown(example.roundKeys[0])) << initial.dump();
  EXPECT_EQ(gridAt(initial, Layout::Matrix, 56, 8), shown(example.rounds[0].start))
      << initial.dump();

  for (int r = 1; r < size.rounds; ++r) {
    SCOPED_TRACE("round[" + std::to_string(r) + "]");
    const fips197::RoundValues& v = example.rounds[r - 1];
    const fips197::ByteString& next =
        r + 1 < size.rounds ? example.rounds[r].start : example.finalRound->start;
    const int first = 2 + 5 * (r - 1);
    const screens::Screen& substitution = encryption(first);
    const screens::Screen& transformation = encryption(first + 1);
    const screens::Screen& rowShift = encryption(first + 2);
    const screens::Screen& columnMixing = encryption(first + 3);
    const screens::Screen& keyAddition = encryption(first + 4);
    const std::string header = "Round " + std::to_string(r) + "          BYTE-SUBSTITUTION ";
    EXPECT_EQ(textAt(substitution, 15, 1, header), header);
    EXPECT_EQ(gridAt(substitution, Layout::Matrix, 10, 5), shown(v.start)) << substitution.dump();
    EXPECT_EQ(gridAt(transformation, Layout::Matrix, 48, 5), shown(v.sBox))
        << transformation.dump();
    EXPECT_EQ(gridAt(rowShift, Layout::Matrix, 10, 5), shown(v.sBox)) << rowShift.dump();
    EXPECT_EQ(gridAt(rowShift, Layout::Matrix, 45, 5), shown(v.sRow)) << rowShift.dump();
    EXPECT_EQ(gridAt(columnMixing, Layout::ColumnBars, 10, 5), shown(v.sRow))
        << columnMixing.dump();
    EXPECT_EQ(gridAt(columnMixing, Layout::ColumnBars, 48, 5), shown(v.mCol))
        << columnMixing.dump();
    EXPECT_EQ(gridAt(keyAddition, Layout::Matrix, 10, 5), shown(v.mCol)) << keyAddition.dump();
    EXPECT_EQ(gridAt(keyAddition, Layout::Matrix, 35, 5), shown(example.roundKeys[r]))
        << keyAddition.dump();
    EXPECT_EQ(gridAt(keyAddition, Layout::Matrix, 56, 5), shown(next)) << keyAddition.dump();
    std::string partial = "     CT[" + std::to_string(r) + "] =   " + shown(next) + " ";
    partial.resize(80, ' ');
    EXPECT_EQ(keyAddition.row(22), partial) << keyAddition.dump();
  }

  const int last = 5 * size.rounds - 1;
  const screens::Screen& substitution = encryption(last - 2);
  const screens::Screen& rowShift = encryption(last - 1);
  const screens::Screen& keyAddition = encryption(last);
  EXPECT_EQ(gridAt(substitution, Layout::Matrix, 10, 5), shown(example.finalRound->start))
      << substitution.dump();
  EXPECT_EQ(gridAt(substitution, Layout::Matrix, 45, 5), shown(example.finalRound->sBox))
      << substitution.dump();
  EXPECT_EQ(gridAt(rowShift, Layout::Matrix, 45, 5), shown(example.finalRound->sRow))
      << rowShift.dump();
  EXPECT_EQ(gridAt(keyAddition, Layout::Matrix, 35, 5), shown(example.roundKeys[size.rounds]))
      << keyAddition.dump();
  EXPECT_EQ(gridAt(keyAddition, Layout::Matrix, 56, 5), shown(*example.ciphertext))
      << keyAddition.dump();
  const std::string output = "Cipher Text CT = " + shown(*example.ciphertext) + " ";
  EXPECT_EQ(textAt(keyAddition, 3, 20, output), output) << keyAddition.dump();
}

// The results: the output, and the plaintext deciphered back from it.
TEST_P(AppendixCRun, DeciphersTheOutputBackToThePlaintext) {
  const Example& example = GetParam();
  const screens::Screen& results = atPause(example, example.size->results);
  const std::string output = "    Cipher Text  " + shown(*example.ciphertext) + " ";
  const std::string input = " Decipher Text  " + shown(*example.plaintext) + " ";
  EXPECT_EQ(textAt(results, 1, 4, output), output) << results.dump();
  EXPECT_EQ(textAt(results, 1, 11, input), input) << results.dump();
  EXPECT_EQ(screens::describeStatus(runOf(example).status), "exit 0");
}

INSTANTIATE_TEST_SUITE_P(Published, AppendixCRun, testing::Values(kAppendixC2, kAppendixC3),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// Where the parts of a run start, for each size: what the page's table of
// parts holds. One screen per pause, each within 80 x 25 with its prompt on
// row 24.

struct Parts {
  const char* name;
  const KeySize* size;
  const Example* example;  // null: the run without options
};

void PrintTo(const Parts& parts, std::ostream* os) {
  *os << parts.name;
}

class RunParts : public testing::TestWithParam<Parts> {
 protected:
  const screens::RunResult& run() const {
    return GetParam().example == nullptr ? tutorial::runWithEnter() : runOf(*GetParam().example);
  }
};

TEST_P(RunParts, StartAtTheirPauses) {
  tutorial::expectPartsAtTheirPauses(run(), *GetParam().size, tutorial::kEnciphering);
}

INSTANTIATE_TEST_SUITE_P(KeySizes, RunParts,
                         testing::Values(Parts{"Aes128", &tutorial::kAes128, nullptr},
                                         Parts{"Aes192", &tutorial::kAes192, &kAppendixC2},
                                         Parts{"Aes256", &tutorial::kAes256, &kAppendixC3}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// Screen 5 on a window of 80 x 24, the most common size. A longer key's
// plan has a row more than AES-128's; a line feed on row 24 would scroll
// the window, every row a row higher than its golden.

struct ShortWindowCase {
  const char* name;
  const Example* example;
  bool deciphers;  // --ciphertext with the example's output
  const char* golden;
};

void PrintTo(const ShortWindowCase& c, std::ostream* os) {
  *os << c.name;
}

class ScreenFiveOn80x24 : public testing::TestWithParam<ShortWindowCase> {};

TEST_P(ScreenFiveOn80x24, DoesNotScroll) {
  const ShortWindowCase& c = GetParam();
  screens::Options options = tutorial::options();
  options.rows = 24;
  options.arguments = {"--key", keyDigits(*c.example), c.deciphers ? "--ciphertext" : "--plaintext",
                       shown(c.deciphers ? *c.example->ciphertext : *c.example->plaintext)};
  screens::Session session;
  ASSERT_TRUE(session.start(options));
  ASSERT_TRUE(tutorial::walkTo(session, tutorial::kIntroScreens));
  EXPECT_TRUE(screens::matchesGolden(session.screen(), tutorial::kGoldenDir, c.golden));
}

INSTANTIATE_TEST_SUITE_P(
    KeySizes, ScreenFiveOn80x24,
    testing::Values(
        ShortWindowCase{"Aes192", &kAppendixC2, false, "aes192-intro-5"},
        ShortWindowCase{"Aes256", &kAppendixC3, false, "aes256-intro-5"},
        ShortWindowCase{"Aes192Deciphering", &kAppendixC2, true, "aes192-decrypt-intro-5"},
        ShortWindowCase{"Aes256Deciphering", &kAppendixC3, true, "aes256-decrypt-intro-5"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// The screens new in kind at each size, against their goldens.

using GoldenScreen = tutorial::GoldenScreen<Example>;

const GoldenScreen kGoldenScreens[] = {
    // AES-192, key 00 ... 17 (FIPS-197, Appendix C.2): the block's layout,
    // which only the key outgrows; the plan, naming C.2; the explanation,
    // rule and key screens; the first pass (the first word, three XOR words
    // completing K[1], two completing K[2]); two XOR words completing none;
    // the last pass's XOR words, which stop at W[51]; round 1's row shift,
    // the same as with any key; round 11's key addition; the results.
    {&kAppendixC2, 3, "aes192-intro-3"},
    {&kAppendixC2, 5, "aes192-intro-5"},
    {&kAppendixC2, 6, "aes192-keysched-01"},
    {&kAppendixC2, 7, "aes192-keysched-02"},
    {&kAppendixC2, 8, "aes192-keysched-03"},
    {&kAppendixC2, 9, "aes192-keysched-04"},
    {&kAppendixC2, 10, "aes192-keysched-05"},
    {&kAppendixC2, 11, "aes192-keysched-06"},
    {&kAppendixC2, 14, "aes192-keysched-09"},
    {&kAppendixC2, 31, "aes192-keysched-26"},
    {&kAppendixC2, 35, "aes192-encrypt-04"},
    {&kAppendixC2, 87, "aes192-encrypt-56"},
    {&kAppendixC2, 91, "aes192-results"},
    // AES-256, key 00 ... 1f (C.3): the same, with the pass of eight words: the
    // first word, three XOR words completing K[2], the word through the
    // S-box alone, three XOR words completing K[3].
    {&kAppendixC3, 3, "aes256-intro-3"},
    {&kAppendixC3, 5, "aes256-intro-5"},
    {&kAppendixC3, 6, "aes256-keysched-01"},
    {&kAppendixC3, 7, "aes256-keysched-02"},
    {&kAppendixC3, 8, "aes256-keysched-03"},
    {&kAppendixC3, 9, "aes256-keysched-04"},
    {&kAppendixC3, 10, "aes256-keysched-05"},
    {&kAppendixC3, 11, "aes256-keysched-06"},
    {&kAppendixC3, 12, "aes256-keysched-07"},
    {&kAppendixC3, 34, "aes256-keysched-29"},
    {&kAppendixC3, 38, "aes256-encrypt-04"},
    {&kAppendixC3, 100, "aes256-encrypt-66"},
    {&kAppendixC3, 104, "aes256-results"},
};

class NewScreen : public testing::TestWithParam<GoldenScreen> {};

TEST_P(NewScreen, MatchesItsGolden) {
  EXPECT_TRUE(tutorial::showsGolden(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(KeySizes, NewScreen, testing::ValuesIn(kGoldenScreens),
                         [](const auto& info) { return tutorial::testNameOf(info.param); });

}  // namespace
