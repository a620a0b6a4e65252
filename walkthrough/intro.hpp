// The fixed screens around the two walkthrough stages.
#pragma once

#include "cipher/block.hpp"
#include "walkthrough/options.hpp"

// The five introduction screens; the fifth shows the example's key and the
// block it enciphers or deciphers.
void showIntroduction(const Example& example);

// The results: the ciphertext in A, its quiet decryption with the round
// keys W of a keyBits-bit key, the plaintext it gives back, and the end
// prompt.
void showResults(BlockMatrix& A, const RoundKeyArray& W, int keyBits);

// The results of a deciphering run: the plaintext in A, its quiet
// encryption with the round keys W, the ciphertext it gives back, and the
// end prompt.
void showDecipherResults(BlockMatrix& A, const RoundKeyArray& W, int keyBits);
