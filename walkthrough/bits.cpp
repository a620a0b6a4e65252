#include "walkthrough/bits.hpp"

#include "cipher/affine.hpp"

void hextobin(std::uint8_t a, BitVector& b) {
  // The screens read a byte's bits from the most significant down.
  const ByteBits bits = bitsOf(a);
  for (int i = 0; i < 8; ++i) {
    b[i] = bits[7 - i];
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
