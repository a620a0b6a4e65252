/*
 * Checks compareRun against known ciphertexts, plaintexts and round keys, once with a changed
 * block and once with a changed key. Arguments pass through readArguments to make the Example, as
 * a command line would, and blockOf turns the expected hex into the matrix form in which outputs
 * and traces are compared.
 */
#include "walkthrough/compare.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

Example exampleOf(std::vector<const char*> arguments) {
  std::vector<const char*> argv = {"aes-tutorial"};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  // The closing null is left out of the count passed on, as in main's argv.
  argv.push_back(nullptr);
  Example example{};
  char message[kMessageSize];
  EXPECT_EQ(readArguments(static_cast<int>(argv.size()) - 1, argv.data(), example, message,
                          sizeof message),
            Request::kRun)
      << message;
  return example;
}

BlockMatrix blockOf(const char* hex) {
  BlockMatrix b{};
  for (int n = 0; n < 16; ++n) {
    // Two digits are copied out because stoi would read on through the rest. Byte 6 goes to row 2,
    // column 1.
    b[n % 4][n / 4] =
        static_cast<std::uint8_t>(std::stoi(std::string(hex + 2 * n, 2), nullptr, 16));
  }
  return b;
}

// The C.1 plaintext with its first bit flipped: its ciphertext, worked out
// apart, and the run's own, C.1's.
TEST(CompareRun, EnciphersTheSecondBlockWithTheSameKey) {
  const Comparison c = compareRun(exampleOf({"--key", "000102030405060708090a0b0c0d0e0f",
                                             "--plaintext", "00112233445566778899aabbccddeeff",
                                             "--compare", "80112233445566778899aabbccddeeff"}));
  EXPECT_TRUE(c.blockDiffers);
  EXPECT_FALSE(c.keyDiffers);
  EXPECT_EQ(c.output, blockOf("c4b6cc20a1961062ee8104adb441b569"));
  EXPECT_EQ(*find(c.ownTrace, 10, StateName::Output), blockOf("69c4e0d86a7b0430d8cdb78070b4c55a"));
  EXPECT_EQ(*find(c.trace, 0, StateName::Input), blockOf("80112233445566778899aabbccddeeff"));
  EXPECT_EQ(c.roundKeys[0], blockOf("000102030405060708090a0b0c0d0e0f"));
}

// A second key deciphers the run's own ciphertext, Appendix B's: with
// Appendix B's key, into its input, the key schedule A.1's.
TEST(CompareRun, DeciphersTheSameBlockWithTheSecondKey) {
  const Comparison c = compareRun(exampleOf({"--ciphertext", "3925841d02dc09fbdc118597196a0b32",
                                             "--compare-key", "2b7e151628aed2a6abf7158809cf4f3c"}));
  EXPECT_TRUE(c.keyDiffers);
  EXPECT_FALSE(c.blockDiffers);
  EXPECT_EQ(c.output, blockOf("3243f6a8885a308d313198a2e0370734"));
  // Word 43 is the last of the 4 x (10 + 1) = 44 words.
  EXPECT_EQ(c.expansion.w[43], 0xb6630ca6u);
  EXPECT_EQ(*find(c.trace, 0, StateName::IInput), blockOf("3925841d02dc09fbdc118597196a0b32"));
  // Both runs start from one ciphertext, so equal outputs would mean that the second key made no
  // difference.
  EXPECT_NE(*find(c.ownTrace, 10, StateName::IOutput), c.output);
}

}  // namespace
