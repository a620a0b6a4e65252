// The S-box's affine map and its inverse, the half of the substitution that
// follows (or, undoing it, precedes) the multiplicative inverse: their linear
// parts as 8 x 8 matrices over GF(2), built from the maps' definitions
// (FIPS-197, Sections 5.1.1 and 5.3.2) rather than typed in, and each map on
// a byte and bit by bit.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// Entry [k][m] is 1 when output bit k takes input bit m; bit 0 is the least
// significant.
using BitMatrix = std::array<std::array<int, 8>, 8>;

// A byte's bits, each 0 or 1, least significant first: element k has the
// weight 2^k, as b_k in the standard's equations.
using ByteBits = std::array<int, 8>;

namespace affine {

// The matrix whose row k takes the input bits k + d, for each offset d,
// counted modulo 8: each of these maps adds the same rotations of the byte.
template <std::size_t N>
constexpr BitMatrix rotationSum(const int (&offsets)[N]) {
  BitMatrix m{};
  for (int k = 0; k < 8; k++) {
    for (const int d : offsets) {
      m[k][(k + d) % 8] ^= 1;
    }
  }
  return m;
}

constexpr int kForwardOffsets[] = {0, 4, 5, 6, 7};
constexpr int kInverseOffsets[] = {2, 5, 7};

}  // namespace affine

// The S-box: b'k = bk + b(k+4) + b(k+5) + b(k+6) + b(k+7) + ck, c = 63.
constexpr BitMatrix affineMatrix = affine::rotationSum(affine::kForwardOffsets);
constexpr std::uint8_t affineConstant = 0x63;

// Its inverse: bk = b'(k+2) + b'(k+5) + b'(k+7) + dk, d = 05, which is the
// inverse matrix applied to 63.
constexpr BitMatrix inverseAffineMatrix = affine::rotationSum(affine::kInverseOffsets);
constexpr std::uint8_t inverseAffineConstant = 0x05;

constexpr ByteBits bitsOf(std::uint8_t byte) {
  ByteBits b{};
  for (int k = 0; k < 8; k++) {
    b[k] = byte >> k & 1;
  }
  return b;
}

constexpr std::uint8_t byteOf(const ByteBits& b) {
  int byte = 0;
  for (int k = 0; k < 8; k++) {
    byte |= b[k] << k;
  }
  return static_cast<std::uint8_t>(byte);
}

// The matrix times a column of bits.
constexpr ByteBits timesBitVector(const BitMatrix& m, const ByteBits& b) {
  ByteBits out{};
  for (int k = 0; k < 8; k++) {
    for (int n = 0; n < 8; n++) {
      out[k] ^= m[k][n] & b[n];
    }
  }
  return out;
}

// The matrix times a byte's bits, as a byte.
constexpr std::uint8_t timesBits(const BitMatrix& m, std::uint8_t byte) {
  return byteOf(timesBitVector(m, bitsOf(byte)));
}

// ---- The two maps -------------------------------------------------------------

// The S-box's map bit by bit: the matrix first, then the constant's bits.
constexpr ByteBits affineMapBits(const ByteBits& b) {
  const ByteBits c = bitsOf(affineConstant);
  ByteBits out = timesBitVector(affineMatrix, b);
  for (int k = 0; k < 8; k++) {
    out[k] ^= c[k];
  }
  return out;
}

// Its inverse bit by bit, in the order that undoes it: the constant 63 taken
// off first, then the inverse matrix.
constexpr ByteBits inverseAffineMapBits(const ByteBits& y) {
  const ByteBits c = bitsOf(affineConstant);
  ByteBits unshifted = y;
  for (int k = 0; k < 8; k++) {
    unshifted[k] ^= c[k];
  }
  return timesBitVector(inverseAffineMatrix, unshifted);
}

// The same maps on whole bytes, each constant added after its matrix.
constexpr std::uint8_t affineMap(std::uint8_t b) {
  return timesBits(affineMatrix, b) ^ affineConstant;
}

constexpr std::uint8_t inverseAffineMap(std::uint8_t b) {
  return timesBits(inverseAffineMatrix, b) ^ inverseAffineConstant;
}
