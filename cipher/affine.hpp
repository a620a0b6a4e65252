// The linear part of the S-box's affine map and of its inverse, as 8 x 8
// matrices over GF(2), built from the maps' definitions (FIPS-197, Sections
// 5.1.1 and 5.3.2) rather than typed in.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// Entry [k][m] is 1 when output bit k takes input bit m; bit 0 is the least
// significant.
using BitMatrix = std::array<std::array<int, 8>, 8>;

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

// The matrix times a byte's bits, as a byte.
constexpr std::uint8_t timesBits(const BitMatrix& m, std::uint8_t byte) {
  int out = 0;
  for (int k = 0; k < 8; k++) {
    int bit = 0;
    for (int n = 0; n < 8; n++) {
      bit ^= m[k][n] & (byte >> n & 1);
    }
    out |= bit << k;
  }
  return static_cast<std::uint8_t>(out);
}
