#include "walkthrough/decrypt.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include <gtest/gtest.h>

#include "console/console.hpp"
#include "console/device_unix.hpp"
#include "tests/cipher/blocks.hpp"
#include "tests/cipher/fips197.hpp"

namespace {

using fips197::KnownAnswer;

// Every pause returns at once on input at its end, and nothing is shown.
void attachQuietConsole() {
  static const int devNull = open("/dev/null", O_RDWR);
  console::attach(console::device::openDescriptors(devNull, devNull, -1));
}

class RijndaelInverseCipher : public ::testing::TestWithParam<KnownAnswer> {};

// The walk's steps, shown with and without the added rows, take the
// published ciphertext back to its plaintext.
TEST_P(RijndaelInverseCipher, DeciphersInPlace) {
  attachQuietConsole();
  const KnownAnswer& v = GetParam();
  for (const bool detail : {false, true}) {
    BlockMatrix a = fips197::toMatrix(v.ciphertext);
    EXPECT_EQ(rijndaelInverseCipher(a, v.keyBits, 128, v.roundKeys, Walk{nullptr, detail}), 0);
    EXPECT_EQ(blocks::show(a), blocks::show(fips197::toMatrix(v.plaintext)))
        << (detail ? "with" : "without") << " the added rows";
  }
}

INSTANTIATE_TEST_SUITE_P(KnownAnswers, RijndaelInverseCipher,
                         ::testing::ValuesIn(fips197::kKnownAnswers),
                         [](const auto& info) { return std::string(info.param.name); });

// Each screen takes exactly one character, whatever it is: as many screens
// as the encryption's, 1 + 5 (Nr - 1) + 3.
TEST(RijndaelInverseCipherInput, ReadsOneCharacterPerScreen) {
  struct Count {
    const KnownAnswer& answer;
    int screens;
  };
  const Count counts[] = {{fips197::kKnownAnswers[1], 49},
                          {fips197::kKnownAnswers[3], 59},
                          {fips197::kKnownAnswers[4], 69}};
  for (const Count& count : counts) {
    std::FILE* input = std::tmpfile();
    std::fputs(std::string(100, '\n').c_str(), input);
    std::fflush(input);
    std::rewind(input);
    const int devNull = open("/dev/null", O_WRONLY);
    console::attach(console::device::openDescriptors(fileno(input), devNull, -1));

    BlockMatrix a = fips197::toMatrix(count.answer.ciphertext);
    rijndaelInverseCipher(a, count.answer.keyBits, 128, count.answer.roundKeys);
    int left = 0;
    while (console::readCharacter() != -1) {
      ++left;
    }
    EXPECT_EQ(left, 100 - count.screens) << count.answer.name;
    attachQuietConsole();  // before the descriptors it used are closed
    close(devNull);
    std::fclose(input);
  }
}

}  // namespace
