// Published AES-128 values of FIPS-197, for any test that needs known round
// keys, plaintexts and ciphertexts, and the known answers made of them: the
// one place the cipher and walkthrough tests take them from. They are
// written as the appendices print them, as hexadecimal byte strings in byte
// order.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string_view>

#include "cipher/block.hpp"

namespace fips197 {

using ByteString = std::array<std::uint8_t, 16>;
using RoundKeyStrings = std::array<ByteString, 11>;

// Reads 32 lower-case hexadecimal digits; blanks only separate groups.
constexpr ByteString hex(std::string_view text) {
  ByteString bytes{};
  std::size_t digit = 0;
  for (const char c : text) {
    if (c == ' ') {
      continue;
    }
    const int value = c <= '9' ? c - '0' : c - 'a' + 10;
    bytes[digit / 2] = static_cast<std::uint8_t>(bytes[digit / 2] << 4 | value);
    digit++;
  }
  return bytes;
}

// ---- Appendix A.1 and Appendix B: key 2b7e1516 28aed2a6 abf71588 09cf4f3c ----

// Appendix A.1, the expanded key w[0] ... w[43], four words a round key.
inline constexpr RoundKeyStrings appendixA1RoundKeys = {{
    hex("2b7e1516 28aed2a6 abf71588 09cf4f3c"),  // w[0] ... w[3]
    hex("a0fafe17 88542cb1 23a33939 2a6c7605"),  // w[4] ... w[7]
    hex("f2c295f2 7a96b943 5935807a 7359f67f"),  // w[8] ... w[11]
    hex("3d80477d 4716fe3e 1e237e44 6d7a883b"),  // w[12] ... w[15]
    hex("ef44a541 a8525b7f b671253b db0bad00"),  // w[16] ... w[19]
    hex("d4d1c6f8 7c839d87 caf2b8bc 11f915bc"),  // w[20] ... w[23]
    hex("6d88a37a 110b3efd dbf98641 ca0093fd"),  // w[24] ... w[27]
    hex("4e54f70e 5f5fc9f3 84a64fb2 4ea6dc4f"),  // w[28] ... w[31]
    hex("ead27321 b58dbad2 312bf560 7f8d292f"),  // w[32] ... w[35]
    hex("ac7766f3 19fadc21 28d12941 575c006e"),  // w[36] ... w[39]
    hex("d014f9a8 c9ee2589 e13f0cc8 b6630ca6"),  // w[40] ... w[43]
}};

// Appendix B.
inline constexpr ByteString appendixBPlaintext = hex("3243f6a8 885a308d 313198a2 e0370734");
inline constexpr ByteString appendixBCiphertext = hex("3925841d 02dc09fb dc118597 196a0b32");

// Appendix B, the cipher example: the state of each round as its table
// shows it, start of round, after SubBytes, after ShiftRows, after
// MixColumns (none in round 10, whose entry stays all zero), and the round
// key added at its end.
struct AppendixBRound {
  int round;
  ByteString start;
  ByteString afterSubBytes;
  ByteString afterShiftRows;
  ByteString afterMixColumns;
  ByteString roundKey;
};

inline void PrintTo(const AppendixBRound& round, std::ostream* os) {
  *os << "round " << round.round;
}

inline constexpr AppendixBRound appendixBRounds[] = {
    {1, hex("193de3be a0f4e22b 9ac68d2a e9f84808"), hex("d42711ae e0bf98f1 b8b45de5 1e415230"),
     hex("d4bf5d30 e0b452ae b84111f1 1e2798e5"), hex("046681e5 e0cb199a 48f8d37a 2806264c"),
     hex("a0fafe17 88542cb1 23a33939 2a6c7605")},
    {2, hex("a49c7ff2 689f352b 6b5bea43 026a5049"), hex("49ded289 45db96f1 7f39871a 7702533b"),
     hex("49db873b 45395389 7f02d2f1 77de961a"), hex("584dcaf1 1b4b5aac dbe7caa8 1b6bb0e5"),
     hex("f2c295f2 7a96b943 5935807a 7359f67f")},
    {3, hex("aa8f5f03 61dde3ef 82d24ad2 6832469a"), hex("ac73cf7b efc111df 13b5d6b5 45235ab8"),
     hex("acc1d6b8 efb55a7b 1323cfdf 457311b5"), hex("75ec0993 200b6333 53c0cf7c bb25d0dc"),
     hex("3d80477d 4716fe3e 1e237e44 6d7a883b")},
    {4, hex("486c4eee 671d9d0d 4de3b138 d65f58e7"), hex("52502f28 85a45ed7 e311c807 f6cf6a94"),
     hex("52a4c894 85116a28 e3cf2fd7 f6505e07"), hex("0fd6daa9 603138bf 6fc0106b 5eb31301"),
     hex("ef44a541 a8525b7f b671253b db0bad00")},
    {5, hex("e0927fe8 c86363c0 d9b13550 85b8be01"), hex("e14fd29b e8fbfbba 35c89653 976cae7c"),
     hex("e1fb967c e8c8ae9b 356cd2ba 974ffb53"), hex("25d1a9ad bd11d168 b63a338e 4c4cc0b0"),
     hex("d4d1c6f8 7c839d87 caf2b8bc 11f915bc")},
    {6, hex("f1006f55 c1924cef 7cc88b32 5db5d50c"), hex("a163a8fc 784f29df 10e83d23 4cd503fe"),
     hex("a14f3dfe 78e803fc 10d5a8df 4c632923"), hex("4b868d6d 2c4a8980 339df4e8 37d218d8"),
     hex("6d88a37a 110b3efd dbf98641 ca0093fd")},
    {7, hex("260e2e17 3d41b77d e86472a9 fdd28b25"), hex("f7ab31f0 2783a9ff 9b4340d3 54b53d3f"),
     hex("f783403f 27433df0 9bb531ff 54aba9d3"), hex("1415b5bf 461615ec 274656d7 342ad843"),
     hex("4e54f70e 5f5fc9f3 84a64fb2 4ea6dc4f")},
    {8, hex("5a4142b1 1949dc1f a3e01965 7a8c040c"), hex("be832cc8 d43b86c0 0ae1d44d da64f2fe"),
     hex("be3bd4fe d4e1f2c8 0a642cc0 da83864d"), hex("00512fd1 b1c889ff 54766dcd fa1b99ea"),
     hex("ead27321 b58dbad2 312bf560 7f8d292f")},
    {9, hex("ea835cf0 0445332d 655d98ad 8596b0c5"), hex("87ec4a8c f26ec3d8 4d4c4695 9790e7a6"),
     hex("876e46a6 f24ce78c 4d904ad8 97ecc395"), hex("473794ed 40d4e4a5 a3703aa6 4c9f42bc"),
     hex("ac7766f3 19fadc21 28d12941 575c006e")},
    {10,
     hex("eb40f21e 592e3884 8ba113e7 1bc342d2"),
     hex("e9098972 cb31075f 3d327d94 af2e2cb5"),
     hex("e9317db5 cb322c72 3d2e895f af090794"),
     {},
     hex("d014f9a8 c9ee2589 e13f0cc8 b6630ca6")},
};

// ---- Appendix C.1: key 00 01 ... 0f --------------------------------------------

// Appendix C.1, round[0].ik_sch and round[1] ... round[10].k_sch.
inline constexpr RoundKeyStrings appendixC1RoundKeys = {{
    hex("000102030405060708090a0b0c0d0e0f"),  // round[0]
    hex("d6aa74fdd2af72fadaa678f1d6ab76fe"),  // round[1]
    hex("b692cf0b643dbdf1be9bc5006830b3fe"),  // round[2]
    hex("b6ff744ed2c2c9bf6c590cbf0469bf41"),  // round[3]
    hex("47f7f7bc95353e03f96c32bcfd058dfd"),  // round[4]
    hex("3caaa3e8a99f9deb50f3af57adf622aa"),  // round[5]
    hex("5e390f7df7a69296a7553dc10aa31f6b"),  // round[6]
    hex("14f9701ae35fe28c440adf4d4ea9c026"),  // round[7]
    hex("47438735a41c65b9e016baf4aebf7ad2"),  // round[8]
    hex("549932d1f08557681093ed9cbe2c974e"),  // round[9]
    hex("13111d7fe3944a17f307a78b4d2b30c5"),  // round[10]
}};

// Appendix C.1.
inline constexpr ByteString appendixC1Plaintext = hex("00112233445566778899aabbccddeeff");
inline constexpr ByteString appendixC1Ciphertext = hex("69c4e0d86a7b0430d8cdb78070b4c55a");

// ---- Known answers ------------------------------------------------------------

// A plaintext, the round keys it is enciphered with, and its ciphertext.
struct KnownAnswer {
  const char* name;
  const RoundKeyStrings& roundKeys;
  ByteString plaintext;
  ByteString ciphertext;
};

// Names the case in test listings instead of dumping its bytes.
inline void PrintTo(const KnownAnswer& answer, std::ostream* os) {
  *os << answer.name;
}

// The tutorial's own example: key and plaintext 00 01 ... 0f. The key is the
// one of Appendix C.1; the ciphertext is the first entry of the Rijndael ECB
// known-answer values published with the algorithm.
inline constexpr KnownAnswer kTutorialExample = {"TutorialExample", appendixC1RoundKeys,
                                                 hex("00010203 04050607 08090a0b 0c0d0e0f"),
                                                 hex("0a940bb5 416ef045 f1c39458 c653ea5a")};

inline constexpr KnownAnswer kKnownAnswers[] = {
    kTutorialExample,
    // FIPS-197, Appendix C.1.
    {"Fips197AppendixC1", appendixC1RoundKeys, appendixC1Plaintext, appendixC1Ciphertext},
    // FIPS-197, Appendix B, with the round keys of Appendix A.1.
    {"Fips197AppendixB", appendixA1RoundKeys, appendixBPlaintext, appendixBCiphertext},
};

// ---- Placing byte strings in the cipher's matrices -----------------------------

// Byte n goes to row n % 4, column n / 4.
constexpr BlockMatrix toMatrix(const ByteString& bytes) {
  BlockMatrix m{};
  for (int n = 0; n < 16; n++) {
    m[n % 4][n / 4] = bytes[n];
  }
  return m;
}

constexpr RoundKeyArray toRoundKeys(const RoundKeyStrings& keys) {
  RoundKeyArray rk{};
  for (int r = 0; r < 11; r++) {
    rk[r] = toMatrix(keys[r]);
  }
  return rk;
}

}  // namespace fips197
