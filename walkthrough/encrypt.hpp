// The encryption stage: enciphers a block and shows every round, screen by
// screen.
#pragma once

#include "cipher/block.hpp"

// Enciphers a in place with the round keys rk and draws the 49 screens of
// the cipher. keyBits and blockBits are not read. Returns 0.
int rijndaelEncrypt(BlockMatrix& a, int keyBits, int blockBits, const RoundKeyArray& rk);
