// The fixed screens around the two walkthrough stages.
#pragma once

#include "cipher/block.hpp"
#include "walkthrough/options.hpp"

// The five introduction screens; the fifth shows the example's key and
// plaintext.
void showIntroduction(const Example& example);

// The results: the ciphertext in A, its quiet decryption with the round
// keys W of a keyBits-bit key, the plaintext it gives back, and the end
// prompt.
void showResults(BlockMatrix& A, const RoundKeyArray& W, int keyBits);
