#include "walkthrough/bits.hpp"

#include "cipher/affine.hpp"

void hextobin(std::uint8_t a, BitVector& b) {
  const std::uint8_t aux1 = a;
  for (int i = 0; i < 8; ++i) {
    // The cast cuts the shifted value back to a byte, so bit 7 - i of a is
    // the one left under the mask.
    const std::uint8_t aux2 = (static_cast<std::uint8_t>(aux1 << i) & 0x80) >> 7;
    b[i] = aux2;
  }
}

void TLI(BitVector& x, BitVector& y) {
  // The constant comes off in y itself, which TLI's callers have always
  // been given back; the inverse map's matrix then works on what is left.
  const ByteBits c = bitsOf(affineConstant);
  for (int k = 0; k < 8; ++k) {
    y[k] = (y[k] + c[k]) % 2;
  }
  x = timesBitVector(inverseAffineMatrix, y);
}

int inverseFromSboxValue(std::uint8_t v, BitVector& x) {
  BitVector b;
  hextobin(v, b);
  BitVector y;
  for (int k = 0; k < 8; ++k) {
    y[k] = b[7 - k];
  }
  TLI(x, y);
  int weighed = 0;
  for (int k = 0; k < 8; ++k) {
    weighed += x[k] << k;
  }
  return weighed;
}
