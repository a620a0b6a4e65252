// The three key sizes of AES and the numbers each one fixes (FIPS-197,
// Figure 4). The block is always 4 columns of 4 bytes.
#pragma once

enum class KeySize { Aes128, Aes192, Aes256 };

// Nb: the columns of a block, for every key size.
constexpr int kBlockColumns = 4;

// Nk: the key's 32-bit words, 4, 6 or 8.
constexpr int keyWords(KeySize size) {
  return size == KeySize::Aes128 ? 4 : size == KeySize::Aes192 ? 6 : 8;
}

// Nr: 10, 12 or 14 rounds.
constexpr int rounds(KeySize size) {
  return keyWords(size) + 6;
}

constexpr int keyBitsOf(KeySize size) {
  return 32 * keyWords(size);
}

// The size the procedures that take a length in bits have always read from
// it: 192 and 256 select those sizes, every other value the 128-bit key.
constexpr KeySize keySizeForBits(int keyBits) {
  return keyBits == 192 ? KeySize::Aes192 : keyBits == 256 ? KeySize::Aes256 : KeySize::Aes128;
}
