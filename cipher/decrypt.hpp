// Quiet decryption of one block with an expanded key.
#pragma once

#include "cipher/block.hpp"

// Turns the ciphertext in a back into the plaintext. keyBits and blockBits
// are accepted for symmetry with the other cipher procedures; only 128-bit
// keys and blocks exist here, so they are not read. Returns 0.
int rijndaelDecrypt(BlockMatrix& a, int keyBits, int blockBits, const RoundKeyArray& rk);
