#include "walkthrough/encrypt.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <ostream>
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
  rijndaelEncrypt(a, keyBits, blockBits, v.roundKeys);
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
  EXPECT_EQ(rijndaelEncrypt(a, v.keyBits, 128, v.roundKeys), 0);
  EXPECT_EQ(blocks::show(a), blocks::show(fips197::toMatrix(v.ciphertext)));
}

// 192 and 256 select those key sizes and any other key length means a
// 128-bit key; the block length is never read. So each of these lengths
// gives the known answer's ciphertext and every byte of its screens.
struct Lengths {
  int keyBits;
  int blockBits;
};

const Lengths kLengthsFor128[] = {{0, 0}, {-1, 7}, {160, 128}, {512, 256}, {193, 192}};
const Lengths kLengthsFor192[] = {{192, 0}, {192, 256}, {192, -1}};
const Lengths kLengthsFor256[] = {{256, 0}, {256, 192}, {256, 256}};

TEST_P(RijndaelEncrypt, KeyLengthSelectsTheRoundsAndBlockLengthIsNotRead) {
  const KnownAnswer& v = GetParam();
  const std::string screens = recordedRun(v, v.keyBits, 128);
  const auto check = [&](const auto& lengths) {
    for (const Lengths& length : lengths) {
      BlockMatrix a = fips197::toMatrix(v.plaintext);
      EXPECT_EQ(rijndaelEncrypt(a, length.keyBits, length.blockBits, v.roundKeys), 0);
      EXPECT_EQ(blocks::show(a), blocks::show(fips197::toMatrix(v.ciphertext)))
          << length.keyBits << ", " << length.blockBits;
      EXPECT_TRUE(recordedRun(v, length.keyBits, length.blockBits) == screens)
          << length.keyBits << ", " << length.blockBits;
    }
  };
  if (v.keyBits == 192) {
    check(kLengthsFor192);
  } else if (v.keyBits == 256) {
    check(kLengthsFor256);
  } else {
    check(kLengthsFor128);
  }
}

INSTANTIATE_TEST_SUITE_P(KnownAnswers, RijndaelEncrypt, ::testing::ValuesIn(fips197::kKnownAnswers),
                         [](const auto& info) { return std::string(info.param.name); });

// Each screen takes exactly one character, whatever it is: 1 + 5 (Nr - 1)
// + 3 screens for Nr = 10, 12 and 14.
struct ScreenCount {
  int keyBits;
  int screens;
};

void PrintTo(const ScreenCount& count, std::ostream* os) {
  *os << "AES-" << count.keyBits << ", " << count.screens << " screens";
}

class RijndaelEncryptInput : public ::testing::TestWithParam<ScreenCount> {};

TEST_P(RijndaelEncryptInput, ReadsOneCharacterPerScreen) {
  const ScreenCount& count = GetParam();
  const fips197::KnownAnswer& v = fips197::kKnownAnswers[count.keyBits == 128   ? 0
                                                         : count.keyBits == 192 ? 3
                                                                                : 4];
  ASSERT_EQ(v.keyBits, count.keyBits);
  const std::string typed = "ab\n" + std::string(97, '\n');
  std::FILE* input = std::tmpfile();
  std::fputs(typed.c_str(), input);
  std::fflush(input);
  std::rewind(input);
  const int devNull = open("/dev/null", O_WRONLY);
  console::attach(console::device::openDescriptors(fileno(input), devNull, -1));

  BlockMatrix a = fips197::toMatrix(v.plaintext);
  rijndaelEncrypt(a, v.keyBits, 128, v.roundKeys);
  int left = 0;
  while (console::readCharacter() != -1) {
    ++left;
  }
  EXPECT_EQ(left, 100 - count.screens);
  attachQuietConsole();  // before the descriptors it used are closed
  close(devNull);
  std::fclose(input);
}

INSTANTIATE_TEST_SUITE_P(KeySizes, RijndaelEncryptInput,
                         ::testing::Values(ScreenCount{128, 49}, ScreenCount{192, 59},
                                           ScreenCount{256, 69}),
                         [](const auto& info) {
                           return "Aes" + std::to_string(info.param.keyBits);
                         });

}  // namespace
