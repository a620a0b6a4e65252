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

// The multiplicative inverse in GF(2^8) of the byte whose S-box value is v
// (00 for the 00 that S maps to 63): v split into bits, the bits reversed to
// least significant first, the affine map undone by TLI, and the bits
// weighed. x receives the inverse's bits, least significant first.
int inverseFromSboxValue(std::uint8_t v, BitVector& x);
