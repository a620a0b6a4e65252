// Quiet encryption of one block with an expanded key.
#include "cipher/encrypt.hpp"

#include <cstdint>

#include "cipher/round.hpp"
#include "cipher/tables.hpp"

int rijndaelQuietEncrypt(BlockMatrix& a, int keyBits, int /*blockBits*/, const RoundKeyArray& rk) {
  constexpr std::uint8_t BC = 4;
  const int ROUNDS = roundsFor(keyBits);

  KeyAddition(a, rk[0], BC);
  for (int r = 1; r < ROUNDS; r++) {
    Substitution(a, S, BC);
    ShiftRow(a, 0, BC);
    MixColumn(a, BC);
    KeyAddition(a, rk[r], BC);
  }
  // The final round has no column mixing.
  Substitution(a, S, BC);
  ShiftRow(a, 0, BC);
  KeyAddition(a, rk[ROUNDS], BC);
  return 0;
}
