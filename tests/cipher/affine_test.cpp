// The S-box's affine map and its inverse: their bit matrices each the
// other's inverse, and each map, with its constant, on bytes and bit by bit,
// the half the S-box tables of FIPS-197 are made of.
#include "cipher/affine.hpp"

#include <gtest/gtest.h>

#include <cstdint>

#include "cipher/tables.hpp"
#include "tests/cipher/slow_field.hpp"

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

std::uint8_t rotl(std::uint8_t b, int n) {
  return static_cast<std::uint8_t>(b << n | b >> (8 - n));
}

// FIPS-197, equation (5.1) as rotations: b + rotl 1 + rotl 2 + rotl 3 + rotl 4 + 63.
std::uint8_t slowAffine(std::uint8_t b) {
  return b ^ rotl(b, 1) ^ rotl(b, 2) ^ rotl(b, 3) ^ rotl(b, 4) ^ 0x63;
}

// Its inverse as rotations: rotl 1 + rotl 3 + rotl 6 + 05.
std::uint8_t slowInverseAffine(std::uint8_t b) {
  return rotl(b, 1) ^ rotl(b, 3) ^ rotl(b, 6) ^ 0x05;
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
    EXPECT_EQ(S[byte], timesBits(affineMatrix, slowInverse(byte)) ^ affineConstant)
        << "S[" << a << "]";
    EXPECT_EQ(Si[byte], slowInverse(timesBits(inverseAffineMatrix, byte) ^ inverseAffineConstant))
        << "Si[" << a << "]";
  }
}

}  // namespace

namespace {

TEST(AffineMaps, OnBytesAndBitByBitMatchTheRotations) {
  for (int a = 0; a < 256; a++) {
    const std::uint8_t byte = static_cast<std::uint8_t>(a);
    EXPECT_EQ(affineMap(byte), slowAffine(byte)) << a;
    EXPECT_EQ(inverseAffineMap(byte), slowInverseAffine(byte)) << a;
    EXPECT_EQ(byteOf(affineMapBits(bitsOf(byte))), slowAffine(byte)) << a;
    EXPECT_EQ(byteOf(inverseAffineMapBits(bitsOf(byte))), slowInverseAffine(byte)) << a;
  }
}

// The two halves of the substitution, in each direction, give the S-boxes.
TEST(AffineMaps, WithTheInverseMakeTheSboxes) {
  for (int a = 0; a < 256; a++) {
    const std::uint8_t byte = static_cast<std::uint8_t>(a);
    EXPECT_EQ(affineMap(multiplicativeInverse(byte)), S[byte]) << a;
    EXPECT_EQ(multiplicativeInverse(inverseAffineMap(byte)), Si[byte]) << a;
  }
}

// FIPS-197, Section 5.1.1: 53 inverts to ca, which the map takes to ed. The
// bits are least significant first.
TEST(AffineMaps, BitsOfThePublishedExample) {
  constexpr ByteBits ca = {0, 1, 0, 1, 0, 0, 1, 1};
  constexpr ByteBits ed = {1, 0, 1, 1, 0, 1, 1, 1};
  EXPECT_EQ(bitsOf(0xca), ca);
  EXPECT_EQ(byteOf(ed), 0xed);
  EXPECT_EQ(affineMapBits(ca), ed);
  EXPECT_EQ(inverseAffineMapBits(ed), ca);
}

}  // namespace
