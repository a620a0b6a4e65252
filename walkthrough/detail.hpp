// More working on request (--detail): rows a few screens add for a learner
// who checks the tutorial by hand against FIPS-197. A run without it shows
// none of them.
#pragma once

#include "cipher/block.hpp"

// Whether the screens show the added rows. main sets it once, before the
// walks; the screens only read it.
void setDetail(bool on);
bool detailShown();

// Entry (0,0) of the column mixing of a, worked out in rows 13 to 16 of the
// MIX-COLUMN screen: the four products and their XOR, then the doubling that
// gives the first product. a is the state before the mixing.
void drawWorkedMixColumnEntry(const BlockMatrix& a);
