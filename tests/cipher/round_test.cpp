// The round transformations: known results, each undone by its inverse, and
// every width BC kept inside the 4 x 4 matrix.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <random>

#include "blocks.hpp"
#include "cipher/round.hpp"
#include "cipher/tables.hpp"

namespace {

using Column = std::array<std::uint8_t, 4>;

// ---- Known results -----------------------------------------------------------

TEST(ShiftRow, RotatesRowsByTheirOffsets) {
  // Rows 1, 2, 3 move left by 1, 2, 3 places, and back by 3, 2, 1.
  constexpr BlockMatrix rows = {{
      {0x00, 0x01, 0x02, 0x03},
      {0x04, 0x05, 0x06, 0x07},
      {0x08, 0x09, 0x0a, 0x0b},
      {0x0c, 0x0d, 0x0e, 0x0f},
  }};
  struct Case {
    std::uint8_t d;
    BlockMatrix expected;
  };
  constexpr Case cases[] = {
      {0,
       {{
           {0x00, 0x01, 0x02, 0x03},
           {0x05, 0x06, 0x07, 0x04},
           {0x0a, 0x0b, 0x08, 0x09},
           {0x0f, 0x0c, 0x0d, 0x0e},
       }}},
      {1,
       {{
           {0x00, 0x01, 0x02, 0x03},
           {0x07, 0x04, 0x05, 0x06},
           {0x0a, 0x0b, 0x08, 0x09},
           {0x0d, 0x0e, 0x0f, 0x0c},
       }}},
      // Any other direction undoes the shift too, and stays inside the table.
      {0xff,
       {{
           {0x00, 0x01, 0x02, 0x03},
           {0x07, 0x04, 0x05, 0x06},
           {0x0a, 0x0b, 0x08, 0x09},
           {0x0d, 0x0e, 0x0f, 0x0c},
       }}},
  };
  for (const Case& c : cases) {
    BlockMatrix a = rows;
    ShiftRow(a, c.d, 4);
    EXPECT_EQ(blocks::show(a), blocks::show(c.expected)) << "d = " << int{c.d};
  }
}

TEST(MixColumn, KnownColumns) {
  struct Case {
    const char* name;
    void (*mix)(BlockMatrix&, std::uint8_t);
    Column in, out;
  };
  const Case cases[] = {
      // The MixColumns test column of Wikipedia's "Rijndael MixColumns".
      {"MixColumn", MixColumn, {0xdb, 0x13, 0x53, 0x45}, {0x8e, 0x4d, 0xa1, 0xbc}},
      // The last column of the matrices of FIPS-197, Sections 5.1.3 and 5.3.3.
      {"MixColumn", MixColumn, {0x00, 0x00, 0x00, 0x01}, {0x01, 0x01, 0x03, 0x02}},
      {"InvMixColumn", InvMixColumn, {0x00, 0x00, 0x00, 0x01}, {0x09, 0x0d, 0x0b, 0x0e}},
      // The coefficients of each row add up to 01: equal bytes stay. The
      // tutorial's first round mixes a block of 63s.
      {"MixColumn", MixColumn, {0x63, 0x63, 0x63, 0x63}, {0x63, 0x63, 0x63, 0x63}},
      {"InvMixColumn", InvMixColumn, {0x63, 0x63, 0x63, 0x63}, {0x63, 0x63, 0x63, 0x63}},
  };
  // The column goes into each place of an otherwise zero block, so a mix
  // that leaks between columns or skips one shows.
  for (const Case& c : cases) {
    for (int j = 0; j < 4; j++) {
      BlockMatrix a{}, expected{};
      for (int i = 0; i < 4; i++) {
        a[i][j] = c.in[i];
        expected[i][j] = c.out[i];
      }
      c.mix(a, 4);
      EXPECT_EQ(blocks::show(a), blocks::show(expected)) << c.name << ", column " << j;
    }
  }
}

// ---- Inverses ----------------------------------------------------------------

// Any fixed key will do; KeyAddition is its own inverse.
constexpr BlockMatrix kKey = {{
    {0x2b, 0x28, 0xab, 0x09},
    {0x7e, 0xae, 0xf7, 0xcf},
    {0x15, 0xd2, 0x15, 0x4f},
    {0x16, 0xa6, 0x88, 0x3c},
}};

struct InversePair {
  const char* name;
  void (*forward)(BlockMatrix&);
  void (*backward)(BlockMatrix&);
};

const InversePair kInversePairs[] = {
    {"KeyAddition", [](BlockMatrix& a) { KeyAddition(a, kKey, 4); },
     [](BlockMatrix& a) { KeyAddition(a, kKey, 4); }},
    {"ShiftRow", [](BlockMatrix& a) { ShiftRow(a, 0, 4); },
     [](BlockMatrix& a) { ShiftRow(a, 1, 4); }},
    {"Substitution", [](BlockMatrix& a) { Substitution(a, S, 4); },
     [](BlockMatrix& a) { Substitution(a, Si, 4); }},
    {"MixColumn", [](BlockMatrix& a) { MixColumn(a, 4); },
     [](BlockMatrix& a) { InvMixColumn(a, 4); }},
};

TEST(RoundTransformations, EachIsUndoneByItsInverse) {
  SCOPED_TRACE(testing::Message() << "seed " << blocks::kSeed);
  std::mt19937 rng(blocks::kSeed);
  for (int trial = 0; trial < 200; trial++) {
    const BlockMatrix block = blocks::randomMatrix(rng);
    for (const InversePair& p : kInversePairs) {
      BlockMatrix a = block;
      p.forward(a);
      p.backward(a);
      EXPECT_EQ(blocks::show(a), blocks::show(block)) << p.name << " then its inverse";
      p.backward(a);
      p.forward(a);
      EXPECT_EQ(blocks::show(a), blocks::show(block)) << "the inverse of " << p.name << " first";
    }
  }
}

// ---- Widths ------------------------------------------------------------------

// A BlockMatrix has 4 columns whatever BC says. Any BC must stay inside it
// (the sanitizer build checks every access); columns from BC on are left
// alone, and a BC beyond 4 acts like 4.
TEST(RoundTransformations, EveryBcStaysInsideTheMatrix) {
  using Transformation = void (*)(BlockMatrix&, std::uint8_t);
  struct Case {
    const char* name;
    Transformation apply;
  };
  const Case cases[] = {
      {"KeyAddition", [](BlockMatrix& a, std::uint8_t BC) { KeyAddition(a, kKey, BC); }},
      {"ShiftRow 0", [](BlockMatrix& a, std::uint8_t BC) { ShiftRow(a, 0, BC); }},
      {"ShiftRow 1", [](BlockMatrix& a, std::uint8_t BC) { ShiftRow(a, 1, BC); }},
      {"Substitution", [](BlockMatrix& a, std::uint8_t BC) { Substitution(a, S, BC); }},
      {"MixColumn", MixColumn},
      {"InvMixColumn", InvMixColumn},
  };
  SCOPED_TRACE(testing::Message() << "seed " << blocks::kSeed);
  std::mt19937 rng(blocks::kSeed);
  const BlockMatrix block = blocks::randomMatrix(rng);
  for (const Case& c : cases) {
    BlockMatrix full = block;
    c.apply(full, 4);
    for (int BC = 0; BC < 256; BC++) {
      BlockMatrix a = block;
      c.apply(a, static_cast<std::uint8_t>(BC));
      if (BC >= 4) {
        EXPECT_EQ(blocks::show(a), blocks::show(full)) << c.name << ", BC = " << BC;
        continue;
      }
      for (int i = 0; i < 4; i++) {
        for (int j = BC; j < 4; j++) {
          EXPECT_EQ(a[i][j], block[i][j]) << c.name << ", BC = " << BC;
        }
      }
    }
  }
}

}  // namespace
