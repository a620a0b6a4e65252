#include "walkthrough/options.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "tests/cipher/fips197.hpp"

namespace {

struct NoOptions {
  const char* name;
  int argc;
  const char* const* argv;
};

const char* const kProgramOnly[] = {"aes-tutorial", nullptr};

class WithoutOptions : public ::testing::TestWithParam<NoOptions> {};

// No argument vector at all, as the web edition's main is called, or just
// the program's name: the published example, key and plaintext 00 ... 0f.
TEST_P(WithoutOptions, TeachesThePublishedExample) {
  Example example{};
  char message[kMessageSize] = "untouched";
  ASSERT_EQ(readArguments(GetParam().argc, GetParam().argv, example, message, sizeof message),
            Request::kRun);
  const BlockMatrix counting = fips197::toMatrix(fips197::kTutorialExample.plaintext);
  EXPECT_EQ(example.keyBytes, 16);
  KeyMatrix countingKey{};
  for (int n = 0; n < 16; ++n) {
    countingKey[n % 4][n / 4] = static_cast<std::uint8_t>(n);
  }
  EXPECT_EQ(keyMatrix(example), countingKey);
  EXPECT_EQ(example.plaintext, counting);
  EXPECT_TRUE(example.published);
}

INSTANTIATE_TEST_SUITE_P(Arguments, WithoutOptions,
                         ::testing::Values(NoOptions{"NoVector", 0, nullptr},
                                           NoOptions{"CountZeroWithAVector", 0, kProgramOnly},
                                           NoOptions{"ProgramNameOnly", 1, kProgramOnly}),
                         [](const auto& info) { return std::string(info.param.name); });

struct Spelt {
  const char* name;
  std::vector<const char*> arguments;
  bool published;
};

void PrintTo(const Spelt& c, std::ostream* out) {
  *out << c.name;
}

class Published : public ::testing::TestWithParam<Spelt> {};

// The published example is key and plaintext 00 01 ... 0f, however spelt;
// one of them alone is an own example.
TEST_P(Published, OnlyWithBothThePublishedBytes) {
  std::vector<const char*> argv = {"aes-tutorial"};
  argv.insert(argv.end(), GetParam().arguments.begin(), GetParam().arguments.end());
  argv.push_back(nullptr);
  Example example{};
  char message[kMessageSize];
  ASSERT_EQ(readArguments(static_cast<int>(argv.size()) - 1, argv.data(), example, message,
                          sizeof message),
            Request::kRun)
      << message;
  EXPECT_EQ(example.published, GetParam().published);
}

constexpr char kCounting[] = "00010203 04050607 08090A0B 0C0D0E0F";
constexpr char kAppendixBKey[] = "2b7e1516 28aed2a6 abf71588 09cf4f3c";
constexpr char kAppendixBInput[] = "3243f6a8 885a308d 313198a2 e0370734";

INSTANTIATE_TEST_SUITE_P(Examples, Published,
                         ::testing::Values(Spelt{"BothGiven",
                                                 {"--key", kCounting,
                                                  "--plaintext="
                                                  "000102030405060708090a0b0c0d0e0f"},
                                                 true},
                                           Spelt{
                                               "PublishedKeyOwnPlaintext",
                                               {"--key", kCounting, "--plaintext", kAppendixBInput},
                                               false},
                                           Spelt{"OwnKeyPublishedPlaintext",
                                                 {"--plaintext", kCounting, "--key", kAppendixBKey},
                                                 false}),
                         [](const auto& info) { return std::string(info.param.name); });

// --detail asks for more working and changes nothing of the example,
// wherever it stands among the options; without it there is none.
struct DetailCase {
  const char* name;
  std::vector<const char*> arguments;
  bool detail;
};

void PrintTo(const DetailCase& c, std::ostream* out) {
  *out << c.name;
}

class Detail : public ::testing::TestWithParam<DetailCase> {};

TEST_P(Detail, IsAskedForByItsOptionAlone) {
  std::vector<const char*> argv = {"aes-tutorial"};
  argv.insert(argv.end(), GetParam().arguments.begin(), GetParam().arguments.end());
  argv.push_back(nullptr);
  Example example{};
  char message[kMessageSize];
  ASSERT_EQ(readArguments(static_cast<int>(argv.size()) - 1, argv.data(), example, message,
                          sizeof message),
            Request::kRun)
      << message;
  EXPECT_EQ(example.detail, GetParam().detail);
  EXPECT_EQ(example.keyBytes, 16);
  EXPECT_EQ(example.plaintext, fips197::toMatrix(fips197::appendixBPlaintext));
}

INSTANTIATE_TEST_SUITE_P(
    Options, Detail,
    ::testing::Values(
        DetailCase{
            "First", {"--detail", "--key", kAppendixBKey, "--plaintext", kAppendixBInput}, true},
        DetailCase{
            "Between", {"--key", kAppendixBKey, "--detail", "--plaintext", kAppendixBInput}, true},
        DetailCase{
            "Last", {"--key", kAppendixBKey, "--plaintext", kAppendixBInput, "--detail"}, true},
        DetailCase{"NotGiven", {"--key", kAppendixBKey, "--plaintext", kAppendixBInput}, false}),
    [](const auto& info) { return std::string(info.param.name); });

// A key of 32, 48 or 64 digits is a key of AES-128, AES-192 or AES-256:
// its bytes go column by column into 4, 6 or 8 columns, and the columns
// past them stay zero.
struct KeyCase {
  const char* name;
  const char* digits;
  int keyBytes;
};

void PrintTo(const KeyCase& c, std::ostream* out) {
  *out << c.name;
}

class AcceptedKey : public ::testing::TestWithParam<KeyCase> {};

TEST_P(AcceptedKey, FillsItsColumnsInOrder) {
  const char* const argv[] = {"aes-tutorial", "--key", GetParam().digits, nullptr};
  Example example{};
  char message[kMessageSize];
  ASSERT_EQ(readArguments(3, argv, example, message, sizeof message), Request::kRun) << message;
  EXPECT_EQ(example.keyBytes, GetParam().keyBytes);
  EXPECT_FALSE(example.published);
  // Byte n is 0x10 + n in every case below.
  KeyMatrix expected{};
  for (int n = 0; n < GetParam().keyBytes; ++n) {
    expected[n % 4][n / 4] = static_cast<std::uint8_t>(0x10 + n);
  }
  EXPECT_EQ(keyMatrix(example), expected);
}

INSTANTIATE_TEST_SUITE_P(
    KeySizes, AcceptedKey,
    ::testing::Values(KeyCase{"Aes128", "10111213 14151617 18191a1b 1c1d1e1f", 16},
                      KeyCase{"Aes192", "10111213 14151617 18191A1B 1C1D1E1F 20212223 24252627",
                              24},
                      KeyCase{"Aes256",
                              " 101112131415161718191a1b1c1d1e1f"
                              "202122232425262728292a2b2c2d2e2f ",
                              32}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
