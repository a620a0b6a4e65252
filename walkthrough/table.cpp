/*
 * Turns one example into plain-text tables: the block and key in hex, the derived words of the key
 * schedule, and the recorded states of the three ciphers. All computing comes first, from a single
 * key expansion that supplies both the printed rows and the round keys; printing follows in a
 * fixed order. Formatted text travels by value in small structs, whose temporaries live until the
 * printing call they are passed to returns. Write errors are looked for once, at the end, and
 * become the exit status.
 */
#include "walkthrough/table.hpp"

#include <cerrno>
#include <cstring>

#include "cipher/decrypt.hpp"
#include "cipher/encrypt.hpp"
#include "cipher/expansion.hpp"
#include "cipher/trace.hpp"

namespace {

// ------------------------------------------------------------ hex text

// A block's 32 lower-case digits, or a key's 64 at most, in byte order.
struct Hex {
  char text[2 * kMaxKeyBytes + 1];
};

// Byte n sits in row n % 4 of column n / 4, since a block fills its state column by column: byte 6
// is m[2][1] and lands at digits 12 and 13.
Hex hexOf(const BlockMatrix& m) {
  Hex out{};
  for (int n = 0; n < 16; n++) {
    // Size 3 is two digits and a terminator, which the next byte overwrites; the last one ends the
    // string.
    std::snprintf(out.text + 2 * n, 3, "%02x", m[n % 4][n / 4]);
  }
  return out;
}

Hex keyHexOf(const Example& example) {
  Hex out{};
  for (int n = 0; n < example.keyBytes; n++) {
    std::snprintf(out.text + 2 * n, 3, "%02x", example.key[static_cast<std::size_t>(n)]);
  }
  return out;
}

// Appendix C puts every value in one column: the labels are padded to 19
// characters, the longest, "round[10].ioutput", having 17.
constexpr int kLabelWidth = 19;

// The label is padded, not cut: "KEY:" is followed by 15 blanks.
void printLabelled(std::FILE* out, const char* label, const char* value) {
  std::fprintf(out, "%-*s%s\n", kLabelWidth, label, value);
}

// ------------------------------------------------------- key expansion

// Appendix A's columns, each as wide as its heading or a word.
struct Column {
  const char* heading;
  int width;
};
// cellsOf fills its cells by position in this list, so the two must change together.
constexpr Column kColumns[] = {
    {"i", 2},
    {"temp", 8},
    {"After RotWord()", 15},
    {"After SubWord()", 15},
    {"Rcon[i/Nk]", 10},
    {"After XOR with Rcon", 19},
    {"w[i-Nk]", 8},
    {"w[i]", 8},
};
constexpr int kColumnCount = sizeof kColumns / sizeof kColumns[0];

// The cells of one line, a word's 8 digits at most; "" leaves one blank.
struct Cells {
  // 20 holds the longest heading, "After XOR with Rcon", with its terminator.
  char text[kColumnCount][20];
};

// Left-aligned under their headings, two blanks apart; the number i
// right-aligned, and no blank after the last cell.
void printCells(std::FILE* out, const Cells& cells) {
  for (int c = 0; c < kColumnCount; c++) {
    const int width = kColumns[c].width;
    if (c == 0) {
      std::fprintf(out, "%*s", width, cells.text[c]);
    } else if (c == kColumnCount - 1) {
      std::fprintf(out, "  %s\n", cells.text[c]);
    } else {
      std::fprintf(out, "  %-*s", width, cells.text[c]);
    }
  }
}

// The cell must have room for 9 characters.
void putWord(char* cell, Word w) {
  std::snprintf(cell, 9, "%08x", static_cast<unsigned>(w));
}

// Cells start out empty, so a step the word did not go through prints as blanks. SubWord is tested
// apart from the rest because a 256-bit key also has words, such as w[12], that take it without
// RotWord or Rcon.
Cells cellsOf(const ExpansionRow& row) {
  Cells cells{};
  std::snprintf(cells.text[0], sizeof cells.text[0], "%d", row.i);
  putWord(cells.text[1], row.temp);
  if (row.derivation == Derivation::RotSubRcon) {
    putWord(cells.text[2], row.afterRotWord);
    putWord(cells.text[4], row.rcon);
    putWord(cells.text[5], row.afterRconXor);
  }
  if (row.derivation != Derivation::Copy) {
    putWord(cells.text[3], row.afterSubWord);
  }
  putWord(cells.text[6], row.wBack);
  putWord(cells.text[7], row.w);
  return cells;
}

void printKeyExpansion(std::FILE* out, const KeyExpansion& expansion) {
  std::fputs("KEY EXPANSION:\n", out);
  Cells headings{};
  for (int c = 0; c < kColumnCount; c++) {
    std::snprintf(headings.text[c], sizeof headings.text[c], "%s", kColumns[c].heading);
  }
  printCells(out, headings);
  const int Nk = keyWords(expansion.size);
  // The first Nk words are the key itself and have no row: a 128-bit key's 44 words give 40 lines.
  for (int n = 0; n < expansion.words - Nk; n++) {
    printCells(out, cellsOf(expansion.rows[n]));
  }
}

// ------------------------------------------------------ the three ciphers

// Each state as the cipher recorded it, round by round: "round[ 1].s_box".
void printTrace(std::FILE* out, const char* heading, const Trace& trace) {
  std::fprintf(out, "%s\n", heading);
  for (int r = 0; r <= trace.rounds; r++) {
    const TraceRound& round = trace.round[r];
    for (int n = 0; n < round.count; n++) {
      char label[kLabelWidth + 1];
      std::snprintf(label, sizeof label, "round[%2d].%s", r, nameOf(round.states[n].name));
      printLabelled(out, label, hexOf(round.states[n].state).text);
    }
  }
}

KeySize keySizeOf(const Example& example) {
  return keySizeForBits(8 * example.keyBytes);
}

}  // namespace

