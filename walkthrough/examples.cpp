/*
 * Holds the texts that introduce each published example and recognises an example by its bytes
 * alone. A run is matched on its key and on the block it starts from, both laid out as plain byte
 * strings first, so it makes no difference whether the values were typed or were defaults. The
 * introduction prints the rows of a match, and words of its own where there is none.
 */
#include "walkthrough/examples.hpp"

#include <algorithm>

namespace {

// What FIPS-197 offers beside the screens of its examples.
constexpr const char* kStandardPrintsEveryRound =
    "  prints every round of it, the state after each step and the round key:\n";
// Ends in two line feeds: the second gives the blank row that must follow the last of the three
// rows.
constexpr const char* kFollowIt = "  follow it beside these screens.\n\n";

// Appendix C prints the inverse cipher round by round too.
constexpr const char* kStandardPrintsEveryInverseRound =
    "  The standard prints every round of its inverse cipher, state by state:\n";

// A byte string from a matrix, column by column.
std::array<std::uint8_t, 16> inByteOrder(const BlockMatrix& m) {
  // Left unset here, since the loop writes all sixteen: byte 7, for one, comes from row 3, column
  // 1.
  std::array<std::uint8_t, 16> bytes;
  for (int n = 0; n < 16; ++n) {
    bytes[static_cast<std::size_t>(n)] = m[n % 4][n / 4];
  }
  return bytes;
}

}  // namespace

// The rows of each published example, in the plan's order.
const NamedExample kNamedExamples[plan::kPublishedExamples.size()] = {
    {plan::kPublishedExamples[0],
     {"  This is the first test vector, in the file ecb_iv.txt,\n",
      "  included in  rijndael-vals.zip,  available from:\n",
      "   http://csrc.nist.gov/CryptoToolkit/aes/rijndael/ \n\n"},
     {"  This is the first test vector, in the file ecb_iv.txt,\n",
      "  included in  rijndael-vals.zip,  available from:\n",
      "   http://csrc.nist.gov/CryptoToolkit/aes/rijndael/ \n\n"}},
    {plan::kPublishedExamples[1],
     {"  This is the cipher example of FIPS-197, Appendix B. The standard\n",
      kStandardPrintsEveryRound, kFollowIt},
     {"  This is the cipher example of FIPS-197, Appendix B, deciphered. The\n",
      "  standard prints its cipher only: follow its table from the bottom up,\n",
      "  where the states of these screens come in the reverse order.\n\n"}},
    {plan::kPublishedExamples[2],
     {"  This is the example of FIPS-197, Appendix C.1 (AES-128). The standard\n",
      kStandardPrintsEveryRound, kFollowIt},
     {"  This is the example of FIPS-197, Appendix C.1 (AES-128), deciphered.\n",
      kStandardPrintsEveryInverseRound, kFollowIt}},
    {plan::kPublishedExamples[3],
     {"  This is the example of FIPS-197, Appendix C.2 (AES-192). The standard\n",
      kStandardPrintsEveryRound, kFollowIt},
     {"  This is the example of FIPS-197, Appendix C.2 (AES-192), deciphered.\n",
      kStandardPrintsEveryInverseRound, kFollowIt}},
    {plan::kPublishedExamples[4],
     {"  This is the example of FIPS-197, Appendix C.3 (AES-256). The standard\n",
      kStandardPrintsEveryRound, kFollowIt},
     {"  This is the example of FIPS-197, Appendix C.3 (AES-256), deciphered.\n",
      kStandardPrintsEveryInverseRound, kFollowIt}},
};

const NamedExample* namedExample(const Example& example) {
  // Only the block the run starts from counts; the one it will produce is not looked at.
  const std::array<std::uint8_t, 16> block =
      inByteOrder(example.deciphers ? example.ciphertext : example.plaintext);
  // A key is only the first keyBytes bytes: a longer key that starts with
  // a shorter published one is another key.
  for (const NamedExample& named : kNamedExamples) {
    const plan::PublishedExample& published = named.published;
    const int keyBytes = plan::keyBytes(published);
    // The lengths are compared first, then just that many key bytes, so what the arrays hold past
    // the key has no say.
    if (keyBytes == example.keyBytes &&
        std::equal(published.key.begin(), published.key.begin() + keyBytes, example.key.begin()) &&
        (example.deciphers ? published.ciphertext : published.plaintext) == block) {
      // Points into the static table, so the caller has nothing to free.
      return &named;
    }
  }
  // No match: printSource then tells from the given values whose key and block these are.
  return nullptr;
}

// The key is not compared, so this holds under another key too. printSource relies on it when
// deciphering, where the tutorial's ciphertext counts as its own even if the learner typed it.
bool isTutorialsCiphertext(const Example& example) {
  return inByteOrder(example.ciphertext) == plan::kTutorialsOwn.ciphertext;
}
