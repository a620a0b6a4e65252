// The constant tables of Rijndael, multiplication and inversion in GF(2^8).
#pragma once

#include <array>
#include <cstdint>

#include "cipher/block.hpp"

// Logarithms to the base 03 in GF(2^8); Logtable[0] stands for "none".
extern const ByteTable Logtable;
// Powers of 03 in GF(2^8): Alogtable[e] = 03^e.
extern const ByteTable Alogtable;
// The S-box of FIPS-197 and its inverse.
extern const ByteTable S;
extern const ByteTable Si;
// Round constants: rcon[i] holds 02^i in its low byte.
extern const std::array<std::uint32_t, 30> rcon;

// The product of a and b in GF(2^8) modulo x^8 + x^4 + x^3 + x + 1.
std::uint8_t mul(std::uint8_t a, std::uint8_t b);
// The b with a · b = 01, the first half of the substitution; 00, which has no
// inverse, gives 00 as the S-box takes it.
std::uint8_t multiplicativeInverse(std::uint8_t a);
// The product of b and 02, the doubling: a shift to the left, reduced by
// XOR 1B when the bit shifted out was set.
std::uint8_t xtime(std::uint8_t b);
