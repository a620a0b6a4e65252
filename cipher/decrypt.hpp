// Quiet decryption of one block with an expanded key, in the two orders of
// FIPS-197: the inverse cipher and the equivalent inverse cipher.
#pragma once

#include "cipher/block.hpp"
#include "cipher/keysize.hpp"
#include "cipher/trace.hpp"

// The inverse cipher of Section 5.3, in place, with the round keys
// K[0] ... K[Nr], taken last first. A trace receives round[0].iinput and
// ik_sch, then istart, is_row, is_box, ik_sch and ik_add (round[Nr]:
// ioutput in its place).
void decipher(BlockMatrix& a, KeySize size, const RoundKeyArray& rk, Trace* trace = nullptr);

// The equivalent inverse cipher of Section 5.3.5: InvSubBytes before
// InvShiftRows and InvMixColumns before the key addition, which therefore
// adds the keys of equivalentRoundKeys. rk holds the ordinary round keys. A
// trace receives round[0].iinput and ik_sch, then istart, is_box, is_row,
// im_col (not in round Nr) and ik_sch, and round[Nr].ioutput.
void decipherEquivalent(BlockMatrix& a, KeySize size, const RoundKeyArray& rk,
                        Trace* trace = nullptr);

// K[1] ... K[Nr - 1] put through InvMixColumns, K[0] and K[Nr] as they are.
RoundKeyArray equivalentRoundKeys(KeySize size, const RoundKeyArray& rk);

// Turns the ciphertext in a back into the plaintext with the round keys of a
// keyBits-bit key: 192 and 256 select 12 and 14 rounds, any other value the
// 10 of a 128-bit key. blockBits is not read: the block is always 128 bits.
// Returns 0.
int rijndaelDecrypt(BlockMatrix& a, int keyBits, int blockBits, const RoundKeyArray& rk);
