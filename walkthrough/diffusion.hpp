// The avalanche of a compared run: how many bits of the state differ from
// the second run's at the start of each round and in the output, drawn as
// bars after the walk.
#pragma once

#include <cstdint>

#include "cipher/block.hpp"
#include "cipher/keysize.hpp"
#include "walkthrough/compare.hpp"

// The bits in which a and b differ: 0 ... 8 for two bytes, 0 ... 128 for
// two blocks.
int differingBits(std::uint8_t a, std::uint8_t b);
int differingBits(const BlockMatrix& a, const BlockMatrix& b);

// The screen after the last walk screen, with its pause: a row for the
// start of each round and one for the output, named as FIPS-197's
// Appendix C names them in the run's direction, each with its count and its
// bar.
void showDiffusion(const Comparison& compared, KeySize size, bool deciphers);
