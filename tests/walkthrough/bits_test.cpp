#include "walkthrough/bits.hpp"

#include <cstdint>

#include <gtest/gtest.h>

#include "cipher/tables.hpp"
#include "tests/cipher/slow_field.hpp"

namespace {

// The function the byte-substitution screen runs for each entry, against a
// search for the inverse: x must hold the bits of the value it returns, since
// the next screen works through them.
TEST(InverseFromSboxValue, GivesTheInverseOfEveryByte) {
  for (unsigned a = 0; a < 256; ++a) {
    const auto byte = static_cast<std::uint8_t>(a);
    BitVector x;
    x.fill(7);
    const int inverse = inverseFromSboxValue(S[byte], x);
    EXPECT_EQ(inverse, slowInverse(byte)) << "a = " << a;
    for (int k = 0; k < 8; ++k) {
      EXPECT_EQ(x[k], (inverse >> k) & 1) << "a = " << a << ", bit " << k;
    }
  }
}

struct NamedValue {
  std::uint8_t sboxValue;
  std::uint8_t expected;
};

// S(00) = 63, S(01) = 7C, S(02) = 77, S(53) = ED, S(FF) = 16 and S(52) = 00
// (FIPS-197, Figure 7); 53 and CA are the inverse pair of FIPS-197, Section
// 4.2; 52 x 05 = 01 by hand.
constexpr NamedValue kNamedValues[] = {
    {0x63, 0x00}, {0x7C, 0x01}, {0x77, 0x8D}, {0xED, 0xCA}, {0x16, 0x1C}, {0x00, 0x05},
};

TEST(InverseFromSboxValue, NamedValues) {
  for (const NamedValue& c : kNamedValues) {
    BitVector x;
    EXPECT_EQ(inverseFromSboxValue(c.sboxValue, x), c.expected) << "S-box value " << +c.sboxValue;
  }
}

TEST(Hextobin, WritesMostSignificantBitFirst) {
  BitVector b;
  b.fill(7);
  hextobin(0xCA, b);
  EXPECT_EQ(b, (BitVector{1, 1, 0, 0, 1, 0, 1, 0}));
}

TEST(Hextobin, EachBitLandsInItsPlace) {
  for (int bit = 0; bit < 8; ++bit) {
    BitVector b;
    hextobin(static_cast<std::uint8_t>(1u << bit), b);
    BitVector expected{};
    expected[7 - bit] = 1;
    EXPECT_EQ(b, expected) << "bit " << bit;
  }
}

// TLI takes the constant 63 off y in place: the bits where 63 has a 1 come
// back inverted, the others as they were.
TEST(Tli, LeavesInputWithConstantTakenOff) {
  const BitVector inputs[] = {
      {0, 0, 0, 0, 0, 0, 0, 0},
      {1, 1, 1, 1, 1, 1, 1, 1},
      {1, 0, 1, 0, 1, 0, 1, 0},
      {0, 1, 1, 0, 1, 0, 0, 1},
  };
  constexpr BitVector bitsOf63 = {1, 1, 0, 0, 0, 1, 1, 0};
  for (const BitVector& input : inputs) {
    BitVector y = input;
    BitVector x;
    TLI(x, y);
    for (int k = 0; k < 8; ++k) {
      EXPECT_EQ(y[k], input[k] ^ bitsOf63[k]) << "element " << k;
    }
  }
}

}  // namespace
