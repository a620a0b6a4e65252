// Quiet decryption of one block with an expanded key.
#include "cipher/decrypt.hpp"

#include <cstdint>

#include "cipher/round.hpp"
#include "cipher/tables.hpp"

int rijndaelDecrypt(BlockMatrix& a, int keyBits, int /*blockBits*/, const RoundKeyArray& rk) {
  constexpr std::uint8_t BC = 4;
  const int ROUNDS = roundsFor(keyBits);

  // Undo the final round, which has no column mixing.
  KeyAddition(a, rk[ROUNDS], BC);
  Substitution(a, Si, BC);
  ShiftRow(a, 1, BC);

  // Undo the standard rounds, last first. Inverse substitution and inverse
  // row shift commute, so their order within a round does not matter.
  for (int r = ROUNDS - 1; r > 0; r--) {
    KeyAddition(a, rk[r], BC);
    InvMixColumn(a, BC);
    Substitution(a, Si, BC);
    ShiftRow(a, 1, BC);
  }

  // Undo the initial key addition.
  KeyAddition(a, rk[0], BC);
  return 0;
}
