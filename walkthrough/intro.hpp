// The fixed screens around the two walkthrough stages.
#pragma once

#include "cipher/block.hpp"

// The five introduction screens.
void showIntroduction();

// The results: the ciphertext in A, its quiet decryption with W, the
// plaintext it gives back, and the end prompt.
void showResults(BlockMatrix& A, const RoundKeyArray& W);
