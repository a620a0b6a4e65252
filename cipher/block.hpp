// The shapes every part of the cipher works on.
#pragma once

#include <array>
#include <cstdint>

// A 4 x 4 block of bytes, indexed [row][column]. A 16-byte string is laid
// out column by column: byte n sits at row n % 4, column n / 4.
using BlockMatrix = std::array<std::array<std::uint8_t, 4>, 4>;

// The eleven round keys K[0] ... K[10] of a 128-bit key, K[r] at index r.
using RoundKeyArray = std::array<BlockMatrix, 11>;

// A byte-substitution table such as S or Si.
using ByteTable = std::array<std::uint8_t, 256>;
