// What every whole run of aes-tutorial comes to, pinned to fixed values, and
// the runs that the tests only look at, made once per test program.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>

#include "harness.hpp"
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

// The tutorial's own example as the screens print a block: the plan's
// plaintext and its ciphertext under the same bytes as key, the first
// Rijndael known-answer value, against which the plan's bytes are checked.
std::string asShown(const std::array<std::uint8_t, 16>& block);
inline const std::string kPlaintext = asShown(plan::kTutorialsOwn.plaintext);
inline const std::string kCiphertext = asShown(plan::kTutorialsOwn.ciphertext);

// Palette indices as libvterm numbers them (SGR 90-97 are 8-15).
constexpr int kBrightGreen = 10;
constexpr int kBrightYellow = 11;
constexpr int kBrightWhite = 15;

extern const char* const kGoldenDir;

// The tutorial on an 80 x 25 xterm, input from the keyboard, its pauses
// known by its two prompts.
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

// A finished whole run: exit status 0, kPauses - 1 prompts and one end prompt
// at the end, the results with the ciphertext once, and the terminal's pen
// back at its defaults. output is where the printed text went (the
// transcript, or the file or pipe).
::testing::AssertionResult completed(int status, const std::string& output, bool penIsDefault);

// Goes through pauses 1 ... pause - 1 with Enter and waits at pause.
::testing::AssertionResult walkTo(screens::Session& session, int pause);

// Enter at every pause on the keyboard of an 80 x 25 xterm.
const screens::RunResult& runWithEnter();
// Standard input from /dev/null on an 80 x 25 xterm: no pause waits.
const screens::RunResult& runOnEndedInput();
// What the tutorial prints in a whole run, as runOnEndedInput()'s terminal
// shows it, without the line break the shell's prompt gets after the end
// prompt: what every kind of redirected output must hold.
const std::string& printedText();

}  // namespace tutorial
