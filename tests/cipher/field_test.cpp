// Multiplication in GF(2^8) and the constant tables, checked against
// FIPS-197 and against slow computations from the definitions.
#include <gtest/gtest.h>

#include <cstdint>

#include "cipher/tables.hpp"
#include "tests/cipher/slow_field.hpp"

namespace {

// ---- Test-side arithmetic, independent of the tables -------------------------

std::uint8_t rotl(std::uint8_t b, int n) {
  return static_cast<std::uint8_t>(b << n | b >> (8 - n));
}

// FIPS-197, Section 5.1.1: inverse, then the affine transformation.
std::uint8_t slowSbox(std::uint8_t x) {
  const std::uint8_t b = slowInverse(x);
  return b ^ rotl(b, 1) ^ rotl(b, 2) ^ rotl(b, 3) ^ rotl(b, 4) ^ 0x63;
}

// ---- mul ---------------------------------------------------------------------

TEST(Mul, ZeroAndOneRules) {
  for (int x = 0; x < 256; x++) {
    const auto b = static_cast<std::uint8_t>(x);
    EXPECT_EQ(mul(0, b), 0) << x;
    EXPECT_EQ(mul(b, 0), 0) << x;
    EXPECT_EQ(mul(1, b), b) << x;
    EXPECT_EQ(mul(b, 1), b) << x;
  }
}

TEST(Mul, KnownProducts) {
  struct Case {
    std::uint8_t a, b, product;
  };
  constexpr Case cases[] = {
      {0x57, 0x83, 0xc1},                      // FIPS-197, Section 4.2
      {0x57, 0x13, 0xfe},                      // FIPS-197, Section 4.2.1
      {0x02, 0x80, 0x1b},                      // x times x^7 needs the reduction
      {0x03, 0xff, 0x1a}, {0xf6, 0x03, 0x01},  // logarithms add up to exactly 255
      {0xf6, 0xf6, 0x52},                      // the largest sum of logarithms, 508
  };
  for (const Case& c : cases) {
    EXPECT_EQ(mul(c.a, c.b), c.product) << std::hex << int{c.a} << " * " << int{c.b};
    EXPECT_EQ(mul(c.b, c.a), c.product) << std::hex << int{c.b} << " * " << int{c.a};
  }
}

TEST(Mul, MatchesShiftAndAddForAllPairs) {
  for (int a = 0; a < 256; a++) {
    for (int b = 0; b < 256; b++) {
      const auto x = static_cast<std::uint8_t>(a);
      const auto y = static_cast<std::uint8_t>(b);
      ASSERT_EQ(mul(x, y), slowMul(x, y)) << std::hex << a << " * " << b;
    }
  }
}

// ---- The multiplicative inverse ----------------------------------------------

TEST(MultiplicativeInverse, MatchesTheSearchForEveryByte) {
  for (int x = 0; x < 256; x++) {
    const auto b = static_cast<std::uint8_t>(x);
    EXPECT_EQ(multiplicativeInverse(b), slowInverse(b)) << std::hex << x;
  }
}

TEST(MultiplicativeInverse, PublishedAndEdgeValues) {
  struct Case {
    std::uint8_t a, inverse;
  };
  constexpr Case cases[] = {
      {0x00, 0x00},  // none, and the S-box takes 00
      {0x01, 0x01},  // log 0: 255 - 0 must fold back to 0
      {0x03, 0xf6},  // the generator against the last power, 03^254
      {0x53, 0xca},  // FIPS-197, Section 5.1.1
  };
  for (const Case& c : cases) {
    EXPECT_EQ(multiplicativeInverse(c.a), c.inverse) << std::hex << int{c.a};
  }
}

// ---- xtime -------------------------------------------------------------------

TEST(Xtime, DoublesAsTheStandardsExample) {
  // FIPS-197, Section 4.2.1: {57} doubled again and again, and {57} * {13}
  // as the sum of the doublings for the bits 01, 02 and 10 of {13}.
  EXPECT_EQ(xtime(0x57), 0xae);
  EXPECT_EQ(xtime(0xae), 0x47);
  EXPECT_EQ(xtime(0x47), 0x8e);
  EXPECT_EQ(xtime(0x8e), 0x07);
  EXPECT_EQ(0x57 ^ xtime(0x57) ^ xtime(xtime(xtime(xtime(0x57)))), 0xfe);
}

TEST(Xtime, DoublingXors1BWhenTheTopBitWasSet) {
  EXPECT_EQ(xtime(0x80), 0x1b);
  EXPECT_EQ(xtime(0xd4), 0xb3);  // FIPS-197, Appendix B: 02 * d4 in round 1
  EXPECT_EQ(xtime(0x63), 0xc6);  // top bit 0: the shift alone
  for (int x = 0; x < 256; x++) {
    const auto b = static_cast<std::uint8_t>(x);
    EXPECT_EQ(xtime(b), slowMul(b, 0x02)) << std::hex << x;
  }
}

// ---- Logarithm tables --------------------------------------------------------

TEST(Alogtable, HoldsThePowersOfThree) {
  // Powers worked by hand: the first ones, and the last two, 03 · f6 = 01.
  constexpr struct {
    int e;
    std::uint8_t power;
  } named[] = {{0, 0x01}, {1, 0x03}, {2, 0x05}, {3, 0x0f}, {4, 0x11}, {254, 0xf6}, {255, 0x01}};
  for (const auto& n : named) {
    EXPECT_EQ(Alogtable[n.e], n.power) << n.e;
  }
  std::uint8_t power = 1;
  for (int e = 0; e < 256; e++) {
    EXPECT_EQ(Alogtable[e], power) << e;
    power = slowMul(power, 0x03);
  }
}

TEST(Logtable, InvertsAlogtable) {
  for (int x = 1; x < 256; x++) {
    EXPECT_LT(Logtable[x], 255) << x;
    EXPECT_EQ(Alogtable[Logtable[x]], x) << x;
  }
  // Logtable[0] is a filler: 00 has no logarithm.
  constexpr std::uint8_t start[] = {0, 0, 25, 1, 50};
  for (int x = 0; x < 5; x++) {
    EXPECT_EQ(Logtable[x], start[x]) << x;
  }
}

// ---- Round constants ---------------------------------------------------------

TEST(Rcon, HoldsThePowersOfTwo) {
  // FIPS-197, Section 5.2: the ten constants of the AES-128 key schedule.
  constexpr std::uint8_t published[10] = {0x01, 0x02, 0x04, 0x08, 0x10,
                                          0x20, 0x40, 0x80, 0x1b, 0x36};
  for (int i = 0; i < 10; i++) {
    EXPECT_EQ(rcon[i], published[i]) << i;
  }
  // Each of the 30 is twice the one before, and so its upper 24 bits are zero.
  for (int i = 0; i + 1 < 30; i++) {
    EXPECT_EQ(rcon[i + 1], slowMul(0x02, static_cast<std::uint8_t>(rcon[i]))) << i;
  }
}

// ---- S-boxes -----------------------------------------------------------------

TEST(Sbox, PublishedEntries) {
  struct Case {
    const ByteTable& box;
    std::uint8_t x, value;
  };
  const Case cases[] = {
      {S, 0x00, 0x63},   // FIPS-197, Figure 7
      {S, 0x01, 0x7c},   // FIPS-197, Figure 7
      {S, 0xff, 0x16},   // FIPS-197, Figure 7
      {Si, 0x00, 0x52},  // FIPS-197, Figure 14
      {Si, 0xff, 0x7d},  // FIPS-197, Figure 14
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.box[c.x], c.value) << std::hex << int{c.x};
  }
}

TEST(Sbox, MatchesInverseAndAffineTransformation) {
  for (int x = 0; x < 256; x++) {
    EXPECT_EQ(S[x], slowSbox(static_cast<std::uint8_t>(x))) << std::hex << x;
  }
}

TEST(Sbox, SiUndoesS) {
  for (int x = 0; x < 256; x++) {
    EXPECT_EQ(Si[S[x]], x) << std::hex << x;
  }
}

}  // namespace
