/*
 * Hands the block to the walk shared with deciphering, which leaves the result in a.
 */
#include "walkthrough/encrypt.hpp"

#include "cipher/keysize.hpp"
#include "walkthrough/walk.hpp"

int rijndaelEncrypt(BlockMatrix& a, int keyBits, int /*blockBits*/, const RoundKeyArray& rk,
                    const Walk& walk) {
  walkRounds(walk, Direction::Enciphering, keySizeForBits(keyBits), a, rk);
  return 0;
}
