// The quiet encryption against FIPS-197's published ciphertexts, with the
// published round keys.
#include "cipher/encrypt.hpp"

#include <gtest/gtest.h>

#include <string>

#include "blocks.hpp"
#include "cipher/decrypt.hpp"
#include "fips197.hpp"

namespace {

class QuietEncryption : public testing::TestWithParam<fips197::KnownAnswer> {};

TEST_P(QuietEncryption, GivesThePublishedCiphertext) {
  const fips197::KnownAnswer& v = GetParam();
  BlockMatrix a = fips197::toMatrix(v.plaintext);
  EXPECT_EQ(rijndaelQuietEncrypt(a, v.keyBits, 128, v.roundKeys), 0);
  EXPECT_EQ(blocks::show(a), blocks::show(fips197::toMatrix(v.ciphertext)));
}

// What the results of a deciphering run rely on: the cipher text comes back.
TEST_P(QuietEncryption, EnciphersTheDecryptionBack) {
  const fips197::KnownAnswer& v = GetParam();
  BlockMatrix a = fips197::toMatrix(v.ciphertext);
  rijndaelDecrypt(a, v.keyBits, 128, v.roundKeys);
  rijndaelQuietEncrypt(a, v.keyBits, 128, v.roundKeys);
  EXPECT_EQ(blocks::show(a), blocks::show(fips197::toMatrix(v.ciphertext)));
}

INSTANTIATE_TEST_SUITE_P(Published, QuietEncryption, testing::ValuesIn(fips197::kKnownAnswers),
                         [](const testing::TestParamInfo<fips197::KnownAnswer>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
