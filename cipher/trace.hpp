// A record of every state a run of the cipher passes through, round by
// round, each named as FIPS-197's Appendix C names it, so that its tables
// can be printed for any key and block.
#pragma once

#include <array>

#include "cipher/block.hpp"

// The names in the order the cipher, the inverse cipher and the equivalent
// inverse cipher first meet them.
enum class StateName {
  Input,
  Start,
  SBox,
  SRow,
  MCol,
  KSch,
  Output,
  IInput,
  IStart,
  ISRow,
  ISBox,
  IKSch,
  IKAdd,
  IMCol,
  IOutput,
};

// Indexed by StateName: the appendix's own spelling.
constexpr const char* kStateNames[] = {
    "input",  "start",  "s_box",  "s_row",  "m_col",  "k_sch",  "output",  "iinput",
    "istart", "is_row", "is_box", "ik_sch", "ik_add", "im_col", "ioutput",
};

constexpr const char* nameOf(StateName name) {
  return kStateNames[static_cast<int>(name)];
}

struct NamedState {
  StateName name;
  BlockMatrix state;
};

// Round 0 holds the input and the first round key; every other round at
// most five states: the last round of the cipher ends in its output, that of
// an inverse cipher in its output in place of the key addition's result.
struct TraceRound {
  std::array<NamedState, 5> states;
  int count;
};

// round[0] ... round[rounds]; the ones past a shorter key's rounds stay empty.
struct Trace {
  int rounds;
  std::array<TraceRound, 15> round;
};

// The cipher procedures take a null trace when nothing is to be recorded.
inline void beginTrace(Trace* trace, int rounds) {
  if (trace != nullptr) {
    *trace = Trace{};
    trace->rounds = rounds;
  }
}

inline void record(Trace* trace, int round, StateName name, const BlockMatrix& state) {
  if (trace != nullptr) {
    TraceRound& r = trace->round[round];
    r.states[r.count++] = {name, state};
  }
}

// The state a round recorded under a name, or null when it has none.
inline const BlockMatrix* find(const Trace& trace, int round, StateName name) {
  const TraceRound& r = trace.round[round];
  for (int n = 0; n < r.count; n++) {
    if (r.states[n].name == name) {
      return &r.states[n].state;
    }
  }
  return nullptr;
}
