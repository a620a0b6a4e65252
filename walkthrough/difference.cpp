#include "walkthrough/difference.hpp"

#include "console/console.hpp"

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

void add(Difference& difference, std::uint8_t byte, std::uint8_t other) {
  ++difference.of;
  const int bits = differingBits(byte, other);
  difference.bytes += bits != 0 ? 1 : 0;
  difference.bits += bits;
}

Difference differenceOf(const BlockMatrix& m, const BlockMatrix& other) {
  Difference difference;
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 4; ++j) {
      add(difference, m[j][i], other[j][i]);
    }
  }
  return difference;
}

// The verb agrees with the bits, the nearer of its two subjects: one bit
// differing is one byte too. Row 24 left of the prompt is blank on every
// screen of a walk; the text
// around it also goes on a line of its own, so that it reads as a line in
// the text sent to a file.
void drawDifference(const Difference& difference) {
  console::breakTextLine();
  console::gotoxy(2, 24);
  console::printf("Compared: %d of %d bytes, %d of %d bits %s.", difference.bytes, difference.of,
                  difference.bits, 8 * difference.of, difference.bits == 1 ? "differs" : "differ");
  console::breakTextLine();
}
