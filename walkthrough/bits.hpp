// Bit vectors for the byte-substitution screens, which recover each entry's
// multiplicative inverse from its S-box value.
#pragma once

#include <array>
#include <cstdint>

using BitVector = std::array<int, 8>;

// b[i] = bit 7 - i of a: most significant bit first.
void hextobin(std::uint8_t a, BitVector& b);

// The inverse of the S-box's affine map, on bits given least significant
// first: x gets the result. The constant 63 is taken off y in place, so on
// return y0, y1, y5 and y6 are inverted.
void TLI(BitVector& x, BitVector& y);