bool printRoundTable(std::FILE* out, const Example& example) {
  const KeySize size = keySizeOf(example);
  const KeyExpansion expansion = expandKey(size, keyMatrix(example));
  const RoundKeyArray rk = roundKeysOf(expansion);

  BlockMatrix plaintext = example.ciphertext;
  if (example.deciphers) {
    decipher(plaintext, size, rk);
  } else {
    plaintext = example.plaintext;
  }
  Trace cipher;
  BlockMatrix ciphertext = plaintext;
  encipher(ciphertext, size, rk, &cipher);
  Trace inverse;
  BlockMatrix block = ciphertext;
  decipher(block, size, rk, &inverse);
  Trace equivalent;
  // The decipherment above worked in place, so the block has to be set back to the ciphertext.
  block = ciphertext;
  decipherEquivalent(block, size, rk, &equivalent);

  printLabelled(out, "PLAINTEXT:", hexOf(plaintext).text);
  printLabelled(out, "KEY:", keyHexOf(example).text);
  if (example.deciphers) {
    printLabelled(out, "CIPHERTEXT:", hexOf(example.ciphertext).text);
  }
  std::fputs("\n", out);
  printKeyExpansion(out, expansion);
  std::fputs("\n", out);
  printTrace(out, "CIPHER (ENCRYPT):", cipher);
  std::fputs("\n", out);
  printTrace(out, "INVERSE CIPHER (DECRYPT):", inverse);
  std::fputs("\n", out);
  printTrace(out, "EQUIVALENT INVERSE CIPHER (DECRYPT):", equivalent);
  // Buffered text may fail only when flushed, so the flush comes before the error flag is read;
  // the flag also keeps failures of earlier writes.
  return std::fflush(out) == 0 && std::ferror(out) == 0;
}

int answerTable(const Example& example) {
  if (!printRoundTable(stdout, example)) {
    std::fprintf(stderr, "aes-tutorial: write error: %s\n", std::strerror(errno));
    return 1;
  }
  return 0;
}
