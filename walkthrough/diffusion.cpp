#include "walkthrough/diffusion.hpp"

#include "cipher/trace.hpp"
#include "console/console.hpp"
#include "walkthrough/screen.hpp"

namespace {

// Where the rows go: the name at kNameColumn, the count right-aligned to
// end under "bits", the bar from kBarColumn, one '#' per kBitsPerMark
// bits, 32 columns at 128.
constexpr int kNameColumn = 4;
constexpr int kCountColumn = 21;
constexpr int kBarColumn = 27;
constexpr int kBitsPerMark = 4;
constexpr int kFirstRow = 6;
// Half the block: a cipher whose rounds mix well leaves each bit changed
// with even odds, so two runs end some 64 bits apart.
constexpr int kHalf = 64;
constexpr int kHalfColumn = kBarColumn + kHalf / kBitsPerMark - 1;

constexpr TextRow kHeading[] = {
    {2, " The avalanche: bits that differ, round by round"},
    {4, "                   bits                64             128"},
    {5, "                                        |               |"},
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

struct Row {
  int round;
  StateName name;
};

void drawBar(int row, int bits) {
  const int marks = bits / kBitsPerMark;
  console::gotoxy(kBarColumn, row);
  for (int n = 0; n < marks; ++n) {
    console::printf("#");
  }
  if (kBarColumn + marks <= kHalfColumn) {
    console::gotoxy(kHalfColumn, row);
    console::printf("|");
  }
}

void drawRow(int row, const Row& state, const Comparison& compared) {
  const BlockMatrix* own = find(compared.ownTrace, state.round, state.name);
  const BlockMatrix* other = find(compared.trace, state.round, state.name);
  const int bits = differingBits(*own, *other);
  console::gotoxy(kNameColumn, row);
  console::printf("round[%2d].%s", state.round, nameOf(state.name));
  console::gotoxy(kCountColumn, row);
  console::printf("%4d", bits);
  drawBar(row, bits);
}

}  // namespace

int differingBits(std::uint8_t a, std::uint8_t b) {
  int bits = 0;
  for (int x = a ^ b; x != 0; x &= x - 1) {
    ++bits;
  }
  return bits;
}

int differingBits(const BlockMatrix& a, const BlockMatrix& b) {
  int bits = 0;
  for (int j = 0; j < 4; ++j) {
    for (int i = 0; i < 4; ++i) {
      bits += differingBits(a[j][i], b[j][i]);
    }
  }
  return bits;
}

void showDiffusion(const Comparison& compared, KeySize size, bool deciphers) {
  const int Nr = rounds(size);
  const StateName start = deciphers ? StateName::IStart : StateName::Start;
  const StateName output = deciphers ? StateName::IOutput : StateName::Output;
  console::clrscr();
  drawTextRows(kHeading);
  for (int r = 1; r <= Nr; ++r) {
    drawRow(kFirstRow + r - 1, {r, start}, compared);
  }
  drawRow(kFirstRow + Nr, {Nr, output}, compared);
  const char* const* texts = compared.blockDiffers ? kBlockCompared : kKeyCompared;
  for (int n = 0; n < 2; ++n) {
    console::gotoxy(1, kFirstRow + Nr + 2 + n);
    console::printf("%s", texts[n]);
  }
  console::waitForEnter();
}
