// The key expansion, word by word, keeping every intermediate value.
#include "cipher/expansion.hpp"

#include "cipher/tables.hpp"

namespace {

// For 0x2b7e1516, row 1 shifts by 16 and the cast keeps only the low byte, 0x7e.
std::uint8_t byteOfWord(Word w, int row) {
  return static_cast<std::uint8_t>(w >> (24 - 8 * row));
}

// Needs i >= Nk, with w[i - 1] and w[i - Nk] already stored; e is only read, so the caller stores
// the row and its word.
ExpansionRow deriveWord(const KeyExpansion& e, int i) {
  const int Nk = keyWords(e.size);
  ExpansionRow row{};
  row.i = i;
  row.temp = e.w[i - 1];
  row.wBack = e.w[i - Nk];
  Word temp = row.temp;
  if (i % Nk == 0) {
    row.derivation = Derivation::RotSubRcon;
    row.afterRotWord = rotWord(temp);
    row.afterSubWord = subWord(row.afterRotWord);
    row.rcon = rconWord(i / Nk);
    row.afterRconXor = row.afterSubWord ^ row.rcon;
    temp = row.afterRconXor;
  } else if (Nk > 6 && i % Nk == 4) {
    // With Nk = 8, i = 12 lands here; shorter keys never do.
    row.derivation = Derivation::SubWordOnly;
    row.afterSubWord = subWord(temp);
    temp = row.afterSubWord;
  } else {
    row.derivation = Derivation::Copy;
  }
  row.w = row.wBack ^ temp;
  return row;
}

}  // namespace

Word rotWord(Word w) {
  return w << 8 | w >> 24;
}

Word subWord(Word w) {
  Word out = 0;
  for (int row = 0; row < 4; row++) {
    out = out << 8 | S[byteOfWord(w, row)];
  }
  return out;
}

Word rconWord(int j) {
  // The table starts at index 0, so j = 1 reads rcon[0] = 1 and gives 0x01000000.
  return rcon[j - 1] << 24;
}

Word columnWord(const KeyMatrix& key, int c) {
  // Widening to Word first keeps a byte of 0x80 or more from being shifted into an int's sign bit.
  return Word{key[0][c]} << 24 | Word{key[1][c]} << 16 | Word{key[2][c]} << 8 | key[3][c];
}

KeyExpansion expandKey(KeySize size, const KeyMatrix& key) {
  const int Nk = keyWords(size);
  KeyExpansion e{};
  e.size = size;
  e.words = kBlockColumns * (rounds(size) + 1);
  for (int i = 0; i < Nk; i++) {
    e.w[i] = columnWord(key, i);
  }
  // The order must ascend, as each word derives from earlier ones; a 128-bit key fills w[4] to
  // w[43].
  for (int i = Nk; i < e.words; i++) {
    e.rows[i - Nk] = deriveWord(e, i);
    e.w[i] = e.rows[i - Nk].w;
  }
  return e;
}

RoundKeyArray roundKeysOf(const KeyExpansion& expansion) {
  RoundKeyArray rk{};
  for (int i = 0; i < expansion.words; i++) {
    for (int row = 0; row < 4; row++) {
      // Word 6, for example, becomes column 2 of rk[1].
      rk[i / kBlockColumns][row][i % kBlockColumns] = byteOfWord(expansion.w[i], row);
    }
  }
  return rk;
}
