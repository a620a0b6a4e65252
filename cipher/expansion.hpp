// The key expansion of FIPS-197, Section 5.2, computed quietly: the words
// w[0] ... w[4 (Nr + 1) - 1] of a 128-, 192- or 256-bit key, and for each
// derived word the values Appendix A prints in its row.
#pragma once

#include <array>
#include <cstdint>

#include "cipher/block.hpp"
#include "cipher/keysize.hpp"

// Four bytes of a column, the one in row 0 the most significant, so that a
// word printed as 8 hexadecimal digits reads as the appendix writes it.
using Word = std::uint32_t;

// The words of the longest expansion, 4 (14 + 1), and its derived ones.
constexpr int kMaxWords = 60;
constexpr int kMaxDerivedWords = kMaxWords - 8;

// How w[i] comes from temp = w[i - 1] before the XOR with w[i - Nk].
enum class Derivation {
  Copy,         // temp as it is
  RotSubRcon,   // i mod Nk = 0: RotWord, SubWord, then the round constant
  SubWordOnly,  // a 256-bit key's i mod 8 = 4: SubWord alone
};

// One row of Appendix A's table. The columns a derivation skips hold 0.
struct ExpansionRow {
  int i;
  Derivation derivation;
  Word temp;
  Word afterRotWord;
  Word afterSubWord;
  Word rcon;  // Rcon[i / Nk]
  Word afterRconXor;
  Word wBack;  // w[i - Nk]
  Word w;      // w[i]
};

struct KeyExpansion {
  KeySize size;
  int words;  // 4 (Nr + 1)
  std::array<Word, kMaxWords> w;
  // rows[n] derives w[Nk + n]; there are words - Nk of them.
  std::array<ExpansionRow, kMaxDerivedWords> rows;
};

// The key's Nk columns are its first words; the columns beyond are not read.
KeyExpansion expandKey(KeySize size, const KeyMatrix& key);

// K[r] is w[4r] ... w[4r + 3], a word to a column; the ones past Nr stay zero.
RoundKeyArray roundKeysOf(const KeyExpansion& expansion);

// The word's bytes moved up one place, the first to the end.
Word rotWord(Word w);
// The S-box applied to each byte of the word.
Word subWord(Word w);
// Rcon[j] = (02^(j - 1), 00, 00, 00), for j = 1 ... 30.
Word rconWord(int j);
// Column c of a key or block, as a word.
Word columnWord(const KeyMatrix& key, int c);
