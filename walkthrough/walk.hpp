// A walk through the rounds as the list of steps of each round, each shown
// on the screen of its kind (steps.hpp).
#pragma once

#include "cipher/block.hpp"
#include "cipher/keysize.hpp"
#include "walkthrough/context.hpp"
#include "walkthrough/steps.hpp"

// The walk itself: every step of every round of the cipher (Direction::
// Enciphering) or of the inverse cipher, each on its screen, leaving the
// block it gives in a. rk holds K[0] ... K[Nr].
void walkRounds(const Walk& walk, Direction direction, KeySize size, BlockMatrix& a,
                const RoundKeyArray& rk);
