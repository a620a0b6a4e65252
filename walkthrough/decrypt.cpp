/*
 * Hands the block to the walk shared with enciphering, which leaves the result in a.
 */
#include "walkthrough/decrypt.hpp"

#include "cipher/keysize.hpp"
#include "walkthrough/walk.hpp"

int rijndaelInverseCipher(BlockMatrix& a, int keyBits, int /*blockBits*/, const RoundKeyArray& rk,
                          const Walk& walk) {
  walkRounds(walk, Direction::Deciphering, keySizeForBits(keyBits), a, rk);
  return 0;
}
