// The key-schedule stage: expands the key and shows how, screen by screen.
#pragma once

#include "cipher/block.hpp"

// Fills W with the round keys K[0] ... K[10] of the 128-bit key k and draws
// the 23 screens of the derivation. keyBits and blockBits are not read.
// Returns 0.
int rijndaelKeySched(const BlockMatrix& k, int keyBits, int blockBits, RoundKeyArray& W);
