// The screens of a walk through the rounds, one function for each kind of
// step, in either direction and for every key size. Each clears its window,
// draws the step from the states before and after it, and ends with its own
// pause: what a screen adds to every step of its kind goes here, once.
#pragma once

#include "cipher/block.hpp"
#include "cipher/keysize.hpp"
#include "walkthrough/context.hpp"

enum class Direction { Enciphering, Deciphering };

// One step of a walk and the states it goes between. The substitution is
// two steps: its multiplicative inverse and its affine map, in the order the
// direction takes them, the state between them what the first gave.
struct Step {
  Direction direction;
  KeySize size;
  int round;  // 0 for the initial key addition, rounds(size) for the final round
  const BlockMatrix& before;
  const BlockMatrix& after;
  const BlockMatrix& key;  // the round key a key addition adds; otherwise not read
  // The same three in the run compared with (--compare, --compare-key),
  // which every grid marks its differences from; null without one.
  const BlockMatrix* otherBefore = nullptr;
  const BlockMatrix* otherAfter = nullptr;
  const BlockMatrix* otherKey = nullptr;
};

// The cipher's initial round, or the inverse cipher's, with the last round
// key; the walk's colour is chosen here.
void showInitialKeyAddition(const Walk& walk, const Step& step);
// SHIFT-ROW, or INV-SHIFT-ROW.
void showShiftRow(const Walk& walk, const Step& step);
// Every entry's multiplicative inverse in GF(2^8).
void showMultiplicativeInverse(const Walk& walk, const Step& step);
// The S-box's affine map, or its inverse, worked out bit by bit for entry
// (3,3).
void showAffineMap(const Walk& walk, const Step& step);
// MIX-COLUMN, or INV-MIX-COLUMN, with the coefficients of its polynomial.
void showMixColumn(const Walk& walk, const Step& step);
// KEY-ADDITION, under the label of its round key; in the final round it
// ends with the block the walk gives.
void showKeyAddition(const Walk& walk, const Step& step);
// The final round's substitution, through the S-box or its inverse whole.
void showWholeSubstitution(const Walk& walk, const Step& step);
