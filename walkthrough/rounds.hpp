// Drawings shared by the encryption and decryption walks: the round
// headers, the grids of rows and of columns, the key addition's three
// grids, and a byte's affine map worked out bit by bit.
#pragma once

#include <cstdint>

#include "cipher/affine.hpp"
#include "cipher/block.hpp"
#include "walkthrough/bits.hpp"

// "Round r" and the title at (15, 1).
void drawRoundHeader(int r, const char* title);

// The final round's screens name the round in words; the caller gives the
// words, since the encryption's last screen has them without the trailing
// blank.
void drawFinalRoundHeader(const char* finalRound, const char* title);

// The usual grid of a matrix, each entry marked where it differs from the
// same entry of other (null: none); hidden, every entry "?? ".
void drawGrid(int x0, int y0, const BlockMatrix& m, const BlockMatrix* other, bool hidden = false);

// Each column as a strip between bars, so that the column mixing reads as
// an operation on columns. Neighbouring strips share a bar. Entries are
// marked as drawGrid marks them.
void drawColumnBarGrid(int x0, int y0, const BlockMatrix& m, bool hidden = false,
                       const BlockMatrix* other = nullptr);

// Lines between the rows of a grid at (x, 5), so that the row shift reads
// as an operation on rows.
void drawRowRules(int x);

// The three grids of a key addition in the run compared with, each null
// without one.
struct OtherKeyAddition {
  const BlockMatrix* before = nullptr;
  const BlockMatrix* key = nullptr;
  const BlockMatrix* after = nullptr;
};

// The state on the left, the round key in the middle, their sum on the
// right, each marked where it differs from the other's.
void drawKeyAddition(const BlockMatrix& before, const BlockMatrix& k, const BlockMatrix& after,
                     bool resultHidden = false, const OtherKeyAddition& other = {});

// The initial round's key addition, under the labels of its three grids:
// the block, the round key K[n] and their sum, the grids lower than a
// round's so that the labels fit above them.
void drawInitialKeyAddition(const BlockMatrix& before, const BlockMatrix& k, int n,
                            const BlockMatrix& after, const OtherKeyAddition& other = {});

// The equation out = M in + constant for one byte, a line per bit from
// (1, 5): the output bit's name (out0 ... out7), M's row, the input bit and
// the constant's bit, bit 0 at the top. Under it a bracket leads from the
// output column to a box around entry (3,3) of a grid at (48, 5), where the
// result stands.
void drawBitEquation(char out, const BitMatrix& M, const BitVector& in, std::uint8_t constant);
