#include "walkthrough/diffusion.hpp"

#include <cstdio>

#include "cipher/trace.hpp"
#include "console/console.hpp"
#include "walkthrough/difference.hpp"
#include "walkthrough/screen.hpp"

namespace {

// A row of the picture, from column 1: the state's name from column 4, its
// count right-aligned under "bits" (columns 21 to 24), and its bar from
// column 27, one '#' per whole kBitsPerMark bits, 32 columns at 128. Each
// row is printed whole, so that the text of a redirected run holds it as
// the terminal shows it.
constexpr int kBitsPerMark = 4;
constexpr int kBarColumns = 128 / kBitsPerMark;
constexpr int kFirstRow = 6;
// Half the block: a cipher whose rounds mix well leaves each bit changed
// with even odds, so two runs end some 64 bits apart. Its mark stands in
// the bar's column of 64 bits where the bar stops short of it.
constexpr int kHalfMark = 64 / kBitsPerMark - 1;

constexpr TextRow kHeading[] = {
    {2, "  The avalanche: bits that differ, round by round"},
    {4, "                    bits                64             128"},
    {5, "                                         |               |"},
};

// Under the bars, a row apart: what they show, for a second block (with or
// without a second key), and for a second key alone.
constexpr const char* kBlockCompared[] = {
    "  Each # is 4 of the 128 bits in which the two runs' states differ.",
    "  A good cipher soon reaches half of them, 64 (the mark), and stays near it.",
};
constexpr const char* kKeyCompared[] = {
    "  The same block under two keys: each # is 4 of the 128 bits that differ.",
    "  A good cipher soon reaches half of them, 64 (the mark), and stays near it.",
};

void drawLine(int row, const char* text) {
  console::gotoxy(1, row);
  console::printf("%s", text);
  console::breakTextLine();
}

struct Bar {
  char text[kBarColumns + 1];
};

Bar barOf(int bits) {
  Bar bar{};
  const int marks = bits / kBitsPerMark;
  for (int n = 0; n < marks; ++n) {
    bar.text[n] = '#';
  }
  if (marks <= kHalfMark) {
    for (int n = marks; n < kHalfMark; ++n) {
      bar.text[n] = ' ';
    }
    bar.text[kHalfMark] = '|';
  }
  return bar;
}

void drawRow(int row, int round, StateName name, const Comparison& compared) {
  const BlockMatrix* own = find(compared.ownTrace, round, name);
  const BlockMatrix* other = find(compared.trace, round, name);
  const int bits = differingBits(*own, *other);
  char line[81];
  std::snprintf(line, sizeof line, "   round[%2d].%-7s%4d  %s", round, nameOf(name), bits,
                barOf(bits).text);
  drawLine(row, line);
}

}  // namespace

void showDiffusion(const Comparison& compared, KeySize size, bool deciphers) {
  const int Nr = rounds(size);
  const StateName start = deciphers ? StateName::IStart : StateName::Start;
  const StateName output = deciphers ? StateName::IOutput : StateName::Output;
  console::clrscr();
  for (const TextRow& heading : kHeading) {
    drawLine(heading.row, heading.text);
  }
  for (int r = 1; r <= Nr; ++r) {
    drawRow(kFirstRow + r - 1, r, start, compared);
  }
  drawRow(kFirstRow + Nr, Nr, output, compared);
  const char* const* texts = compared.blockDiffers ? kBlockCompared : kKeyCompared;
  for (int n = 0; n < 2; ++n) {
    drawLine(kFirstRow + Nr + 2 + n, texts[n]);
  }
  console::waitForEnter();
}
