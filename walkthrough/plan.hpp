// The plan of a run, held once: how many screens each part has for each key
// size, the published examples, and the blanks a value may hold. The walk,
// the command line, the web page (through the site's build) and the tests
// all count from these tables.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>

#include "cipher/expansion.hpp"
#include "cipher/keysize.hpp"

namespace plan {

// ------------------------------------------------------------- the screens

// Every run, either way: the introduction, then the key schedule, then the
// cipher or the inverse cipher, then the results.
constexpr int kIntroductionScreens = 5;
constexpr int kInitialKeyAdditionScreens = 1;
// Each round but the last: the substitution's two screens, the row shift,
// the column mixing and the key addition, in the order of the direction.
constexpr int kRoundScreens = 5;
// The final round, without the column mixing: the substitution, the row
// shift and the key addition.
constexpr int kFinalRoundScreens = 3;
// A run compared with a second one (--compare, --compare-key) shows the
// bits that differ round by round on one more screen, after the walk and
// before the results.
constexpr int kDiffusionScreens = 1;
constexpr int kResultsScreens = 1;

// The key schedule: the explanation, the rule and the key's own screen,
// then each pass's screens (a pass derives the next Nk words), and the
// screens of a last pass, which stops where the round keys end.
constexpr int kKeyScheduleOpeningScreens = 3;

// A pass derives the next Nk words on a few screens, each screen at most
// one round key's words.
struct PassScreen {
  Derivation derivation;  // Copy: words Nk places back XOR the one just made
  int first;              // the first word of the pass it derives
  int count;              // how many
};

// AES-128: each pass the first word and the other three. AES-192: the first
// word, three words and two. AES-256: the first word, three words, the word
// through the S-box alone and three words.
constexpr PassScreen kPass128[] = {
    {Derivation::RotSubRcon, 0, 1},
    {Derivation::Copy, 1, 3},
};
constexpr PassScreen kPass192[] = {
    {Derivation::RotSubRcon, 0, 1},
    {Derivation::Copy, 1, 3},
    {Derivation::Copy, 4, 2},
};
constexpr PassScreen kPass256[] = {
    {Derivation::RotSubRcon, 0, 1},
    {Derivation::Copy, 1, 3},
    {Derivation::SubWordOnly, 4, 1},
    {Derivation::Copy, 5, 3},
};

struct Pass {
  const PassScreen* screens;
  std::size_t count;
};

constexpr Pass passOf(KeySize size) {
  switch (size) {
    case KeySize::Aes192:
      return {kPass192, std::size(kPass192)};
    case KeySize::Aes256:
      return {kPass256, std::size(kPass256)};
    case KeySize::Aes128:
      break;
  }
  return {kPass128, std::size(kPass128)};
}

// The words the schedule derives, W[Nk] ... W[4 (Nr + 1) - 1].
constexpr int scheduleWords(KeySize size) {
  return 4 * (rounds(size) + 1);
}

// Whether the screen of a pass that starts at word t has words to derive:
// the last pass stops where the round keys end (AES-192 at W[51], AES-256
// at W[59]).
constexpr bool derivesWords(KeySize size, int t, const PassScreen& screen) {
  return t + screen.first < scheduleWords(size);
}

constexpr int keyScheduleScreens(KeySize size) {
  int screens = kKeyScheduleOpeningScreens;
  const Pass pass = passOf(size);
  for (int t = keyWords(size); t < scheduleWords(size); t += keyWords(size)) {
    for (std::size_t n = 0; n < pass.count && derivesWords(size, t, pass.screens[n]); ++n) {
      ++screens;
    }
  }
  return screens;
}

// The cipher's screens, and the inverse cipher's: as many rounds either way.
constexpr int cipherScreens(KeySize size) {
  return kInitialKeyAdditionScreens + kRoundScreens * (rounds(size) - 1) + kFinalRoundScreens;
}

// The screens of the diffusion: one with a comparison, none without.
constexpr int diffusionScreens(bool compared) {
  return compared ? kDiffusionScreens : 0;
}

// The screens of a whole run, which pauses once on each; compared, a run
// has the diffusion screen too.
constexpr int runScreens(KeySize size, bool compared = false) {
  return kIntroductionScreens + keyScheduleScreens(size) + cipherScreens(size) +
         diffusionScreens(compared) + kResultsScreens;
}

// Where each part starts, numbered from 1 as the pauses are.
constexpr int firstKeyScheduleScreen() {
  return kIntroductionScreens + 1;
}
constexpr int firstCipherScreen(KeySize size) {
  return firstKeyScheduleScreen() + keyScheduleScreens(size);
}
// Round r = 1 ... Nr - 1.
constexpr int firstRoundScreen(KeySize size, int r) {
  return firstCipherScreen(size) + kInitialKeyAdditionScreens + kRoundScreens * (r - 1);
}
constexpr int firstFinalRoundScreen(KeySize size) {
  return firstRoundScreen(size, rounds(size));
}
// A compared run's diffusion screen, right after the walk.
constexpr int diffusionScreen(KeySize size) {
  return firstFinalRoundScreen(size) + kFinalRoundScreens;
}
constexpr int resultsScreen(KeySize size, bool compared = false) {
  return diffusionScreen(size) + diffusionScreens(compared);
}

inline constexpr std::array<KeySize, 3> kKeySizes = {KeySize::Aes128, KeySize::Aes192,
                                                     KeySize::Aes256};

// ------------------------------------------------------ published examples

// Room for the longest key: 256 bits.
constexpr int kMaxKeyBytes = 32;

struct PublishedExample {
  const char* name;
  KeySize size;
  std::array<std::uint8_t, kMaxKeyBytes> key;  // the first 16, 24 or 32 bytes
  std::array<std::uint8_t, 16> plaintext;      // in byte order
  std::array<std::uint8_t, 16> ciphertext;     // the plaintext enciphered under the key
};

constexpr int keyBytes(const PublishedExample& example) {
  return 4 * keyWords(example.size);
}

// Keys, plaintexts and ciphertexts as they are published: the tutorial's
// own first, the first of the Rijndael known-answer values (ecb_iv.txt of
// rijndael-vals.zip), then FIPS-197's Appendices B, C.1, C.2 and C.3, in
// the order the page's list offers them.
inline constexpr std::array<PublishedExample, 5> kPublishedExamples = {{
    {"The tutorial's own",
     KeySize::Aes128,
     {0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0a, 0x0b, 0x0c, 0x0d, 0x0e,
      0x0f},
     {0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0a, 0x0b, 0x0c, 0x0d, 0x0e,
      0x0f},
     {0x0a, 0x94, 0x0b, 0xb5, 0x41, 0x6e, 0xf0, 0x45, 0xf1, 0xc3, 0x94, 0x58, 0xc6, 0x53, 0xea,
      0x5a}},
    {"FIPS-197, Appendix B",
     KeySize::Aes128,
     {0x2b, 0x7e, 0x15, 0x16, 0x28, 0xae, 0xd2, 0xa6, 0xab, 0xf7, 0x15, 0x88, 0x09, 0xcf, 0x4f,
      0x3c},
     {0x32, 0x43, 0xf6, 0xa8, 0x88, 0x5a, 0x30, 0x8d, 0x31, 0x31, 0x98, 0xa2, 0xe0, 0x37, 0x07,
      0x34},
     {0x39, 0x25, 0x84, 0x1d, 0x02, 0xdc, 0x09, 0xfb, 0xdc, 0x11, 0x85, 0x97, 0x19, 0x6a, 0x0b,
      0x32}},
    {"FIPS-197, Appendix C.1 (AES-128)",
     KeySize::Aes128,
     {0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0a, 0x0b, 0x0c, 0x0d, 0x0e,
      0x0f},
     {0x00, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88, 0x99, 0xaa, 0xbb, 0xcc, 0xdd, 0xee,
      0xff},
     {0x69, 0xc4, 0xe0, 0xd8, 0x6a, 0x7b, 0x04, 0x30, 0xd8, 0xcd, 0xb7, 0x80, 0x70, 0xb4, 0xc5,
      0x5a}},
    {"FIPS-197, Appendix C.2 (AES-192)",
     KeySize::Aes192,
     {0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0a, 0x0b,
      0x0c, 0x0d, 0x0e, 0x0f, 0x10, 0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17},
     {0x00, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88, 0x99, 0xaa, 0xbb, 0xcc, 0xdd, 0xee,
      0xff},
     {0xdd, 0xa9, 0x7c, 0xa4, 0x86, 0x4c, 0xdf, 0xe0, 0x6e, 0xaf, 0x70, 0xa0, 0xec, 0x0d, 0x71,
      0x91}},
    {"FIPS-197, Appendix C.3 (AES-256)",
     KeySize::Aes256,
     {0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0a,
      0x0b, 0x0c, 0x0d, 0x0e, 0x0f, 0x10, 0x11, 0x12, 0x13, 0x14, 0x15,
      0x16, 0x17, 0x18, 0x19, 0x1a, 0x1b, 0x1c, 0x1d, 0x1e, 0x1f},
     {0x00, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88, 0x99, 0xaa, 0xbb, 0xcc, 0xdd, 0xee,
      0xff},
     {0x8e, 0xa2, 0xb7, 0xca, 0x51, 0x67, 0x45, 0xbf, 0xea, 0xfc, 0x49, 0x90, 0x4b, 0x49, 0x60,
      0x89}},
}};

// What a run teaches when the command line gives nothing.
inline constexpr const PublishedExample& kTutorialsOwn = kPublishedExamples[0];

// ------------------------------------------------------------------ blanks

// The blanks a value may hold before, between and after its digits:
// ASCII's (tab, line feed, vertical tab, form feed, carriage return and
// space), and Unicode's space separators, which a value copied from a PDF
// brings.
struct CodeRange {
  char32_t first;
  char32_t last;
};

inline constexpr std::array<CodeRange, 8> kBlanks = {{
    {0x09, 0x0D},
    {0x20, 0x20},
    {0xA0, 0xA0},
    {0x1680, 0x1680},
    {0x2000, 0x200A},
    {0x202F, 0x202F},
    {0x205F, 0x205F},
    {0x3000, 0x3000},
}};

constexpr bool isBlank(char32_t c) {
  for (const CodeRange& range : kBlanks) {
    if (c >= range.first && c <= range.last) {
      return true;
    }
  }
  return false;
}

}  // namespace plan
