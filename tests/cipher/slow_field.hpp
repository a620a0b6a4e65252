// Multiplication and inversion in GF(2^8) the slow way, straight from their
// definitions, for the tests to check the program's tables and screens
// against.
#pragma once

#include <cstdint>

// Shift-and-add: add a·x^k for every bit k of b, reducing a modulo
// x^8 + x^4 + x^3 + x + 1 each time it is multiplied by x.
inline std::uint8_t slowMul(std::uint8_t a, std::uint8_t b) {
  std::uint8_t product = 0;
  for (; b != 0; b >>= 1) {
    if (b & 1) {
      product ^= a;
    }
    a = static_cast<std::uint8_t>((a << 1) ^ (a & 0x80 ? 0x1b : 0x00));
  }
  return product;
}

// The inverse by search: the b with a·b = 01. 00, which has none, maps to
// 00, as the S-box takes it.
inline std::uint8_t slowInverse(std::uint8_t a) {
  for (int b = 1; b < 256; b++) {
    if (slowMul(a, static_cast<std::uint8_t>(b)) == 1) {
      return static_cast<std::uint8_t>(b);
    }
  }
  return 0;
}
