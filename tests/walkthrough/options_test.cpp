#include "walkthrough/options.hpp"

#include <gtest/gtest.h>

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
  EXPECT_EQ(keyMatrix(example), counting);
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

}  // namespace
