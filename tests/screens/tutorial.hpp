// What every whole run of aes-tutorial comes to, pinned to fixed values; the
// runs that the tests only look at, made once per test program; and how the
// screen tests read bytes, grids and goldens off them.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "cipher/block.hpp"
#include "harness.hpp"
#include "tests/cipher/fips197.hpp"
#include "walkthrough/plan.hpp"

namespace tutorial {

// How many screens each part has, from the program's own plan; the counts
// pinned below from what a run is known to show keep a wrong plan from
// passing.
constexpr int kIntroScreens = plan::kIntroductionScreens;
constexpr int kKeySchedScreens = plan::keyScheduleScreens(::KeySize::Aes128);
constexpr int kEncryptScreens = plan::cipherScreens(::KeySize::Aes128);
// One pause per screen, the results screen's included.
constexpr int kPauses = plan::runScreens(::KeySize::Aes128);
static_assert(kIntroScreens + kKeySchedScreens + kEncryptScreens + 1 == kPauses);

// The runs of the three key sizes, AES-128, AES-192 and AES-256 (the block
// is 128 bits in each), and the pause, numbered from 1, at which each part
// of the run starts: the introduction at 1, the key schedule at 6, then the
// initial key addition, round r at firstRound + 5 (r - 1) (its
// BYTE-SUBSTITUTION screen), the final round and the results. A deciphering
// run has the same parts at the same pauses.
struct KeySize {
  int keyBits;
  int rounds;           // Nr
  int keySchedScreens;  // explanation, rule, key, and each pass's screens to the last word
  int encryptScreens;   // 1 + 5 (Nr - 1) + 3
  int pauses;           // one per screen, the results screen's included
  int keySchedule;
  int initialKeyAddition;
  int firstRound;
  int finalRound;
  int results;
};

constexpr KeySize fromPlan(::KeySize size) {
  return {keyBitsOf(size),
          rounds(size),
          plan::keyScheduleScreens(size),
          plan::cipherScreens(size),
          plan::runScreens(size),
          plan::firstKeyScheduleScreen(),
          plan::firstCipherScreen(size),
          plan::firstRoundScreen(size, 1),
          plan::firstFinalRoundScreen(size),
          plan::resultsScreen(size)};
}

constexpr KeySize kAes128 = fromPlan(::KeySize::Aes128);
constexpr KeySize kAes192 = fromPlan(::KeySize::Aes192);
constexpr KeySize kAes256 = fromPlan(::KeySize::Aes256);

constexpr bool sameParts(const KeySize& a, const KeySize& b) {
  return a.keyBits == b.keyBits && a.rounds == b.rounds && a.keySchedScreens == b.keySchedScreens &&
         a.encryptScreens == b.encryptScreens && a.pauses == b.pauses &&
         a.keySchedule == b.keySchedule && a.initialKeyAddition == b.initialKeyAddition &&
         a.firstRound == b.firstRound && a.finalRound == b.finalRound && a.results == b.results;
}
// The screens of a whole run as counted on the tutorial's screens, either
// way: 78, 91 and 104 pauses.
static_assert(sameParts(kAes128, {128, 10, 23, 49, 78, 6, 29, 30, 75, 78}) &&
              sameParts(kAes192, {192, 12, 26, 59, 91, 6, 32, 33, 88, 91}) &&
              sameParts(kAes256, {256, 14, 29, 69, 104, 6, 35, 36, 101, 104}));

// The prompt of every screen but the last, at column 60 of row 24, and the
// last one's, at column 50.
inline const std::string kPrompt = "Press Enter....";
constexpr int kPromptColumn = 60;
inline const std::string kEndPrompt = "Press Enter to End";
constexpr int kEndPromptColumn = 50;
constexpr int kPromptRow = 24;
// The last words of the note that a window too small for the screens gets
// before the first of them, the pause it waits in.
inline const std::string kSmallWindowPrompt = "Enlarge it, then press Enter.";

// Palette indices as libvterm numbers them (SGR 90-97 are 8-15).
constexpr int kBrightGreen = 10;
constexpr int kBrightYellow = 11;
constexpr int kBrightWhite = 15;

extern const char* const kGoldenDir;

// The tutorial on an 80 x 25 xterm, input from the keyboard, its pauses
// known by its two prompts (and the small window's note by its own).
screens::Options options();

// The golden screen of pause n of a whole run, n = 1 ... kPauses.
std::string goldenName(int pause);

// The screen of pause n against its golden, on a window of any size; on a
// window without room for the prompt at its place, the prompt may stand
// anywhere.
::testing::AssertionResult showsScreen(const screens::Screen& screen, int pause);

// How a screen draws a 4 x 4 matrix: the usual grid, entry [j][i] at
// (x0 + 4 i, y0 + 2 j), or the column mixing's "| XX |" strips, entry [j][i]
// at (x0 + 5 i + 2, y0 + 2 j).
enum class Layout { Matrix, ColumnBars };

// The matrix drawn at (x0, y0) read back in byte order, as the screens print
// a block on one line: "D4 27 11 ...".
std::string gridAt(const screens::Screen& screen, Layout layout, int x0, int y0);

// One byte as the screens print it, two upper-case hexadecimal digits: "D4".
std::string hex(int byte);

// Bytes in their order as the screens print them on one line, "D4 27 11
// ...": the four of a word, the sixteen of a block.
template <std::size_t N>
std::string shown(const std::array<std::uint8_t, N>& bytes) {
  std::string text;
  for (const std::uint8_t byte : bytes) {
    text += (text.empty() ? "" : " ") + hex(byte);
  }
  return text;
}

// A matrix in byte order: column 0 top to bottom, then column 1, ...
std::string shown(const BlockMatrix& m);

// The tutorial's own example as the screens print a block: the plan's
// plaintext and its ciphertext under the same bytes as key, the first
// Rijndael known-answer value, against which the plan's bytes are checked.
inline const std::string kPlaintext = shown(plan::kTutorialsOwn.plaintext);
inline const std::string kCiphertext = shown(plan::kTutorialsOwn.ciphertext);

// The sixteen bytes of a block printed on one line, or read back by gridAt,
// as bytes again.
fips197::ByteString bytesOf(const std::string& shownBlock);

// Word n of an expansion: column n mod 4 of K[n div 4].
std::array<std::uint8_t, 4> wordOf(const RoundKeyArray& roundKeys, int n);

// The text of the screen at (x, y), as long as the text expected there.
std::string textAt(const screens::Screen& screen, int x, int y, const std::string& expected);

// Whether any character of the screen stands in the colour.
bool hasTextIn(const screens::Screen& screen, int colour);

// What tells the parts of a run in each direction: what row 1 of the walk's
// first screen holds, a round's first step after "Round r          " or
// "Final Round           ", and how the results' row 4 starts.
struct Direction {
  const char* walkStarts;
  const char* firstStep;
  const char* resultsRow4;
};
inline const Direction kEnciphering = {"START ENCRYPTION", "BYTE-SUBSTITUTION ",
                                       "    Cipher Text  "};
inline const Direction kDeciphering = {"START DECRYPTION", "INV-SHIFT-ROW ", "     Plain Text  "};

// A whole run with Enter at every pause whose parts start at the pauses the
// size gives: one screen a pause, each within 80 x 25 with its prompt at its
// place, the key schedule's alone in green, the walk's in yellow, and each
// part's title where it starts.
void expectPartsAtTheirPauses(const screens::RunResult& run, const KeySize& size,
                              const Direction& direction);

// A finished whole run: exit status 0, kPauses - 1 prompts and one end prompt
// at the end, the results with the ciphertext once, and the terminal's pen
// back at its defaults. output is where the printed text went (the
// transcript, or the file or pipe).
::testing::AssertionResult completed(int status, const std::string& output, bool penIsDefault);

// Goes through pauses 1 ... pause - 1 with Enter and waits at pause.
::testing::AssertionResult walkTo(screens::Session& session, int pause);

// A whole run with these arguments and Enter at every pause on the keyboard
// of an 80 x 25 xterm, made once per test program.
const screens::RunResult& runOf(const std::vector<std::string>& arguments);
// The screen of pause n of a run, n = 1 ... its pauses.
const screens::Screen& screenAt(const screens::RunResult& run, int pause);
// The screen of pause n of a run of `pauses` pauses against a golden file.
::testing::AssertionResult showsGolden(const screens::RunResult& run, int pauses, int pause,
                                       const std::string& golden);
// A golden file's name as a test's: "aes256-decrypt-01" is Aes256Decrypt01.
std::string testNameOf(const std::string& golden);

// A screen of a whole run, one of a test's table of runs (each with its
// KeySize size), at a pause, to match a golden file; its test is named after
// the golden unless named here.
template <typename Run>
struct GoldenScreen {
  const Run* run;
  int pause;
  const char* golden;
  const char* testName = nullptr;
};

template <typename Run>
void PrintTo(const GoldenScreen<Run>& screen, std::ostream* os) {
  *os << screen.golden;
}

// The screen against its golden. The run is made by the runOf(const Run&)
// that stands beside the test's table of runs, which the call finds by the
// argument's type.
template <typename Run>
::testing::AssertionResult showsGolden(const GoldenScreen<Run>& screen) {
  return showsGolden(runOf(*screen.run), screen.run->size->pauses, screen.pause, screen.golden);
}

template <typename Run>
std::string testNameOf(const GoldenScreen<Run>& screen) {
  return screen.testName != nullptr ? screen.testName : testNameOf(screen.golden);
}

// Enter at every pause, without arguments: runOf({}).
const screens::RunResult& runWithEnter();
// Standard input from /dev/null on an 80 x 25 xterm: no pause waits.
const screens::RunResult& runOnEndedInput();
// What the tutorial prints in a whole run, as runOnEndedInput()'s terminal
// shows it, without the line break the shell's prompt gets after the end
// prompt: what every kind of redirected output must hold.
const std::string& printedText();

}  // namespace tutorial
