// The avalanche of a compared run: how many bits of the state differ from
// the second run's at the start of each round and in the output, drawn as
// bars after the walk.
#pragma once

#include "cipher/keysize.hpp"
#include "walkthrough/compare.hpp"

// The screen after the last walk screen, with its pause: a row for the
// start of each round and one for the output, named as FIPS-197's
// Appendix C names them in the run's direction, each with its count and its
// bar.
void showDiffusion(const Comparison& compared, KeySize size, bool deciphers);
