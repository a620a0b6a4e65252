// The shapes every part of the cipher works on, and the sizes a key selects.
#pragma once

#include <array>
#include <cstdint>

// A 4 x 4 block of bytes, indexed [row][column]. A 16-byte string is laid
// out column by column: byte n sits at row n % 4, column n / 4.
using BlockMatrix = std::array<std::array<std::uint8_t, 4>, 4>;

// A cipher key of 4, 6 or 8 columns (128, 192 or 256 bits), laid out as a
// block is; the columns beyond the key's own are not read.
using KeyMatrix = std::array<std::array<std::uint8_t, 8>, 4>;

// The round keys K[0] ... K[Nr], K[r] at index r: room for the 14 rounds of
// a 256-bit key. A shorter key leaves the ones past its Nr unused.
using RoundKeyArray = std::array<BlockMatrix, 15>;

// A byte-substitution table such as S or Si.
using ByteTable = std::array<std::uint8_t, 256>;

// The key's columns (Nk) for a key length in bits: 192 and 256 bits select
// those sizes, and every other value means the 128-bit key.
constexpr int keyColumns(int keyBits) {
  return keyBits == 192 ? 6 : keyBits == 256 ? 8 : 4;
}

// The rounds (Nr) with a 128-bit block: 10, 12 or 14.
constexpr int roundsFor(int keyBits) {
  return keyColumns(keyBits) + 6;
}
