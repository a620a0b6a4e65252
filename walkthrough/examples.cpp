#include "walkthrough/examples.hpp"

#include <algorithm>

namespace {

// What FIPS-197 offers beside the screens of its examples.
constexpr const char* kStandardPrintsEveryRound =
    "  prints every round of it, the state after each step and the round key:\n";
constexpr const char* kFollowIt = "  follow it beside these screens.\n\n";

// Appendix C prints the inverse cipher round by round too.
constexpr const char* kStandardPrintsEveryInverseRound =
    "  The standard prints every round of its inverse cipher, state by state:\n";

// A byte string from a matrix, column by column.
std::array<std::uint8_t, 16> inByteOrder(const BlockMatrix& m) {
  std::array<std::uint8_t, 16> bytes;
  for (int n = 0; n < 16; ++n) {
    bytes[static_cast<std::size_t>(n)] = m[n % 4][n / 4];
  }
  return bytes;
}

}  // namespace

// Keys, plaintexts and ciphertexts as FIPS-197 prints them, Appendices B,
// C.1, C.2 and C.3; the tutorial's own is the first of the Rijndael
// known-answer values, whose page is named on its rows.
const NamedExample kNamedExamples[5] = {
    {"The tutorial's own",
     16,
     {0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0a, 0x0b, 0x0c, 0x0d, 0x0e,
      0x0f},
     {0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0a, 0x0b, 0x0c, 0x0d, 0x0e,
      0x0f},
     {0x0a, 0x94, 0x0b, 0xb5, 0x41, 0x6e, 0xf0, 0x45, 0xf1, 0xc3, 0x94, 0x58, 0xc6, 0x53, 0xea,
      0x5a},
     {"  This is the first test vector, in the file ecb_iv.txt,\n",
      "  included in  rijndael-vals.zip,  available from:\n",
      "   http://csrc.nist.gov/CryptoToolkit/aes/rijndael/ \n\n"},
     {"  This is the first test vector, in the file ecb_iv.txt,\n",
      "  included in  rijndael-vals.zip,  available from:\n",
      "   http://csrc.nist.gov/CryptoToolkit/aes/rijndael/ \n\n"}},
    {"FIPS-197, Appendix B",
     16,
     {0x2b, 0x7e, 0x15, 0x16, 0x28, 0xae, 0xd2, 0xa6, 0xab, 0xf7, 0x15, 0x88, 0x09, 0xcf, 0x4f,
      0x3c},
     {0x32, 0x43, 0xf6, 0xa8, 0x88, 0x5a, 0x30, 0x8d, 0x31, 0x31, 0x98, 0xa2, 0xe0, 0x37, 0x07,
      0x34},
     {0x39, 0x25, 0x84, 0x1d, 0x02, 0xdc, 0x09, 0xfb, 0xdc, 0x11, 0x85, 0x97, 0x19, 0x6a, 0x0b,
      0x32},
     {"  This is the cipher example of FIPS-197, Appendix B. The standard\n",
      kStandardPrintsEveryRound, kFollowIt},
     {"  This is the cipher example of FIPS-197, Appendix B, deciphered. The\n",
      "  standard prints its cipher only: follow its table from the bottom up,\n",
      "  where the states of these screens come in the reverse order.\n\n"}},
    {"FIPS-197, Appendix C.1 (AES-128)",
     16,
     {0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0a, 0x0b, 0x0c, 0x0d, 0x0e,
      0x0f},
     {0x00, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88, 0x99, 0xaa, 0xbb, 0xcc, 0xdd, 0xee,
      0xff},
     {0x69, 0xc4, 0xe0, 0xd8, 0x6a, 0x7b, 0x04, 0x30, 0xd8, 0xcd, 0xb7, 0x80, 0x70, 0xb4, 0xc5,
      0x5a},
     {"  This is the example of FIPS-197, Appendix C.1 (AES-128). The standard\n",
      kStandardPrintsEveryRound, kFollowIt},
     {"  This is the example of FIPS-197, Appendix C.1 (AES-128), deciphered.\n",
      kStandardPrintsEveryInverseRound, kFollowIt}},
    {"FIPS-197, Appendix C.2 (AES-192)",
     24,
     {0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0a, 0x0b,
      0x0c, 0x0d, 0x0e, 0x0f, 0x10, 0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17},
     {0x00, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88, 0x99, 0xaa, 0xbb, 0xcc, 0xdd, 0xee,
      0xff},
     {0xdd, 0xa9, 0x7c, 0xa4, 0x86, 0x4c, 0xdf, 0xe0, 0x6e, 0xaf, 0x70, 0xa0, 0xec, 0x0d, 0x71,
      0x91},
     {"  This is the example of FIPS-197, Appendix C.2 (AES-192). The standard\n",
      kStandardPrintsEveryRound, kFollowIt},
     {"  This is the example of FIPS-197, Appendix C.2 (AES-192), deciphered.\n",
      kStandardPrintsEveryInverseRound, kFollowIt}},
    {"FIPS-197, Appendix C.3 (AES-256)",
     32,
     {0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0a,
      0x0b, 0x0c, 0x0d, 0x0e, 0x0f, 0x10, 0x11, 0x12, 0x13, 0x14, 0x15,
      0x16, 0x17, 0x18, 0x19, 0x1a, 0x1b, 0x1c, 0x1d, 0x1e, 0x1f},
     {0x00, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88, 0x99, 0xaa, 0xbb, 0xcc, 0xdd, 0xee,
      0xff},
     {0x8e, 0xa2, 0xb7, 0xca, 0x51, 0x67, 0x45, 0xbf, 0xea, 0xfc, 0x49, 0x90, 0x4b, 0x49, 0x60,
      0x89},
     {"  This is the example of FIPS-197, Appendix C.3 (AES-256). The standard\n",
      kStandardPrintsEveryRound, kFollowIt},
     {"  This is the example of FIPS-197, Appendix C.3 (AES-256), deciphered.\n",
      kStandardPrintsEveryInverseRound, kFollowIt}},
};

const NamedExample* namedExample(const Example& example) {
  const std::array<std::uint8_t, 16> block =
      inByteOrder(example.deciphers ? example.ciphertext : example.plaintext);
  // A key is only the first keyBytes bytes: a longer key that starts with
  // a shorter published one is another key.
  for (const NamedExample& named : kNamedExamples) {
    if (named.keyBytes == example.keyBytes &&
        std::equal(named.key.begin(), named.key.begin() + named.keyBytes, example.key.begin()) &&
        (example.deciphers ? named.ciphertext : named.plaintext) == block) {
      return &named;
    }
  }
  return nullptr;
}

bool isTutorialsCiphertext(const Example& example) {
  return inByteOrder(example.ciphertext) == kNamedExamples[0].ciphertext;
}
