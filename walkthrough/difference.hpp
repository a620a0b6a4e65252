// How far a run is from the run it is compared with, on what a screen ends
// with: the bytes and the bits that differ, and the line on row 24 that
// counts them.
#pragma once

#include <cstdint>

#include "cipher/block.hpp"

struct Difference {
  int bytes = 0;  // bytes that differ
  int bits = 0;   // bits that differ
  int of = 0;     // bytes compared
};

// The bits in which a and b differ: 0 ... 8 for two bytes, 0 ... 128 for
// two blocks.
int differingBits(std::uint8_t a, std::uint8_t b);
int differingBits(const BlockMatrix& a, const BlockMatrix& b);

// Counts one more pair of bytes.
void add(Difference& difference, std::uint8_t byte, std::uint8_t other);
// The sixteen bytes of two states.
Difference differenceOf(const BlockMatrix& m, const BlockMatrix& other);

// "Compared: 4 of 16 bytes, 19 of 128 bits differ." from (2, 24), in the
// colour of the text around it; "differs" when one bit does.
void drawDifference(const Difference& difference);
