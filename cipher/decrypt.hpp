// Quiet decryption of one block with an expanded key.
#pragma once

#include "cipher/block.hpp"

// Turns the ciphertext in a back into the plaintext with the round keys of a
// keyBits-bit key: 192 and 256 select 12 and 14 rounds, any other value the
// 10 of a 128-bit key. blockBits is not read: the block is always 128 bits.
// Returns 0.
int rijndaelDecrypt(BlockMatrix& a, int keyBits, int blockBits, const RoundKeyArray& rk);
