// Quiet decryption of one block with an expanded key.
#include "cipher/decrypt.hpp"

#include <cstdint>

#include "cipher/round.hpp"
#include "cipher/tables.hpp"

namespace {

constexpr std::uint8_t BC = kBlockColumns;

}  // namespace

void decipher(BlockMatrix& a, KeySize size, const RoundKeyArray& rk, Trace* trace) {
  const int ROUNDS = rounds(size);
  beginTrace(trace, ROUNDS);

  record(trace, 0, StateName::IInput, a);
  record(trace, 0, StateName::IKSch, rk[ROUNDS]);
  KeyAddition(a, rk[ROUNDS], BC);
  // Round r undoes the cipher's round Nr + 1 - r, its steps last first.
  for (int r = 1; r <= ROUNDS; r++) {
    record(trace, r, StateName::IStart, a);
    ShiftRow(a, 1, BC);
    record(trace, r, StateName::ISRow, a);
    Substitution(a, Si, BC);
    record(trace, r, StateName::ISBox, a);
    record(trace, r, StateName::IKSch, rk[ROUNDS - r]);
    KeyAddition(a, rk[ROUNDS - r], BC);
    if (r < ROUNDS) {
      record(trace, r, StateName::IKAdd, a);
      InvMixColumn(a, BC);
    }
  }
  record(trace, ROUNDS, StateName::IOutput, a);
}

RoundKeyArray equivalentRoundKeys(KeySize size, const RoundKeyArray& rk) {
  RoundKeyArray dk = rk;
  for (int r = 1; r < rounds(size); r++) {
    InvMixColumn(dk[r], BC);
  }
  return dk;
}

void decipherEquivalent(BlockMatrix& a, KeySize size, const RoundKeyArray& rk, Trace* trace) {
  const int ROUNDS = rounds(size);
  const RoundKeyArray dk = equivalentRoundKeys(size, rk);
  beginTrace(trace, ROUNDS);

  record(trace, 0, StateName::IInput, a);
  record(trace, 0, StateName::IKSch, dk[ROUNDS]);
  KeyAddition(a, dk[ROUNDS], BC);
  // InvMixColumns is linear, so mixing before a key addition with the mixed
  // key gives what mixing after the plain one gives.
  for (int r = 1; r <= ROUNDS; r++) {
    record(trace, r, StateName::IStart, a);
    Substitution(a, Si, BC);
    record(trace, r, StateName::ISBox, a);
    ShiftRow(a, 1, BC);
    record(trace, r, StateName::ISRow, a);
    if (r < ROUNDS) {
      InvMixColumn(a, BC);
      record(trace, r, StateName::IMCol, a);
    }
    record(trace, r, StateName::IKSch, dk[ROUNDS - r]);
    KeyAddition(a, dk[ROUNDS - r], BC);
  }
  record(trace, ROUNDS, StateName::IOutput, a);
}

int rijndaelDecrypt(BlockMatrix& a, int keyBits, int /*blockBits*/, const RoundKeyArray& rk) {
  decipher(a, keySizeForBits(keyBits), rk);
  return 0;
}
