// More working on request (--detail): rows a few screens add for a learner
// who checks the tutorial by hand against FIPS-197. A run without it shows
// none of them.
#pragma once

#include "cipher/block.hpp"
#include "cipher/expansion.hpp"

// Entry (0,0) of the column mixing of a, worked out in rows 13 to 16 of the
// MIX-COLUMN screen: the four products and their XOR, then the doubling that
// gives the first product. a is the state before the mixing.
// Hidden, every value worked out from a is ?? until a practice question is
// settled; so in the two below.
void drawWorkedMixColumnEntry(const BlockMatrix& a, bool hidden = false);

// In a deciphering run, the first product of the worked InvMixColumns entry
// (0,0), 0E * x = 08 * x xor 04 * x xor 02 * x, from the three doublings of
// x: right of the entry's sum on row 15, and on row 16. a is the state
// before the mixing.
void drawInvMixColumnDoublings(const BlockMatrix& a, bool hidden = false);
// The key schedule: FIPS-197 Appendix A's rows for the word row derives,
// from row 8 right of the screen's bytes, each one printf that starts with
// blanks and ends in a line break, so that in the text to a file it stands
// on a line of its own. Words XOR'd alone have no rows. Each byte is marked
// where it differs from the same row of the run compared with (other, null
// without one).
void drawAppendixRows(const ExpansionRow& row, int Nk, bool hidden = false,
                      const ExpansionRow* other = nullptr);
