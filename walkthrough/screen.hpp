// Drawing pieces shared by the tutorial's screens.
#pragma once

#include <cstddef>
#include <cstdint>

#include "cipher/block.hpp"

// One line of fixed text at column 2 of a given row.
struct TextRow {
  int row;
  const char* text;
};

// Draws each text at (2, row), in table order.
template <std::size_t N>
void drawTextRows(const TextRow (&rows)[N]);
void drawTextRows(const TextRow* rows, std::size_t count);

template <std::size_t N>
void drawTextRows(const TextRow (&rows)[N]) {
  drawTextRows(rows, N);
}

// Prints the texts one after the other from the cursor, so the line breaks
// inside them place every line.
void printTexts(const char* const* texts, std::size_t count);

template <std::size_t N>
void printTexts(const char* const (&texts)[N]) {
  printTexts(texts, N);
}

// The usual picture of a matrix: entry [j][i] as "%02X " at
// (x0 + 4 * i, y0 + 2 * j), column by column; hidden, each as "?? ", for a
// result the learner works out first.
void drawMatrixGrid(int x0, int y0, const BlockMatrix& m, bool hidden = false);

// The sixteen entries in byte order, each as "%02X ", at the cursor; hidden,
// as "?? ".
void printBytes(const BlockMatrix& m, bool hidden = false);

// One entry as "%02X ", or "?? " when hidden.
void printEntry(std::uint8_t byte, bool hidden);

// Where a run is compared with a second one: bright white on red, a
// background seen on light and dark themes alike and without telling
// colours apart.
constexpr int kMarkedAttribute = 0x4F;

// One entry's two digits, "%02X", marked when it differs from other.
void printComparedDigits(std::uint8_t byte, std::uint8_t other);
// One entry as "%02X ", its two digits marked when it differs from other,
// the same entry of the compared run; the colour is then set back.
void printComparedEntry(std::uint8_t byte, std::uint8_t other);
// drawMatrixGrid and printBytes, each entry marked where it differs from
// the same entry of other; a null other marks none.
void drawComparedGrid(int x0, int y0, const BlockMatrix& m, const BlockMatrix* other);
void printComparedBytes(const BlockMatrix& m, const BlockMatrix* other);
