// The command line: the example a run teaches, or a request for the help,
// the version, or a usage error.
//
//   aes-tutorial [--key HEX] [--plaintext HEX | --ciphertext HEX] [--detail] [--print]
//                [--practice | [--compare HEX] [--compare-key HEX]]
//   aes-tutorial --table [--key HEX] [--plaintext HEX | --ciphertext HEX]
//   aes-tutorial --help
//   aes-tutorial --version
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "cipher/block.hpp"

// Room for the longest key Rijndael has: 256 bits.
constexpr int kMaxKeyBytes = 32;

// What the run teaches: a key and a plaintext block to encipher, or a
// ciphertext block to decipher.
struct Example {
  std::array<std::uint8_t, kMaxKeyBytes> key;  // the first keyBytes bytes, in order
  int keyBytes;                                // 16, 24 or 32: AES-128, AES-192 or AES-256
  BlockMatrix plaintext;                       // column by column
  // The published example: enciphering, key and plaintext both the bytes
  // 00 01 ... 0F; deciphering, that key and the ciphertext it gives.
  bool published;
  bool keyGiven;           // --key was on the command line
  bool plaintextGiven;     // --plaintext was on the command line
  bool deciphers;          // --ciphertext given: the run walks the inverse cipher
  BlockMatrix ciphertext;  // column by column; read only when deciphers
  bool detail;             // --detail: more working shown on the screens
  bool practice;           // --practice: the learner works each step out first
  // --compare: a second block, of the run's own direction (a plaintext
  // enciphering, a ciphertext deciphering), column by column.
  bool compareGiven;
  BlockMatrix compare;
  // --compare-key: a second key of the same size as key, its keyBytes bytes
  // in order.
  bool compareKeyGiven;
  std::array<std::uint8_t, kMaxKeyBytes> compareKey;
  bool table;  // --table: FIPS-197's tables printed, no screen shown
  bool print;  // --print: every screen written out as text, nothing read
};

// A second run is compared with the first on every screen.
inline bool compares(const Example& example) {
  return example.compareGiven || example.compareKeyGiven;
}

enum class Request { kRun, kHelp, kVersion, kUsageError };

// A message buffer that holds every usage error in full.
constexpr std::size_t kMessageSize = 256;

// Reads argv[1] ... argv[argc - 1] left to right into example, which starts
// as the published example (key and plaintext 00 01 ... 0F, enciphering):
// what is not given stays that, and --ciphertext turns it to deciphering. --help and --version are
// answered where they are reached. At the first fault it returns kUsageError and message holds what
// is wrong, without the program's name: "--key: 31 hex digits; ...".
// argc 0 or a null argv mean no options at all.
Request readArguments(int argc, const char* const* argv, Example& example, char* message,
                      std::size_t size);

// The key's bytes laid out column by column, as the key schedule takes
// them: 4, 6 or 8 columns.
KeyMatrix keyMatrix(const Example& example);

// Answers a request other than kRun on standard output or standard error,
// and returns the exit status: 0 for the help and the version, 2 for a usage
// error (message as readArguments wrote it), 1 when the help or version
// could not be written.
int answerRequest(Request request, const char* message);
