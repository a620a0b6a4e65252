// Quiet encryption of one block with an expanded key.
#include "cipher/encrypt.hpp"

#include <cstdint>

#include "cipher/round.hpp"
#include "cipher/tables.hpp"

// The state changes in place: rk[0] is added before the loop and rk[r] at the end of round r, so
// Nr rounds use Nr + 1 keys. A record call stores the state as it is then, so its place among the
// steps decides what the trace shows.
void encipher(BlockMatrix& a, KeySize size, const RoundKeyArray& rk, Trace* trace) {
  constexpr std::uint8_t BC = kBlockColumns;
  const int ROUNDS = rounds(size);
  beginTrace(trace, ROUNDS);

  record(trace, 0, StateName::Input, a);
  record(trace, 0, StateName::KSch, rk[0]);
  KeyAddition(a, rk[0], BC);
  for (int r = 1; r <= ROUNDS; r++) {
    record(trace, r, StateName::Start, a);
    Substitution(a, S, BC);
    record(trace, r, StateName::SBox, a);
    ShiftRow(a, 0, BC);
    record(trace, r, StateName::SRow, a);
    // The final round has no column mixing.
    if (r < ROUNDS) {
      MixColumn(a, BC);
      record(trace, r, StateName::MCol, a);
    }
    // The key is recorded, not the sum; the sum appears as the next round's Start or as Output.
    record(trace, r, StateName::KSch, rk[r]);
    KeyAddition(a, rk[r], BC);
  }
  record(trace, ROUNDS, StateName::Output, a);
}

int rijndaelQuietEncrypt(BlockMatrix& a, int keyBits, int /*blockBits*/, const RoundKeyArray& rk) {
  encipher(a, keySizeForBits(keyBits), rk);
  return 0;
}
