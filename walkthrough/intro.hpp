// The fixed screens around the two walkthrough stages.
#pragma once

#include "walkthrough/practice.hpp"

#include "cipher/block.hpp"
#include "walkthrough/compare.hpp"
#include "walkthrough/options.hpp"

// The five introduction screens; the fifth shows the example's key and the
// block it enciphers or deciphers.
void showIntroduction(const Example& example);

// The results, either way: the block the walk gave in A (the ciphertext,
// or when the run deciphers, the plaintext), what the other direction's
// quiet cipher gives back with the round keys W of a keyBits-bit key, and
// the end prompt.
// A practice run adds its score under them (a worksheet, never answered,
// has none); a compared run, its own block under the run's, each marked
// where they differ.
void showResults(BlockMatrix& A, const RoundKeyArray& W, int keyBits, bool deciphers,
                 const Practice* practice = nullptr, const Comparison* compared = nullptr);
