// A walk as the list of steps of each round, each worked out on the cipher's
// own transformations and shown on the screen of its kind.
#include <cstdint>

#include "cipher/affine.hpp"
#include "cipher/round.hpp"
#include "cipher/tables.hpp"
#include "walkthrough/walk.hpp"

namespace {

enum class Kind {
  kInitialKeyAddition,
  kMultiplicativeInverse,
  kAffineMap,  // or its inverse
  kShiftRow,
  kMixColumn,
  kKeyAddition,
  kWholeSubstitution,
};

// Indexed by Kind.
using Screen = void (*)(const Walk&, const Step&);
constexpr Screen kScreens[] = {
    showInitialKeyAddition, showMultiplicativeInverse, showAffineMap,         showShiftRow,
    showMixColumn,          showKeyAddition,           showWholeSubstitution,
};
static_assert(sizeof kScreens / sizeof kScreens[0] ==
              static_cast<int>(Kind::kWholeSubstitution) + 1);

// Each round but the last: enciphering substitutes (inverse, then the
// affine map), shifts, mixes and adds the key; deciphering undoes that in
// the order of FIPS-197's inverse cipher.
constexpr Kind kRound[2][5] = {
    {Kind::kMultiplicativeInverse, Kind::kAffineMap, Kind::kShiftRow, Kind::kMixColumn,
     Kind::kKeyAddition},
    {Kind::kShiftRow, Kind::kAffineMap, Kind::kMultiplicativeInverse, Kind::kKeyAddition,
     Kind::kMixColumn},
};

// The last round has no column mixing, and its substitution is shown whole.
constexpr Kind kFinalRound[2][3] = {
    {Kind::kWholeSubstitution, Kind::kShiftRow, Kind::kKeyAddition},
    {Kind::kShiftRow, Kind::kWholeSubstitution, Kind::kKeyAddition},
};

constexpr std::uint8_t BC = kBlockColumns;

BlockMatrix eachByte(const BlockMatrix& a, std::uint8_t (*f)(std::uint8_t)) {
  BlockMatrix out = a;
  for (auto& row : out) {
    for (auto& byte : row) {
      byte = f(byte);
    }
  }
  return out;
}

std::uint8_t affineMapOfBits(std::uint8_t b) {
  return byteOf(affineMapBits(bitsOf(b)));
}

std::uint8_t inverseAffineMapOfBits(std::uint8_t b) {
  return byteOf(inverseAffineMapBits(bitsOf(b)));
}

// The state after one step.
BlockMatrix apply(Kind kind, Direction direction, const BlockMatrix& a, const BlockMatrix& key) {
  const bool enciphers = direction == Direction::Enciphering;
  BlockMatrix out = a;
  switch (kind) {
    case Kind::kInitialKeyAddition:
    case Kind::kKeyAddition:
      KeyAddition(out, key, BC);
      break;
    case Kind::kMultiplicativeInverse:
      out = eachByte(a, multiplicativeInverse);
      break;
    case Kind::kAffineMap:
      out = eachByte(a, enciphers ? affineMapOfBits : inverseAffineMapOfBits);
      break;
    case Kind::kShiftRow:
      ShiftRow(out, enciphers ? 0 : 1, BC);
      break;
    case Kind::kMixColumn:
      if (enciphers) {
        MixColumn(out, BC);
      } else {
        InvMixColumn(out, BC);
      }
      break;
    case Kind::kWholeSubstitution:
      Substitution(out, enciphers ? S : Si, BC);
      break;
  }
  return out;
}

// The state of the run compared with, carried through the same steps on
// its own round keys; null without one.
struct Other {
  BlockMatrix* state;
  const RoundKeyArray* roundKeys;
};

// Every step a screen sees goes through here.
void walkStep(const Walk& walk, Kind kind, Direction direction, KeySize size, int round,
              BlockMatrix& a, const BlockMatrix& key, Other other, int keyNumber) {
  const BlockMatrix after = apply(kind, direction, a, key);
  Step step{direction, size, round, a, after, key};
  BlockMatrix otherAfter{};
  if (other.state != nullptr) {
    const BlockMatrix& otherKey = (*other.roundKeys)[keyNumber];
    otherAfter = apply(kind, direction, *other.state, otherKey);
    step.otherBefore = other.state;
    step.otherAfter = &otherAfter;
    step.otherKey = &otherKey;
  }
  kScreens[static_cast<int>(kind)](walk, step);
  a = after;
  if (other.state != nullptr) {
    *other.state = otherAfter;
  }
}

}  // namespace

void walkRounds(const Walk& walk, Direction direction, KeySize size, BlockMatrix& a,
                const RoundKeyArray& rk) {
  const int Nr = rounds(size);
  const int d = direction == Direction::Enciphering ? 0 : 1;
  // K[r] in round r enciphering, K[Nr - r] deciphering.
  const auto keyNumber = [&](int round) { return d == 0 ? round : Nr - round; };
  BlockMatrix b{};
  Other other{nullptr, nullptr};
  if (walk.compared != nullptr) {
    b = walk.compared->input;
    other = {&b, &walk.compared->roundKeys};
  }
  const auto step = [&](Kind kind, int round) {
    walkStep(walk, kind, direction, size, round, a, rk[keyNumber(round)], other, keyNumber(round));
  };

  step(Kind::kInitialKeyAddition, 0);
  for (int r = 1; r < Nr; ++r) {
    for (const Kind kind : kRound[d]) {
      step(kind, r);
    }
  }
  for (const Kind kind : kFinalRound[d]) {
    step(kind, Nr);
  }
}
