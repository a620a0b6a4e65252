// The round transformations on the first BC columns of a block.
#include "cipher/round.hpp"

#include <algorithm>
#include <array>
#include <cstdint>

#include "cipher/tables.hpp"

namespace {

// Left-rotation offsets of rows 0 ... 3, indexed [SC][row][d]: SC selects a
// block of 4, 6 or 8 columns, d = 0 encrypts, d = 1 decrypts. A row's
// decryption offset is the width minus its encryption offset.
// clang-format off
constexpr std::array<std::array<std::array<std::uint8_t, 2>, 4>, 3> shifts = {{
    {{{0, 0}, {1, 3}, {2, 2}, {3, 1}}},
    {{{0, 0}, {1, 5}, {2, 4}, {3, 3}}},
    {{{0, 0}, {1, 7}, {3, 5}, {4, 4}}},
}};
// clang-format on

// A BlockMatrix has 4 columns, so a larger BC must not walk past them.
constexpr int columns(std::uint8_t BC) {
  return std::min<int>(BC, 4);
}

// The row of shifts for a width, (width - 4) / 2. Widths come clamped to 4
// and so all use row 0; a narrower one must not index before the table.
constexpr int shiftsRow(int width) {
  return width > 4 ? (width - 4) / 2 : 0;
}

}  // namespace

void KeyAddition(BlockMatrix& a, const BlockMatrix& rk, std::uint8_t BC) {
  const int n = columns(BC);
  for (int i = 0; i < 4; i++) {
    for (int j = 0; j < n; j++) {
      a[i][j] ^= rk[i][j];
    }
  }
}

void ShiftRow(BlockMatrix& a, std::uint8_t d, std::uint8_t BC) {
  const int n = columns(BC);
  const int SC = shiftsRow(n);
  for (int i = 1; i < 4; i++) {
    // Any direction other than 0 decrypts, which keeps d inside the table.
    const int s = shifts[SC][i][d == 0 ? 0 : 1];
    std::array<std::uint8_t, 4> tmp{};
    for (int j = 0; j < n; j++) {
      tmp[j] = a[i][(j + s) % n];
    }
    for (int j = 0; j < n; j++) {
      a[i][j] = tmp[j];
    }
  }
}

void Substitution(BlockMatrix& a, const ByteTable& box, std::uint8_t BC) {
  const int n = columns(BC);
  for (int i = 0; i < 4; i++) {
    for (int j = 0; j < n; j++) {
      a[i][j] = box[a[i][j]];
    }
  }
}

namespace {

// Multiplies each column, as a polynomial over GF(2^8), by
// c[3] x^3 + c[2] x^2 + c[1] x + c[0] modulo x^4 + 1. Every output byte needs
// the old column, so the result is gathered in b and copied back at the end.
void mixColumns(BlockMatrix& a, const std::array<std::uint8_t, 4>& c, int n) {
  BlockMatrix b{};
  for (int j = 0; j < n; j++) {
    for (int i = 0; i < 4; i++) {
      b[i][j] = mul(c[0], a[i][j]) ^ mul(c[1], a[(i + 1) % 4][j]) ^ mul(c[2], a[(i + 2) % 4][j]) ^
                mul(c[3], a[(i + 3) % 4][j]);
    }
  }
  for (int i = 0; i < 4; i++) {
    for (int j = 0; j < n; j++) {
      a[i][j] = b[i][j];
    }
  }
}

}  // namespace

void MixColumn(BlockMatrix& a, std::uint8_t BC) {
  mixColumns(a, {0x02, 0x03, 0x01, 0x01}, columns(BC));
}

void InvMixColumn(BlockMatrix& a, std::uint8_t BC) {
  mixColumns(a, {0x0e, 0x0b, 0x0d, 0x09}, columns(BC));
}
