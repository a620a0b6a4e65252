// Quiet encryption of one block with an expanded key.
#pragma once

#include "cipher/block.hpp"

// Enciphers a in place with the round keys of a keyBits-bit key: 192 and 256
// select 12 and 14 rounds, any other value the 10 of a 128-bit key.
// blockBits is not read: the block is always 128 bits. It shows nothing; the
// walkthrough's own encryption is the one that draws its steps. Returns 0.
int rijndaelQuietEncrypt(BlockMatrix& a, int keyBits, int blockBits, const RoundKeyArray& rk);
