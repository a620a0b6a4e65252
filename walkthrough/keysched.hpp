// The key-schedule stage: expands the key and shows how, screen by screen.
#pragma once

#include "cipher/block.hpp"
#include "walkthrough/context.hpp"

// Fills W with the round keys K[0] ... K[Nr] of the key k and draws the
// screens of the derivation: keyBits 192 and 256 select a key of 6 or 8
// columns (52 or 60 words, 26 or 29 screens), any other value the 4 columns
// of a 128-bit key (44 words, 23 screens). blockBits is not read: the block
// is always 128 bits. Returns 0. The walk tells the screens what else
// to show.
int rijndaelKeySched(const KeyMatrix& k, int keyBits, int blockBits, RoundKeyArray& W,
                     const Walk& walk = Walk{});
