// The bit matrices of the S-box's affine map and of its inverse: each the
// other's inverse, and each, with its constant, the map the S-box tables of
// FIPS-197 are made of.
#include "cipher/affine.hpp"

#include <gtest/gtest.h>

#include <cstdint>

#include "cipher/tables.hpp"

namespace {

// The product of two matrices over GF(2), entry by entry.
BitMatrix product(const BitMatrix& a, const BitMatrix& b) {
  BitMatrix p{};
  for (int i = 0; i < 8; i++) {
    for (int j = 0; j < 8; j++) {
      for (int n = 0; n < 8; n++) {
        p[i][j] ^= a[i][n] & b[n][j];
      }
    }
  }
  return p;
}

constexpr BitMatrix identity() {
  BitMatrix m{};
  for (int k = 0; k < 8; k++) {
    m[k][k] = 1;
  }
  return m;
}

// The multiplicative inverse by search: the b with a b = 01 (00 for 00).
std::uint8_t inverseBySearch(std::uint8_t a) {
  for (int b = 1; b < 256; b++) {
    if (mul(a, static_cast<std::uint8_t>(b)) == 1) {
      return static_cast<std::uint8_t>(b);
    }
  }
  return 0;
}

TEST(AffineMatrices, AreEachOthersInverse) {
  EXPECT_EQ(product(inverseAffineMatrix, affineMatrix), identity());
  EXPECT_EQ(product(affineMatrix, inverseAffineMatrix), identity());
}

// The inverse map takes the constant off first: M^-1 (y + 63) = M^-1 y + 05.
TEST(AffineMatrices, InverseConstantIsTheInverseMatrixTimes63) {
  EXPECT_EQ(timesBits(inverseAffineMatrix, affineConstant), inverseAffineConstant);
}

TEST(AffineMatrices, WithTheirConstantsMakeTheSboxes) {
  for (int a = 0; a < 256; a++) {
    const std::uint8_t byte = static_cast<std::uint8_t>(a);
    EXPECT_EQ(S[byte], timesBits(affineMatrix, inverseBySearch(byte)) ^ affineConstant)
        << "S[" << a << "]";
    EXPECT_EQ(Si[byte],
              inverseBySearch(timesBits(inverseAffineMatrix, byte) ^ inverseAffineConstant))
        << "Si[" << a << "]";
  }
}

}  // namespace
