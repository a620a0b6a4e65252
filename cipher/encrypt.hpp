// Quiet encryption of one block with an expanded key.
#pragma once

#include "cipher/block.hpp"
#include "cipher/keysize.hpp"
#include "cipher/trace.hpp"

// The cipher of FIPS-197, Section 5.1, in place, with the round keys
// K[0] ... K[Nr] of a key of the given size. A trace, when given, receives
// every state as Appendix C names it: round[0].input and k_sch, then start,
// s_box, s_row, m_col (not in round Nr) and k_sch, and round[Nr].output.
void encipher(BlockMatrix& a, KeySize size, const RoundKeyArray& rk, Trace* trace = nullptr);

// Enciphers a in place with the round keys of a keyBits-bit key: 192 and 256
// select 12 and 14 rounds, any other value the 10 of a 128-bit key.
// blockBits is not read: the block is always 128 bits. It shows nothing; the
// walkthrough's own encryption is the one that draws its steps. Returns 0.
int rijndaelQuietEncrypt(BlockMatrix& a, int keyBits, int blockBits, const RoundKeyArray& rk);
