#include "walkthrough/encrypt.hpp"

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

// One call's whole output, text and control sequences in their order.
std::string recordedRun(const KnownAnswer& v, int keyBits, int blockBits) {
  static const int devNull = open("/dev/null", O_RDONLY);
  std::FILE* record = std::tmpfile();
  console::attach(console::device::openDescriptors(devNull, fileno(record), fileno(record)));
  BlockMatrix a = fips197::toMatrix(v.plaintext);
  rijndaelEncrypt(a, keyBits, blockBits, fips197::toRoundKeys(v.roundKeys));
  console::flush();
  attachQuietConsole();  // before the record is closed
  std::string bytes;
  std::rewind(record);
  for (int c; (c = std::fgetc(record)) != EOF;) {
    bytes += static_cast<char>(c);
  }
  std::fclose(record);
  return bytes;
}

class RijndaelEncrypt : public ::testing::TestWithParam<KnownAnswer> {};

TEST_P(RijndaelEncrypt, EnciphersInPlace) {
  attachQuietConsole();
  const KnownAnswer& v = GetParam();
  BlockMatrix a = fips197::toMatrix(v.plaintext);
  EXPECT_EQ(rijndaelEncrypt(a, 128, 128, fips197::toRoundKeys(v.roundKeys)), 0);
  EXPECT_EQ(blocks::show(a), blocks::show(fips197::toMatrix(v.ciphertext)));
}

// Only 128-bit keys and blocks exist, so the stated lengths change neither
// the result nor a single byte of the screens.
TEST_P(RijndaelEncrypt, IgnoresStatedLengths) {
  const KnownAnswer& v = GetParam();
  const std::string screens = recordedRun(v, 128, 128);
  const int lengths[][2] = {{192, 128}, {128, 256}, {256, 256}, {0, 0}, {-1, 7}};
  for (const auto& length : lengths) {
    BlockMatrix a = fips197::toMatrix(v.plaintext);
    EXPECT_EQ(rijndaelEncrypt(a, length[0], length[1], fips197::toRoundKeys(v.roundKeys)), 0);
    EXPECT_EQ(blocks::show(a), blocks::show(fips197::toMatrix(v.ciphertext)))
        << length[0] << ", " << length[1];
    EXPECT_TRUE(recordedRun(v, length[0], length[1]) == screens) << length[0] << ", " << length[1];
  }
}

INSTANTIATE_TEST_SUITE_P(KnownAnswers, RijndaelEncrypt, ::testing::ValuesIn(fips197::kKnownAnswers),
                         [](const auto& info) { return std::string(info.param.name); });

// Each of the 49 screens takes exactly one character, whatever it is.
TEST(RijndaelEncryptInput, ReadsOneCharacterPerScreen) {
  const std::string typed = "ab\n" + std::string(97, '\n');
  std::FILE* input = std::tmpfile();
  std::fputs(typed.c_str(), input);
  std::fflush(input);
  std::rewind(input);
  const int devNull = open("/dev/null", O_WRONLY);
  console::attach(console::device::openDescriptors(fileno(input), devNull, -1));

  BlockMatrix a = fips197::toMatrix(fips197::kTutorialExample.plaintext);
  rijndaelEncrypt(a, 128, 128, fips197::toRoundKeys(fips197::kTutorialExample.roundKeys));
  int left = 0;
  while (console::readCharacter() != -1) {
    ++left;
  }
  EXPECT_EQ(left, 100 - 49);
  attachQuietConsole();  // before the descriptors it used are closed
  close(devNull);
  std::fclose(input);
}

}  // namespace
