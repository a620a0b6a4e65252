// The decryption stage: deciphers a block and shows every round of the
// inverse cipher, screen by screen.
#pragma once

#include "cipher/block.hpp"
#include "walkthrough/context.hpp"

// Deciphers a in place with the round keys rk of a keyBits-bit key, in the
// order of FIPS-197's inverse cipher, so that every state can be laid beside
// its Appendix C, and draws a screen for every step: 192 and 256 select 12
// and 14 rounds (59 and 69 screens), any other value the 10 rounds of a
// 128-bit key (49 screens). blockBits is not read: the block is always 128
// bits. Returns 0. The walk tells the screens what else to show.
int rijndaelInverseCipher(BlockMatrix& a, int keyBits, int blockBits, const RoundKeyArray& rk,
                          const Walk& walk = Walk{});
