// A second run of the cipher, computed quietly, that every screen of a
// walk compares with: another block of the run's own direction, another key
// of the same size, or both.
#pragma once

#include "cipher/block.hpp"
#include "cipher/expansion.hpp"
#include "cipher/trace.hpp"
#include "walkthrough/options.hpp"

struct Comparison {
  KeyMatrix key;           // the compared run's key: --compare-key, or the run's own
  BlockMatrix input;       // its block: --compare, or the run's own
  bool keyDiffers;         // --compare-key was given
  bool blockDiffers;       // --compare was given
  KeyExpansion expansion;  // its key schedule, word by word
  RoundKeyArray roundKeys;
  Trace trace;         // its states, as FIPS-197's Appendix C names them
  Trace ownTrace;      // the run's own, named the same way
  BlockMatrix output;  // its ciphertext enciphering, its plaintext deciphering
};

// The run of example's --compare and --compare-key, beside the run of the
// example itself; with neither given, the two runs are the same.
Comparison compareRun(const Example& example);
