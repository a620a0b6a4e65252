/*
 * Runs the cipher twice without a screen, first on the compared block and key, then on the
 * example's own, and keeps a trace of each so that their states can be paired by round and name.
 * Where no compared value was given, the run's own stands in.
 */
#include "walkthrough/compare.hpp"

#include "cipher/decrypt.hpp"
#include "cipher/encrypt.hpp"

namespace {

// The run's states in its own direction, from block with key's expansion.
void run(const Example& example, KeySize size, const KeyExpansion& expansion,
         const BlockMatrix& block, Trace& trace, BlockMatrix& output) {
  const RoundKeyArray roundKeys = roundKeysOf(expansion);
  // The cipher works in place, so it gets a copy and block stays as it was.
  output = block;
  if (example.deciphers) {
    decipher(output, size, roundKeys, &trace);
  } else {
    encipher(output, size, roundKeys, &trace);
  }
}

KeyMatrix keyOf(const std::array<std::uint8_t, kMaxKeyBytes>& bytes, int count) {
  KeyMatrix m{};
  for (int n = 0; n < count; ++n) {
    // Column by column: byte 6 goes to row 2, column 1.
    m[n % 4][n / 4] = bytes[static_cast<std::size_t>(n)];
  }
  return m;
}

}  // namespace

Comparison compareRun(const Example& example) {
  const KeySize size = keySizeForBits(8 * example.keyBytes);
  const BlockMatrix own = example.deciphers ? example.ciphertext : example.plaintext;
  Comparison c{};
  c.keyDiffers = example.compareKeyGiven;
  c.blockDiffers = example.compareGiven;
  c.key = keyOf(c.keyDiffers ? example.compareKey : example.key, example.keyBytes);
  c.input = c.blockDiffers ? example.compare : own;
  c.expansion = expandKey(size, c.key);
  c.roundKeys = roundKeysOf(c.expansion);
  run(example, size, c.expansion, c.input, c.trace, c.output);
  BlockMatrix ownOutput{};
  run(example, size, expandKey(size, keyMatrix(example)), own, c.ownTrace, ownOutput);
  return c;
}
