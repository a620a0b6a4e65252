// Helpers for the cipher tests: random blocks from a fixed seed, blocks
// shown as hexadecimal text so that a failure prints readable bytes, and
// the published keys.
#pragma once

#include <cstdint>
#include <cstdio>
#include <random>
#include <string>

#include "cipher/block.hpp"
#include "fips197.hpp"

namespace blocks {

// Every property test draws from this seed, so a failure can be replayed.
inline constexpr std::uint32_t kSeed = 20011126;

inline BlockMatrix randomMatrix(std::mt19937& rng) {
  BlockMatrix m{};
  for (auto& row : m) {
    for (auto& byte : row) {
      byte = static_cast<std::uint8_t>(rng());
    }
  }
  return m;
}

inline RoundKeyArray randomRoundKeys(std::mt19937& rng) {
  RoundKeyArray rk{};
  for (auto& key : rk) {
    key = randomMatrix(rng);
  }
  return rk;
}

// The sixteen bytes in byte order (column by column), as "00 01 ... 0f".
inline std::string show(const BlockMatrix& m) {
  std::string text;
  for (int n = 0; n < 16; n++) {
    char byte[4];
    std::snprintf(byte, sizeof byte, n < 15 ? "%02x " : "%02x", m[n % 4][n / 4]);
    text += byte;
  }
  return text;
}

inline std::string show(const fips197::ByteString& bytes) {
  return show(fips197::toMatrix(bytes));
}

// The key whose expansion an appendix prints four words a round key: its
// first Nk words, laid out a word to a column.
inline KeyMatrix keyOf(const fips197::ByteString* roundKeys, int Nk) {
  KeyMatrix key{};
  for (int n = 0; n < 4 * Nk; n++) {
    key[n % 4][n / 4] = roundKeys[n / 16][n % 16];
  }
  return key;
}

}  // namespace blocks
