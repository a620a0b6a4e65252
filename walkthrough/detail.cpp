#include "walkthrough/detail.hpp"

#include <cstdint>
#include <cstdio>

#include "cipher/tables.hpp"
#include "console/console.hpp"
#include "walkthrough/screen.hpp"

namespace {

// A byte's eight bits, the most significant first, as the text of a row.
struct Bits {
  char text[9];
};

Bits bits(std::uint8_t b, bool hidden = false) {
  Bits out{};
  for (int k = 0; k < 8; ++k) {
    out.text[k] = hidden ? '?' : (b >> (7 - k) & 1) != 0 ? '1' : '0';
  }
  return out;
}

// A byte as two hex digits, or ?? while a practice question waits for it.
struct Hex {
  char text[3];
};

Hex hex(std::uint8_t b, bool hidden) {
  Hex out{};
  std::snprintf(out.text, sizeof out.text, hidden ? "??" : "%02X", b);
  return out;
}

}  // namespace

// Each added row is one printf that ends in a line break and starts with a
// blank, so that in the text to a file it stands on a line of its own.
void drawWorkedMixColumnEntry(const BlockMatrix& a, bool hidden) {
  // Row 0 of c(x)'s matrix: the coefficients that meet rows 0 to 3 of a
  // column. The first product is a doubling, worked out below.
  const std::uint8_t x = a[0][0];
  const std::uint8_t products[4] = {xtime(x), mul(0x03, a[1][0]), mul(0x01, a[2][0]),
                                    mul(0x01, a[3][0])};
  const std::uint8_t entry = products[0] ^ products[1] ^ products[2] ^ products[3];
  console::gotoxy(1, 13);
  console::printf(" B[0,0] = 02 * %02X  xor  03 * %02X  xor  01 * %02X  xor  01 * %02X\n", a[0][0],
                  a[1][0], a[2][0], a[3][0]);
  console::gotoxy(1, 14);
  console::printf("        =   %s     xor    %s     xor    %s     xor    %s     =  %s\n",
                  hex(products[0], hidden).text, hex(products[1], hidden).text,
                  hex(products[2], hidden).text, hex(products[3], hidden).text,
                  hex(entry, hidden).text);

  const bool topBit = (x & 0x80) != 0;
  console::gotoxy(1, 15);
  console::printf(" 02 * %02X: %s shifted left = %s, top bit was %d: %s\n", x, bits(x).text,
                  bits(static_cast<std::uint8_t>(x << 1), hidden).text, topBit ? 1 : 0,
                  topBit ? "xor 00011011" : "no xor");
  console::gotoxy(1, 16);
  console::printf("          = %s = %s\n", bits(products[0], hidden).text,
                  hex(products[0], hidden).text);
}

void drawInvMixColumnDoublings(const BlockMatrix& a, bool hidden) {
  const std::uint8_t x = a[0][0];
  const std::uint8_t twice = xtime(x);
  const std::uint8_t fourTimes = xtime(twice);
  const std::uint8_t eightTimes = xtime(fourTimes);
  console::gotoxy(21, 15);
  console::printf("     doubling %02X: 02*%02X = %s, 04*%02X = %s, 08*%02X = %s\n", x, x,
                  hex(twice, hidden).text, x, hex(fourTimes, hidden).text, x,
                  hex(eightTimes, hidden).text);
  console::gotoxy(1, 16);
  console::printf(
      "               0E*%02X = 08*%02X XOR 04*%02X XOR 02*%02X = %s XOR %s XOR %s = %s\n", x, x, x,
      x, hex(eightTimes, hidden).text, hex(fourTimes, hidden).text, hex(twice, hidden).text,
      hex(static_cast<std::uint8_t>(eightTimes ^ fourTimes ^ twice), hidden).text);
}

namespace {

struct Label {
  char text[24];
};

Label label(const char* format, int n) {
  Label out{};
  std::snprintf(out.text, sizeof out.text, format, n);
  return out;
}

// Rows from row 8: the label from column 30, the word's bytes from column
// 52. Compared with another run's row, each byte is marked where it differs
// from the same byte of its word there.
void drawAppendixRow(int row, const char* text, Word w, const ExpansionRow* other,
                     Word ExpansionRow::*word, bool hidden = false) {
  console::gotoxy(28, 8 + row);
  const auto byte = [](Word v, int shift) { return static_cast<std::uint8_t>(v >> shift); };
  if (other == nullptr || hidden) {
    const auto shown = [&](int shift) { return hex(byte(w, shift), hidden); };
    console::printf("  %-22s%s %s %s %s\n", text, shown(24).text, shown(16).text, shown(8).text,
                    shown(0).text);
    return;
  }
  console::printf("  %-22s", text);
  for (int shift = 24; shift >= 0; shift -= 8) {
    printComparedEntry(byte(w, shift), byte(other->*word, shift));
  }
  console::printf("\n");
}

}  // namespace

void drawAppendixRows(const ExpansionRow& row, int Nk, bool hidden, const ExpansionRow* other) {
  const int i = row.i;
  const auto draw = [&](int n, const char* text, Word ExpansionRow::*word, bool asked) {
    drawAppendixRow(n, text, row.*word, other, word, asked && hidden);
  };
  switch (row.derivation) {
    case Derivation::RotSubRcon:
      draw(0, label("temp = W[%d]", i - 1).text, &ExpansionRow::temp, false);
      draw(1, "After RotWord()", &ExpansionRow::afterRotWord, true);
      draw(2, "After SubWord()", &ExpansionRow::afterSubWord, true);
      draw(3, label("Rcon[%d]", i / Nk).text, &ExpansionRow::rcon, false);
      draw(4, "After XOR with Rcon", &ExpansionRow::afterRconXor, true);
      draw(5, label("w[i-Nk] = W[%d]", i - Nk).text, &ExpansionRow::wBack, false);
      draw(6, label("w[i] = W[%d]", i).text, &ExpansionRow::w, true);
      break;
    case Derivation::SubWordOnly:
      draw(0, label("temp = W[%d]", i - 1).text, &ExpansionRow::temp, false);
      draw(1, "After SubWord()", &ExpansionRow::afterSubWord, true);
      draw(2, label("w[i-Nk] = W[%d]", i - Nk).text, &ExpansionRow::wBack, false);
      draw(3, label("w[i] = W[%d]", i).text, &ExpansionRow::w, true);
      break;
    case Derivation::Copy:
      break;
  }
}
