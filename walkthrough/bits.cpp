#include "walkthrough/bits.hpp"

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
  // The bits of 63, the constant the S-box adds after its linear map.
  constexpr BitVector c = {1, 1, 0, 0, 0, 1, 1, 0};
  for (int k = 0; k < 8; ++k) {
    y[k] = (y[k] + c[k]) % 2;
  }
  // The inverse of the S-box's linear map: each output bit is the sum of
  // the inputs two, five and seven places above it, mod 2.
  for (int k = 0; k < 8; ++k) {
    x[k] = (y[(k + 2) % 8] + y[(k + 5) % 8] + y[(k + 7) % 8]) % 2;
  }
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
