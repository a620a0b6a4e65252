#include "walkthrough/options.hpp"

#include <gtest/gtest.h>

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

}  // namespace
