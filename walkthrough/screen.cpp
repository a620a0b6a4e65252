/*
 * Puts byte matrices and fixed texts on the console. The matrix functions walk a BlockMatrix
 * column by column, i outside and j inside, and leave each cell to an entry printer: a plain one
 * that can hide the value, or a comparing one that colours its digits. Grids place the cursor for
 * each cell, while byte runs go on from where the caller left it.
 */
#include "walkthrough/screen.hpp"

#include "console/console.hpp"

void drawTextRows(const TextRow* rows, std::size_t count) {
  for (std::size_t n = 0; n < count; ++n) {
    console::gotoxy(2, rows[n].row);
    console::printf("%s", rows[n].text);
  }
}

void printTexts(const char* const* texts, std::size_t count) {
  for (std::size_t n = 0; n < count; ++n) {
    console::printf("%s", texts[n]);
  }
}

void printEntry(std::uint8_t byte, bool hidden) {
  if (hidden) {
    console::printf("?? ");
  } else {
    console::printf("%02X ", byte);
  }
}

void printComparedDigits(std::uint8_t byte, std::uint8_t other) {
  if (byte == other) {
    console::printf("%02X", byte);
    return;
  }
  // The attribute in force is read before it is changed, so that it can be put back. 0x4F splits
  // into foreground 15 and background 4.
  const int usual = console::textattribute();
  console::textcolor(kMarkedAttribute & 0x0F);
  console::textbackground(kMarkedAttribute >> 4);
  console::printf("%02X", byte);
  console::textcolor(usual);
  console::textbackground(usual >> 4);
}

void printComparedEntry(std::uint8_t byte, std::uint8_t other) {
  printComparedDigits(byte, other);
  console::printf(" ");
}

void drawComparedGrid(int x0, int y0, const BlockMatrix& m, const BlockMatrix* other) {
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 4; ++j) {
      console::gotoxy(x0 + 4 * i, y0 + 2 * j);
      // A null other compares the entry with itself, so nothing is marked.
      printComparedEntry(m[j][i], other != nullptr ? (*other)[j][i] : m[j][i]);
    }
  }
}

void printComparedBytes(const BlockMatrix& m, const BlockMatrix* other) {
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 4; ++j) {
      printComparedEntry(m[j][i], other != nullptr ? (*other)[j][i] : m[j][i]);
    }
  }
}

void drawMatrixGrid(int x0, int y0, const BlockMatrix& m, bool hidden) {
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 4; ++j) {
      console::gotoxy(x0 + 4 * i, y0 + 2 * j);
      printEntry(m[j][i], hidden);
    }
  }
}

void printBytes(const BlockMatrix& m, bool hidden) {
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 4; ++j) {
      printEntry(m[j][i], hidden);
    }
  }
}
