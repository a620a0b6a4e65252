#include "walkthrough/keysched.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>

#include "console/console.hpp"
#include "console/device_unix.hpp"
#include "tests/cipher/fips197.hpp"

namespace {

// A published key expansion, asked for with the stated lengths over a W
// that holds leftover bytes. The cipher key is the expansion's first Nk
// words. 192 and 256 select those key sizes; any other key length means a
// 128-bit key, and the block length is never read.
struct Call {
  const char* source;
  RoundKeyArray roundKeys;  // K[0] ... K[Nr]
  int KC;                   // Nk
  int rounds;               // Nr
  int keyBits;
  int blockBits;
  std::uint8_t leftover;
};

constexpr RoundKeyArray kC1 = fips197::toRoundKeys(fips197::appendixC1RoundKeys);
constexpr RoundKeyArray kA1 = fips197::toRoundKeys(fips197::appendixA1RoundKeys);
constexpr RoundKeyArray kA2 = fips197::toRoundKeys(fips197::appendixA2RoundKeys);
constexpr RoundKeyArray kA3 = fips197::toRoundKeys(fips197::appendixA3RoundKeys);
constexpr RoundKeyArray kC2 = fips197::toRoundKeys(fips197::appendixC2RoundKeys);
constexpr RoundKeyArray kC3 = fips197::toRoundKeys(fips197::appendixC3RoundKeys);

const Call kCalls[] = {
    // The key 00 01 ... 0f that the tutorial itself expands, as main calls
    // the stage (W zeroed first), and with other lengths.
    {"FIPS-197 C.1", kC1, 4, 10, 128, 128, 0x00}, {"FIPS-197 C.1", kC1, 4, 10, 0, -1, 0x3C},
    {"FIPS-197 C.1", kC1, 4, 10, 160, 192, 0xFF}, {"FIPS-197 C.1", kC1, 4, 10, 512, 256, 0xA5},
    {"FIPS-197 A.1", kA1, 4, 10, 128, 128, 0x00}, {"FIPS-197 A.1", kA1, 4, 10, -192, 128, 0x5A},
    {"FIPS-197 A.1", kA1, 4, 10, 257, 0, 0xFF},   {"FIPS-197 A.2", kA2, 6, 12, 192, 128, 0x00},
    {"FIPS-197 A.2", kA2, 6, 12, 192, 256, 0xFF}, {"FIPS-197 A.2", kA2, 6, 12, 192, 0, 0xA5},
    {"FIPS-197 A.3", kA3, 8, 14, 256, 128, 0x00}, {"FIPS-197 A.3", kA3, 8, 14, 256, 192, 0xFF},
    {"FIPS-197 A.3", kA3, 8, 14, 256, -1, 0x5A},  {"FIPS-197 C.2", kC2, 6, 12, 192, 128, 0x3C},
    {"FIPS-197 C.3", kC3, 8, 14, 256, 128, 0x3C},
};

void PrintTo(const Call& call, std::ostream* os) {
  *os << call.source << ", keyBits " << call.keyBits << ", blockBits " << call.blockBits
      << ", W filled with " << static_cast<int>(call.leftover);
}

// The cipher key: the expansion's first Nk words, word j as column j.
KeyMatrix keyOf(const Call& call) {
  KeyMatrix key{};
  for (int j = 0; j < call.KC; ++j) {
    for (int i = 0; i < 4; ++i) {
      key[i][j] = call.roundKeys[j / 4][i][j % 4];
    }
  }
  return key;
}

class KeySchedTest : public testing::TestWithParam<Call> {
 protected:
  // Input already at its end makes every pause return at once; with no
  // control descriptor, nothing but the printed text is written anywhere.
  void SetUp() override {
    static const int inFd = ::open("/dev/null", O_RDONLY);
    static const int outFd = ::open("/dev/null", O_WRONLY);
    ASSERT_GE(inFd, 0);
    ASSERT_GE(outFd, 0);
    console::attach(console::device::openDescriptors(inFd, outFd, -1));
  }
};

// K[0] ... K[Nr] are the published ones, and W past them is left alone.
TEST_P(KeySchedTest, LeavesThePublishedRoundKeysInW) {
  const Call& call = GetParam();
  const KeyMatrix key = keyOf(call);
  RoundKeyArray W;
  for (auto& roundKey : W) {
    for (auto& row : roundKey) {
      row.fill(call.leftover);
    }
  }

  EXPECT_EQ(rijndaelKeySched(key, call.keyBits, call.blockBits, W), 0);

  for (int r = 0; r <= call.rounds; ++r) {
    EXPECT_EQ(W[r], call.roundKeys[r]) << call.source << ": K[" << r << "]";
  }
  BlockMatrix untouched;
  for (auto& row : untouched) {
    row.fill(call.leftover);
  }
  for (int r = call.rounds + 1; r < static_cast<int>(W.size()); ++r) {
    EXPECT_EQ(W[r], untouched) << call.source << ": K[" << r << "] is past the last round key";
  }
}

INSTANTIATE_TEST_SUITE_P(PublishedKeys, KeySchedTest, testing::ValuesIn(kCalls));

}  // namespace
