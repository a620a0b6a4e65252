// --practice: every question of FIPS-197 Appendix B's run, its known slips
// and their messages, answers that are no try, Enter alone and the score,
// from the text of a run whose answers come down a pipe; and the MIX-COLUMN
// screen of round 1 on a terminal, asking and settled.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "harness.hpp"
#include "tests/cipher/fips197.hpp"
#include "tests/cipher/slow_field.hpp"
#include "tutorial.hpp"

namespace {

using tutorial::hex;

const std::vector<std::string> kAppendixB = {"--practice", "--key",
                                             "2b7e1516 28aed2a6 abf71588 09cf4f3c", "--plaintext",
                                             "3243f6a8 885a308d 313198a2 e0370734"};

constexpr char kAsks[] = " hex digits (Enter alone shows it): ";

std::string hexOf(const std::vector<std::uint8_t>& bytes) {
  std::string text;
  for (const std::uint8_t byte : bytes) {
    text += hex(byte);
  }
  return text;
}

// ---------------------------------------------------------------------------
// Appendix B's 48 questions and their answers, read off the published
// tables: the first word of each round key, then in rounds 1 to 9 entry
// (3,3) after SubBytes, row 1 after ShiftRows, entry (0,0) after
// MixColumns and column 0 of the next round's start; round 10 asks its
// ShiftRows row and column 0 of the ciphertext.

struct Asked {
  std::string label;
  std::string answer;
};

std::vector<Asked> appendixBQuestions() {
  std::vector<Asked> asked;
  for (int k = 1; k <= 10; ++k) {
    const fips197::ByteString& key = fips197::appendixA1RoundKeys[static_cast<std::size_t>(k)];
    asked.push_back({"W[" + std::to_string(4 * k) + "]", hexOf({key[0], key[1], key[2], key[3]})});
  }
  const auto row1 = [](const fips197::ByteString& s) { return hexOf({s[1], s[5], s[9], s[13]}); };
  const auto column0 = [](const fips197::ByteString& s) { return hexOf({s[0], s[1], s[2], s[3]}); };
  for (int r = 1; r <= 10; ++r) {
    const fips197::AppendixBRound& round = fips197::appendixBRounds[r - 1];
    if (r < 10) {
      asked.push_back({"LT(a[3,3]^-1)", hexOf({round.afterSubBytes[15]})});
    }
    asked.push_back({"Row B[1,0..3]", row1(round.afterShiftRows)});
    if (r < 10) {
      asked.push_back({"Entry (0,0)", hexOf({round.afterMixColumns[0]})});
      asked.push_back({"Column B[0..3,0]", column0(fips197::appendixBRounds[r].start)});
    } else {
      asked.push_back({"Column B[0..3,0]", column0(fips197::appendixBCiphertext)});
    }
  }
  return asked;
}

// ---------------------------------------------------------------------------
// A run whose answers go down a pipe, its text to a file: at question n
// (from 1) the lines given for it, one a try, then Enter alone; Enter at
// every pause.

using Answers = std::map<int, std::vector<std::string>>;

struct PracticeRun {
  std::string text;
  int status = -1;
  int questions = 0;
};

PracticeRun runAnswering(const std::vector<std::string>& arguments, const Answers& answers) {
  screens::Options options = tutorial::options();
  options.arguments = arguments;
  options.input = screens::Input::Pipe;
  options.output = screens::Output::File;
  options.prompts.push_back(kAsks);
  screens::Session session;
  PracticeRun run;
  if (!session.start(options)) {
    return run;
  }
  bool asking = false;
  std::size_t tries = 0;
  while (session.waitForPause()) {
    const std::string text = session.output();
    const std::string end = kAsks;
    const bool question =
        text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
    if (!question) {
      asking = false;
      session.type("\n");
      continue;
    }
    if (!asking) {
      asking = true;
      ++run.questions;
      tries = 0;
    }
    const auto lines = answers.find(run.questions);
    const bool more = lines != answers.end() && tries < lines->second.size();
    session.type((more ? lines->second[tries++] : std::string()) + "\n");
  }
  run.status = session.waitExit();
  run.text = session.output();
  return run;
}

// The question as row 24 asks it, with the line the run read after it.
std::string asking(const Asked& question, const std::string& line) {
  return question.label + ", " + std::to_string(question.answer.size()) + kAsks + line + "\n";
}

// What the text shows right after the line answered at a question: the
// screen drawn again, then the verdict and the question again, or the
// record once settled.
std::string verdictAfter(const std::string& text, const Asked& question, const std::string& line) {
  const std::string answered = asking(question, line);
  const std::size_t at = text.find(answered);
  if (at == std::string::npos) {
    return "(not answered: " + answered + ")";
  }
  const std::string again = question.label + ", ";
  const std::size_t next = text.find("\n" + again, at + answered.size());
  const std::size_t record = text.find("\n" + question.label + ": ", at + answered.size());
  if (record != std::string::npos && (next == std::string::npos || record < next)) {
    return text.substr(record + 1, text.find("Press Enter", record) - record - 1);
  }
  if (next == std::string::npos) {
    return "(nothing after it)";
  }
  const std::size_t verdict = text.rfind('\n', next - 1);
  return text.substr(verdict + 1, next - verdict - 1);
}

// ---------------------------------------------------------------------------
// The slips, each tried in turn at its question of round 1 (or W[4]), then
// the right answer.

struct Slip {
  const char* name;
  int question;  // its number in the run, from 1
  const char* answer;
  const char* verdict;  // row 23, or row 24's record
};

void PrintTo(const Slip& slip, std::ostream* os) {
  *os << slip.name;
}

constexpr Slip kSlips[] = {
    {"W4WithoutRotWord", 1, "2BF491FD",
     "That is W[4] without RotWord: rotate W[3] one byte before SubWord."},
    {"W4WithoutSubWord", 1, "E531291F",
     "That is W[4] without SubWord: put each byte of RotWord(W[3]) through S."},
    {"W4WithoutRcon", 1, "a1fafe17",
     "That is W[4] without the round constant: xor Rcon[1] = 01 00 00 00."},
    {"W4WithRcon2", 1, "A3 FA FE 17", "That is W[4] with Rcon[2]: this step takes Rcon[1]."},
    {"W4FromW3", 1, "824BA43D",
     "That is W[4] from W[3]: the xor takes W[0], the word Nk = 4 places back."},
    {"W4NoSlip", 1, "A0FAFE18", "Not quite. Try again, or Enter alone to see it."},
    {"W4Right", 1, "A0FAFE17", "W[4]: A0FAFE17, right at try 7."},
    {"LtWithoutConstant", 11, "53", "That leaves out the constant: LT adds 63 after M."},
    {"LtOnTheEntry", 11, "9B",
     "That maps the entry 08 itself: LT takes its inverse a[3,3]^-1 = E8."},
    {"LtBitsReversed", 11, "F3",
     "That takes the bits the other way round: x0 is the low bit of E8."},
    {"LtRight", 11, "30", "LT(a[3,3]^-1): 30, right at try 4."},
    {"ShiftRowRight", 12, "4127BFB4",
     "That is the row shifted right: SHIFT-ROW moves row B[1] one byte left."},
    {"ShiftRowNotShifted", 12, "27BFB441",
     "That is the row as it was: SHIFT-ROW moves row B[1] one byte left."},
    {"ShiftRowRightAnswer", 12, "bfb44127", "Row B[1,0..3]: BFB44127, right at try 3."},
    {"MixColumnIntegers", 13, "72",
     "That adds integers: in GF(2^8) bytes add by XOR, and 02 times is xtime."},
    {"MixColumnRow0", 13, "2E", "That takes row 0: entry (0,0) mixes column 0, B[0..3,0]."},
    // Doubling without the reduction gives 04 too here: the answer is right.
    {"MixColumnRight", 13, "04", "Entry (0,0): 04, right at try 3."},
    {"KeyAdditionK0", 14, "2F1894F3", "That adds K[0]: round 1 adds K[1]."},
    {"KeyAdditionK2", 14, "F6A41417", "That adds K[2]: round 1 adds K[1]."},
    {"KeyAdditionRight", 14, "A49C7FF2", "Column B[0..3,0]: A49C7FF2, right at try 3."},
    // Round 2's question of the column mixing: its doubling needs the
    // reduction, so the unreduced one is a slip of its own.
    {"MixColumnWithoutReduction", 17, "43",
     "That doubles without reducing: when the top bit is 1, xor 1B."},
    // Answers that are no try, at W[8], which Enter alone then shows.
    {"HexPrefix", 2, "0xF2C295F2", "Type hex digits alone: 0x is not needed."},
    {"TooFewDigits", 2, "F2C2 95", "Type 8 hex digits, such as 0123ABCD; you typed 6."},
    {"NotHex", 2, "F2C295G2", "Type hex digits alone, 0-9 and A-F: 'G' is not one."},
    {"EnterAlone", 2, "", "W[8]: F2C295F2, shown."},
};

// A run answering each question of a table of slips with its answers, in
// the table's order.
template <std::size_t N>
PracticeRun runOfSlips(const std::vector<std::string>& arguments, const Slip (&slips)[N]) {
  Answers answers;
  for (const Slip& slip : slips) {
    answers[slip.question].push_back(slip.answer);
  }
  return runAnswering(arguments, answers);
}

const PracticeRun& slipsRun() {
  static const PracticeRun run = runOfSlips(kAppendixB, kSlips);
  return run;
}

// FIPS-197 Appendix C.1 deciphered: round 1's four questions, numbers 11
// to 14 after the key schedule's ten, and their slips, tried in turn.
const std::vector<std::string> kAppendixC1Deciphered = {
    "--practice", "--key", "000102030405060708090a0b0c0d0e0f", "--ciphertext",
    "69c4e0d86a7b0430d8cdb78070b4c55a"};

const std::map<int, Asked> kC1Round1 = {
    {11, {"Row B[1,0..3]", "9FD5EFCA"}},
    {12, {"LT^-1(B[3,3])", "9E"}},
    {13, {"Column B[0..3,0]", "E9F74EEC"}},
    {14, {"Entry (0,0)", "54"}},
};

constexpr Slip kInverseSlips[] = {
    {"InvShiftRowLeft", 11, "EFCA9FD5",
     "That is the row shifted left: INV-SHIFT-ROW moves row B[1] one byte right."},
    {"InvShiftRowNotShifted", 11, "D5EFCA9F",
     "That is the row as it was: INV-SHIFT-ROW moves row B[1] one byte right."},
    {"InvShiftRowRight", 11, "9fd5efca", "Row B[1,0..3]: 9FD5EFCA, right at try 3."},
    {"InvAffineWith63", 12, "F8", "That adds 63: LT^-1 adds 05, which is M^-1 times LT's 63."},
    {"InvAffineWithoutConstant", 12, "9B",
     "That leaves out the constant: LT^-1 adds 05 after M^-1."},
    {"InvAffineForwardMap", 12, "52",
     "That is the forward map LT: the inverse cipher takes LT^-1."},
    {"InvAffineRight", 12, "9E", "LT^-1(B[3,3]): 9E, right at try 4."},
    {"InvKeyAdditionKr", 13, "6BC408C0",
     "That adds K[1]: round 1 of the inverse cipher adds K[9]."},
    {"InvKeyAdditionK10", 13, "AE7F6142",
     "That adds K[10]: round 1 of the inverse cipher adds K[9]."},
    {"InvKeyAdditionK8", 13, "FA2DFB08",
     "That adds K[8]: round 1 of the inverse cipher adds K[9]."},
    {"InvKeyAdditionRight", 13, "E9F74EEC", "Column B[0..3,0]: E9F74EEC, right at try 4."},
    {"InvMixColumnForwardCoefficients", 14, "69",
     "That uses 02 03 01 01: INV-MIX-COLUMN takes 0E 0B 0D 09."},
    {"InvMixColumnRow0", 14, "76", "That takes row 0: entry (0,0) mixes column 0, B[0..3,0]."},
    {"InvMixColumnRight", 14, "54", "Entry (0,0): 54, right at try 3."},
};

const PracticeRun& inverseSlipsRun() {
  static const PracticeRun run = runOfSlips(kAppendixC1Deciphered, kInverseSlips);
  return run;
}

class InversePracticeSlip : public ::testing::TestWithParam<Slip> {};

TEST_P(InversePracticeSlip, IsNamedOnTheRowUnderTheScreen) {
  const Slip& slip = GetParam();
  EXPECT_EQ(verdictAfter(inverseSlipsRun().text, kC1Round1.at(slip.question), slip.answer),
            slip.verdict);
}

INSTANTIATE_TEST_SUITE_P(AppendixC1, InversePracticeSlip, ::testing::ValuesIn(kInverseSlips),
                         [](const auto& info) { return std::string(info.param.name); });

class PracticeSlip : public ::testing::TestWithParam<Slip> {};

TEST_P(PracticeSlip, IsNamedOnTheRowUnderTheScreen) {
  const Slip& slip = GetParam();
  const std::vector<Asked> questions = appendixBQuestions();
  const Asked& question = questions[static_cast<std::size_t>(slip.question - 1)];
  EXPECT_EQ(verdictAfter(slipsRun().text, question, slip.answer), slip.verdict);
}

INSTANTIATE_TEST_SUITE_P(AppendixB, PracticeSlip, ::testing::ValuesIn(kSlips),
                         [](const auto& info) { return std::string(info.param.name); });

// The round-2 value the unreduced doubling gives, worked out here: 02 times
// A4 and 03 times 9C as shifts without the xor with 1B.
TEST(PracticeSlip, UnreducedDoublingOfRound2Is43) {
  const fips197::ByteString& s = fips197::appendixBRounds[1].afterShiftRows;
  const auto shifted = [](std::uint8_t b) { return static_cast<std::uint8_t>(b << 1); };
  const std::uint8_t value = shifted(s[0]) ^ shifted(s[1]) ^ s[1] ^ s[2] ^ s[3];
  EXPECT_EQ(hex(value), "43");
  EXPECT_NE(hex(value), hex(fips197::appendixBRounds[1].afterMixColumns[0]));
}

// ---------------------------------------------------------------------------
// AES-256's words through the S-box alone: W[12] of Appendix A.3, the
// run's second question, with its two slips worked out here from the
// published W[4] and W[11].

std::uint8_t slowSbox(std::uint8_t b) {
  const std::uint8_t x = slowInverse(b);
  const auto rotl = [](std::uint8_t v, int k) {
    return static_cast<std::uint8_t>(v << k | v >> (8 - k));
  };
  return static_cast<std::uint8_t>(x ^ rotl(x, 1) ^ rotl(x, 2) ^ rotl(x, 3) ^ rotl(x, 4) ^ 0x63);
}

TEST(PracticeSlip, SboxOnlyWordOfAes256) {
  const std::vector<std::string> arguments = {
      "--practice",
      "--key=603deb10 15ca71be 2b73aef0 857d7781 1f352c07 3b6108d7 2d9810a3 0914dff4"};
  const auto word = [](int n) {
    const fips197::ByteString& k = fips197::appendixA3RoundKeys[static_cast<std::size_t>(n / 4)];
    const std::size_t c = static_cast<std::size_t>(4 * (n % 4));
    return std::vector<std::uint8_t>{k[c], k[c + 1], k[c + 2], k[c + 3]};
  };
  const std::vector<std::uint8_t> w4 = word(4);
  const std::vector<std::uint8_t> w11 = word(11);
  std::vector<std::uint8_t> withoutSubWord;
  std::vector<std::uint8_t> fromW11;
  for (std::size_t j = 0; j < 4; ++j) {
    withoutSubWord.push_back(static_cast<std::uint8_t>(w4[j] ^ w11[j]));
    fromW11.push_back(static_cast<std::uint8_t>(w11[j] ^ slowSbox(w11[j])));
  }
  const Asked w12{"W[12]", hexOf(word(12))};
  const PracticeRun run =
      runAnswering(arguments, {{2, {hexOf(withoutSubWord), hexOf(fromW11), w12.answer}}});
  EXPECT_EQ(verdictAfter(run.text, w12, hexOf(withoutSubWord)),
            "That is W[12] without SubWord: put each byte of W[11] through S.");
  EXPECT_EQ(verdictAfter(run.text, w12, hexOf(fromW11)),
            "That is W[12] from W[11]: the xor takes W[4], the word Nk = 8 places back.");
  EXPECT_EQ(verdictAfter(run.text, w12, w12.answer), "W[12]: " + w12.answer + ", right at try 3.");
  EXPECT_EQ(run.questions, 67);
}

// ---------------------------------------------------------------------------
// Whole runs: every answer right at the first try, and Enter alone
// everywhere.

TEST(PracticeRun, EveryRightAnswerScoresAllRight) {
  const std::vector<Asked> questions = appendixBQuestions();
  Answers answers;
  for (std::size_t n = 0; n < questions.size(); ++n) {
    answers[static_cast<int>(n + 1)] = {questions[n].answer};
  }
  const PracticeRun run = runAnswering(kAppendixB, answers);
  EXPECT_EQ(screens::describeStatus(run.status), "exit 0");
  EXPECT_EQ(run.questions, 48);
  for (const Asked& question : questions) {
    EXPECT_NE(run.text.find("\n" + question.label + ": " + question.answer + ", right.Press Enter"),
              std::string::npos)
        << question.label << " " << question.answer;
  }
  EXPECT_NE(run.text.find("\nPractice: 48 questions, 48 right at the first try, 0 right later, 0 "
                          "shown.\nKey schedule 10 of 10, affine map 9 of 9, SHIFT-ROW 10 of 10,\n"
                          "MIX-COLUMN 9 of 9, KEY-ADDITION 10 of 10 right at the first try.\n"),
            std::string::npos)
      << run.text.substr(run.text.size() > 600 ? run.text.size() - 600 : 0);
}

// With Enter alone at every question, each is shown, and each screen once
// settled is the screen of the run without --practice but for row 24's
// record, in bright white, before the prompt.
TEST(PracticeRun, EnterAloneShowsEveryAnswerOnTheScreenOfTheRunWithout) {
  screens::Options options = tutorial::options();
  options.arguments = kAppendixB;
  options.prompts.push_back(kAsks);
  screens::Session session;
  ASSERT_TRUE(session.start(options));
  const screens::RunResult run = screens::runToEnd(session);
  const std::vector<std::string> without(kAppendixB.begin() + 1, kAppendixB.end());
  const screens::RunResult& plain = tutorial::runOf(without);
  const std::vector<Asked> questions = appendixBQuestions();
  std::size_t asked = 0;
  std::size_t settled = 0;
  for (std::size_t n = 0; n < run.screens.size(); ++n) {
    const screens::Screen& screen = run.screens[n];
    if (screen.row(24).find(kAsks) != std::string::npos) {
      continue;
    }
    ASSERT_LT(settled, plain.screens.size());
    const screens::Screen& expected = plain.screens[settled++];
    const bool results = settled == plain.screens.size();
    for (int y = 1; y <= 23; ++y) {
      if (!results || y < 19 || y > 21) {
        EXPECT_EQ(screen.row(y), expected.row(y)) << "screen " << settled << ", row " << y;
      }
    }
    if (results) {
      EXPECT_EQ(screen.textAt(1, 19, 80) + screen.textAt(1, 20, 80) + screen.textAt(1, 21, 80),
                " Practice: 48 questions, 0 right at the first try, 0 right later, 48 shown.     "
                " Key schedule 0 of 10, affine map 0 of 9, SHIFT-ROW 0 of 10, MIX-COLUMN 0 of 9, "
                " KEY-ADDITION 0 of 10 right at the first try.                                   ");
    }
    const bool after = n > 0 && run.screens[n - 1].row(24).find(kAsks) != std::string::npos;
    std::string record = expected.textAt(1, 24, 59);
    if (after && asked < questions.size()) {
      const Asked& question = questions[asked++];
      const std::string text = " " + question.label + ": " + question.answer + ", shown.";
      record = text + std::string(59 - text.size(), ' ');
      EXPECT_EQ(screen.cell(2, 24).foreground, 15) << question.label;
    }
    EXPECT_EQ(screen.textAt(1, 24, 59), record) << "screen " << settled;
    EXPECT_EQ(screen.textAt(60, 24, 21), expected.textAt(60, 24, 21)) << "screen " << settled;
  }
  EXPECT_EQ(settled, plain.screens.size());
  EXPECT_EQ(asked, questions.size());
  ASSERT_FALSE(run.screens.empty());
  EXPECT_TRUE(
      screens::matchesGolden(run.screens.back(), tutorial::kGoldenDir, "practice-results-shown"));
  EXPECT_EQ(screens::describeStatus(run.status), "exit 0");
}

// Input at its end: every question shown, once each, and the run goes on to
// its end.
TEST(PracticeRun, EndedInputShowsEveryQuestion) {
  screens::Options options = tutorial::options();
  options.arguments = kAppendixB;
  options.input = screens::Input::DevNull;
  options.output = screens::Output::File;
  screens::Session session;
  ASSERT_TRUE(session.start(options));
  EXPECT_EQ(screens::describeStatus(session.waitExit()), "exit 0");
  const std::string text = session.output();
  std::string records;
  std::string expected;
  for (const Asked& question : appendixBQuestions()) {
    expected += question.label + ": " + question.answer + ", shown.\n";
  }
  for (std::size_t at = text.find(", shown.Press Enter"); at != std::string::npos;
       at = text.find(", shown.Press Enter", at + 1)) {
    const std::size_t start = text.rfind('\n', at) + 1;
    records += text.substr(start, at - start) + ", shown.\n";
  }
  EXPECT_EQ(records, expected);
  // The first question is asked, and the read finds the end: none after it.
  const std::size_t first = text.find(kAsks);
  EXPECT_NE(first, std::string::npos);
  EXPECT_EQ(text.find(kAsks, first + 1), std::string::npos) << "asked again on ended input";
  EXPECT_NE(text.find("\nPractice: 48 questions, 0 right at the first try, 0 right later, 48 "
                      "shown.\n"),
            std::string::npos);
}

// With --detail, the rows it adds to W[4]'s screen hide what is worked out
// from the inputs while the question waits (here the input ends at once),
// and show Appendix A.1's values once it is settled.
TEST(PracticeRun, DetailRowsWaitHidden) {
  screens::Options options = tutorial::options();
  options.arguments = kAppendixB;
  options.arguments.push_back("--detail");
  options.input = screens::Input::DevNull;
  options.output = screens::Output::File;
  screens::Session session;
  ASSERT_TRUE(session.start(options));
  EXPECT_EQ(screens::describeStatus(session.waitExit()), "exit 0");
  const std::string text = session.output();
  const std::size_t asked = text.find("W[4], 8 hex digits");
  ASSERT_NE(asked, std::string::npos);
  const std::string asking = text.substr(0, asked);
  const std::string settled = text.substr(asked);
  for (const char* row :
       {"  temp = W[3]           09 CF 4F 3C\n", "  Rcon[1]               01 00 00 00\n",
        "  w[i-Nk] = W[0]        2B 7E 15 16\n"}) {
    EXPECT_NE(asking.find(row), std::string::npos) << row;
  }
  for (const char* row :
       {"  After RotWord()       ?? ?? ?? ??\n", "  After SubWord()       ?? ?? ?? ??\n",
        "  After XOR with Rcon   ?? ?? ?? ??\n", "  w[i] = W[4]           ?? ?? ?? ??\n"}) {
    EXPECT_NE(asking.find(row), std::string::npos) << row;
  }
  EXPECT_NE(settled.find("  After RotWord()       CF 4F 3C 09\n"), std::string::npos);
  EXPECT_NE(settled.find("  w[i] = W[4]           A0 FA FE 17\n"), std::string::npos);
}

// ---------------------------------------------------------------------------
// Round 1's MIX-COLUMN on an 80 x 24 window, where the echo of every answer
// line scrolls the window by a row: asking, after the wrong answer 72 (the
// bytes added as integers), and after the right answer.

TEST(PracticeScreen, MixColumnOfRound1AsksNamesTheSlipAndSettles) {
  screens::Options options = tutorial::options();
  options.arguments = kAppendixB;
  options.rows = 24;
  options.prompts.push_back(kAsks);
  screens::Session session;
  ASSERT_TRUE(session.start(options));
  int question = 0;
  bool asking = false;
  while (session.waitForPause()) {
    const bool asks = session.screen().row(24).find(kAsks) != std::string::npos;
    if (asks && !asking) {
      ++question;
    }
    asking = asks;
    if (question == 13) {
      break;
    }
    session.pressEnter();
  }
  ASSERT_EQ(question, 13);
  EXPECT_TRUE(
      screens::matchesGolden(session.screen(), tutorial::kGoldenDir, "practice-mixcolumn-asking"));
  session.type("72\r");
  ASSERT_TRUE(session.waitForPause());
  EXPECT_TRUE(
      screens::matchesGolden(session.screen(), tutorial::kGoldenDir, "practice-mixcolumn-72"));
  EXPECT_EQ(session.screen().cell(2, 23).foreground, 9);  // light red, SGR 91
  session.type("04\r");
  ASSERT_TRUE(session.waitForPause());
  EXPECT_TRUE(
      screens::matchesGolden(session.screen(), tutorial::kGoldenDir, "practice-mixcolumn-right"));
}

}  // namespace
