#include "walkthrough/keysched.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <tuple>

#include "console/console.hpp"
#include "console/device_unix.hpp"
#include "tests/cipher/fips197.hpp"

namespace {

// A published key expansion: the cipher key is round key K[0] itself.
struct KnownExpansion {
  const char* source;
  const fips197::RoundKeyStrings* roundKeys;
};

const KnownExpansion kExpansions[] = {
    // The key 00 01 ... 0f that the tutorial itself expands.
    {"FIPS-197 C.1", &fips197::appendixC1RoundKeys},
    {"FIPS-197 A.1", &fips197::appendixA1RoundKeys},
};

// Sizes the stage must ignore, each with what W holds before the call: the
// tutorial's own call (W zeroed first) and others over leftover bytes.
struct Call {
  int keyBits;
  int blockBits;
  std::uint8_t leftover;
};

const Call kCalls[] = {
    {128, 128, 0x00}, {192, 192, 0xFF}, {256, 256, 0xA5}, {128, 256, 0x5A}, {0, -1, 0x3C},
};

void PrintTo(const KnownExpansion& expansion, std::ostream* os) {
  *os << expansion.source;
}

void PrintTo(const Call& call, std::ostream* os) {
  *os << "keyBits " << call.keyBits << ", blockBits " << call.blockBits << ", W filled with "
      << static_cast<int>(call.leftover);
}

class KeySchedTest : public testing::TestWithParam<std::tuple<KnownExpansion, Call>> {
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

TEST_P(KeySchedTest, LeavesThePublishedRoundKeysInW) {
  const auto& [expansion, call] = GetParam();
  const BlockMatrix key = fips197::toMatrix((*expansion.roundKeys)[0]);
  RoundKeyArray W;
  for (auto& roundKey : W) {
    for (auto& row : roundKey) {
      row.fill(call.leftover);
    }
  }

  EXPECT_EQ(rijndaelKeySched(key, call.keyBits, call.blockBits, W), 0);

  const RoundKeyArray expected = fips197::toRoundKeys(*expansion.roundKeys);
  for (int r = 0; r < 11; ++r) {
    EXPECT_EQ(W[r], expected[r]) << expansion.source << ": K[" << r << "]";
  }
}

INSTANTIATE_TEST_SUITE_P(PublishedKeys, KeySchedTest,
                         testing::Combine(testing::ValuesIn(kExpansions),
                                          testing::ValuesIn(kCalls)));

}  // namespace
