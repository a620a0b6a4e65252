#include "walkthrough/difference.hpp"

#include "console/console.hpp"

void add(Difference& difference, std::uint8_t byte, std::uint8_t other) {
  ++difference.of;
  const std::uint8_t bits = byte ^ other;
  if (bits == 0) {
    return;
  }
  ++difference.bytes;
  for (int k = 0; k < 8; ++k) {
    difference.bits += bits >> k & 1;
  }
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

// Row 24 left of the prompt is blank on every screen of a walk; the text
// around it also goes on a line of its own, so that it reads as a line in
// the text sent to a file.
void drawDifference(const Difference& difference) {
  console::breakTextLine();
  console::gotoxy(2, 24);
  console::printf("Compared: %d of %d bytes, %d of %d bits %s.", difference.bytes, difference.of,
                  difference.bits, 8 * difference.of, difference.bytes == 1 ? "differs" : "differ");
  console::breakTextLine();
}
