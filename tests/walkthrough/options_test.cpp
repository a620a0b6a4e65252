#include "walkthrough/options.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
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

// --ciphertext turns the run to deciphering, with the block it gives; the
// published example deciphered is its key with the ciphertext that key
// gives its plaintext.
struct Direction {
  const char* name;
  std::vector<const char*> arguments;
  bool deciphers;
  bool published;
  fips197::ByteString block;  // the plaintext, or the ciphertext when deciphering
};

void PrintTo(const Direction& c, std::ostream* out) {
  *out << c.name;
}

class ReadDirection : public ::testing::TestWithParam<Direction> {};

TEST_P(ReadDirection, RecordsTheBlockAndWhetherItDeciphers) {
  std::vector<const char*> argv = {"aes-tutorial"};
  argv.insert(argv.end(), GetParam().arguments.begin(), GetParam().arguments.end());
  argv.push_back(nullptr);
  Example example{};
  char message[kMessageSize];
  ASSERT_EQ(readArguments(static_cast<int>(argv.size()) - 1, argv.data(), example, message,
                          sizeof message),
            Request::kRun)
      << message;
  EXPECT_EQ(example.deciphers, GetParam().deciphers);
  EXPECT_EQ(example.published, GetParam().published);
  EXPECT_EQ(GetParam().deciphers ? example.ciphertext : example.plaintext,
            fips197::toMatrix(GetParam().block));
}

constexpr char kAppendixC1Output[] = "69c4e0d8 6a7b0430 d8cdb780 70b4c55a";

INSTANTIATE_TEST_SUITE_P(
    Blocks, ReadDirection,
    ::testing::Values(
        Direction{"NoBlock", {}, false, true, fips197::kTutorialExample.plaintext},
        Direction{"PublishedCiphertextAlone",
                  {"--ciphertext", "0a940bb5416ef045f1c39458c653ea5a"},
                  true,
                  true,
                  fips197::kTutorialExample.ciphertext},
        Direction{"PublishedCiphertextWithItsKey",
                  {"--ciphertext=0A940BB5 416EF045 F1C39458 C653EA5A", "--key", kCounting},
                  true,
                  true,
                  fips197::kTutorialExample.ciphertext},
        Direction{"AppendixC1Deciphered",
                  {"--key", "000102030405060708090a0b0c0d0e0f", "--ciphertext", kAppendixC1Output},
                  true,
                  false,
                  fips197::appendixC1Ciphertext},
        Direction{"OwnCiphertextWithThePublishedKey",
                  {"--ciphertext", kAppendixC1Output},
                  true,
                  false,
                  fips197::appendixC1Ciphertext},
        Direction{"PublishedCiphertextWithAnotherKey",
                  {"--ciphertext", "0a940bb5416ef045f1c39458c653ea5a", "--key", kAppendixBKey},
                  true,
                  false,
                  fips197::kTutorialExample.ciphertext}),
    [](const auto& info) { return std::string(info.param.name); });

// --detail asks for more working and changes nothing of the example,
// wherever it stands among the options and in either direction; without it
// there is none.
struct DetailCase {
  const char* name;
  std::vector<const char*> arguments;  // --detail among them, or not
};

void PrintTo(const DetailCase& c, std::ostream* out) {
  *out << c.name;
}

class Detail : public ::testing::TestWithParam<DetailCase> {};

Request read(std::vector<const char*> arguments, Example& example) {
  std::vector<const char*> argv = {"aes-tutorial"};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  argv.push_back(nullptr);
  char message[kMessageSize];
  const Request request = readArguments(static_cast<int>(argv.size()) - 1, argv.data(), example,
                                        message, sizeof message);
  EXPECT_EQ(request, Request::kRun) << message;
  return request;
}

TEST_P(Detail, IsAskedForByItsOptionAlone) {
  std::vector<const char*> without;
  for (const char* word : GetParam().arguments) {
    if (std::string(word) != "--detail") {
      without.push_back(word);
    }
  }
  const bool asked = without.size() < GetParam().arguments.size();
  Example example{};
  Example plain{};
  ASSERT_EQ(read(GetParam().arguments, example), Request::kRun);
  ASSERT_EQ(read(without, plain), Request::kRun);
  EXPECT_EQ(example.detail, asked);
  EXPECT_FALSE(plain.detail);
  EXPECT_EQ(example.keyBytes, plain.keyBytes);
  EXPECT_EQ(keyMatrix(example), keyMatrix(plain));
  EXPECT_EQ(example.deciphers, plain.deciphers);
  EXPECT_EQ(example.deciphers ? example.ciphertext : example.plaintext,
            plain.deciphers ? plain.ciphertext : plain.plaintext);
  EXPECT_EQ(example.published, plain.published);
}

INSTANTIATE_TEST_SUITE_P(
    Options, Detail,
    ::testing::Values(
        DetailCase{"Alone", {"--detail"}},
        DetailCase{"First", {"--detail", "--key", kAppendixBKey, "--plaintext", kAppendixBInput}},
        DetailCase{"Between", {"--key", kAppendixBKey, "--detail", "--plaintext", kAppendixBInput}},
        DetailCase{"Last", {"--key", kAppendixBKey, "--plaintext", kAppendixBInput, "--detail"}},
        DetailCase{"Deciphering", {"--ciphertext", kAppendixC1Output, "--detail"}},
        DetailCase{"NotGiven", {"--key", kAppendixBKey, "--plaintext", kAppendixBInput}}),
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

// ------------------------------------------------------------ blanks

// What a value may hold between its digits: ASCII's blanks, among them the
// CR a key read from a file with CR LF line ends brings, and Unicode's
// space separators, which a value copied from a PDF brings.
struct BlankCase {
  const char* name;
  const char* blank;  // UTF-8
};

void PrintTo(const BlankCase& c, std::ostream* out) {
  *out << c.name;
}

constexpr BlankCase kBlanks[] = {
    {"Space", " "},
    {"Tab", "\t"},
    {"LineFeed", "\n"},
    {"CarriageReturn", "\r"},
    {"VerticalTab", "\v"},
    {"FormFeed", "\f"},
    {"NoBreakSpace", "\u00a0"},
    {"OghamSpaceMark", "\u1680"},
    {"EnQuad", "\u2000"},
    {"EmQuad", "\u2001"},
    {"EnSpace", "\u2002"},
    {"EmSpace", "\u2003"},
    {"ThreePerEmSpace", "\u2004"},
    {"FourPerEmSpace", "\u2005"},
    {"SixPerEmSpace", "\u2006"},
    {"FigureSpace", "\u2007"},
    {"PunctuationSpace", "\u2008"},
    {"ThinSpace", "\u2009"},
    {"HairSpace", "\u200a"},
    {"NarrowNoBreakSpace", "\u202f"},
    {"MediumMathematicalSpace", "\u205f"},
    {"IdeographicSpace", "\u3000"},
};

class Blank : public ::testing::TestWithParam<BlankCase> {};

// FIPS-197 Appendix B's key and input, the blank between the digits, before
// them and after them, as a line of a file ends: the same bytes as without.
TEST_P(Blank, IsIgnoredBeforeBetweenAndAfterTheDigits) {
  const std::string b = GetParam().blank;
  const std::string key = b + "2b7e1516" + b + "28aed2a6" + b + b + "abf71588" + b + "09cf4f3c" + b;
  const std::string plaintext = "3243f6a8" + b + "885a308d" + b + "313198a2" + b + "e0370734" + b;
  const char* const argv[] = {"aes-tutorial", "--key",           key.c_str(),
                              "--plaintext",  plaintext.c_str(), nullptr};
  Example example{};
  char message[kMessageSize];
  ASSERT_EQ(readArguments(5, argv, example, message, sizeof message), Request::kRun) << message;
  EXPECT_EQ(example.keyBytes, 16);
  KeyMatrix appendixBKey{};
  for (int n = 0; n < 16; ++n) {
    appendixBKey[n % 4][n / 4] = fips197::appendixA1RoundKeys[0][static_cast<std::size_t>(n)];
  }
  EXPECT_EQ(keyMatrix(example), appendixBKey);
  EXPECT_EQ(example.plaintext, fips197::toMatrix(fips197::appendixBPlaintext));
}

INSTANTIATE_TEST_SUITE_P(Blanks, Blank, ::testing::ValuesIn(kBlanks),
                         [](const auto& info) { return std::string(info.param.name); });

class NotABlank : public ::testing::TestWithParam<BlankCase> {};

// Characters that look blank or are white space to Unicode but are no space
// separator: a fault at their place, the ninth character.
TEST_P(NotABlank, IsAFaultAtItsPlace) {
  const std::string key = std::string("2b7e1516") + GetParam().blank + "28aed2a6abf7158809cf4f3c";
  const char* const argv[] = {"aes-tutorial", "--key", key.c_str(), nullptr};
  Example example{};
  char message[kMessageSize];
  ASSERT_EQ(readArguments(3, argv, example, message, sizeof message), Request::kUsageError);
  const std::string what = static_cast<unsigned char>(GetParam().blank[0]) < 0x80
                               ? "a control character"
                               : "a character outside ASCII";
  EXPECT_EQ(std::string(message), "--key: " + what + " at character 9 is not a hex digit");
}

INSTANTIATE_TEST_SUITE_P(Blanks, NotABlank,
                         ::testing::Values(BlankCase{"NextLine", "\u0085"},
                                           BlankCase{"MongolianVowelSeparator", "\u180e"},
                                           BlankCase{"ZeroWidthSpace", "\u200b"},
                                           BlankCase{"LineSeparator", "\u2028"},
                                           BlankCase{"WordJoiner", "\u2060"},
                                           BlankCase{"ByteOrderMark", "\ufeff"},
                                           BlankCase{"NoBreakSpaceCutShort", "\xc2"},
                                           BlankCase{"NoBreakSpaceWrittenTooLong", "\xe0\x82\xa0"},
                                           BlankCase{"Delete", "\x7f"}),
                         [](const auto& info) { return std::string(info.param.name); });

// ------------------------------------------------- the longest message

// The longest message there is: the hint for text, for a block, at a
// character further than any argument reaches (Linux takes 128 KiB in
// one, Windows 32767 characters in a whole command line). It is whole, and
// the buffer keeps room for a position of 20 digits and a longer option.
TEST(LongestMessage, IsWhole) {
  const std::string value = std::string(999999, ' ') + "g";
  const char* const argv[] = {"aes-tutorial", "--plaintext", value.c_str(), nullptr};
  Example example{};
  char message[kMessageSize];
  ASSERT_EQ(readArguments(3, argv, example, message, sizeof message), Request::kUsageError);
  const std::string expected =
      "--plaintext: 'g' at character 1000000 is not a hex digit; hex digits are 0-9 and a-f, and a "
      "block written as text must be given as its bytes in hex";
  EXPECT_EQ(std::string(message), expected);
  EXPECT_LT(expected.size() + std::strlen("--ciphertext") + 20, sizeof message);
}

// The second run's block and key are read as the run's own are, wherever
// they stand, and the flags that print in place of the screens are kept.
TEST(CompareOptions, ReadTheSecondBlockAndKeyColumnByColumn) {
  Example example{};
  ASSERT_EQ(read({"--compare-key", "2b7e1516 28aed2a6 abf71588 09cf4f3d", "--key", kAppendixBKey,
                  "--compare=80112233445566778899aabbccddeeff", "--print"},
                 example),
            Request::kRun);
  EXPECT_TRUE(example.compareGiven);
  EXPECT_TRUE(example.compareKeyGiven);
  EXPECT_TRUE(compares(example));
  EXPECT_EQ(example.compare[0][0], 0x80);
  EXPECT_EQ(example.compare[1][0], 0x11);
  EXPECT_EQ(example.compare[0][1], 0x44);
  EXPECT_EQ(example.compareKey[15], 0x3d);
  EXPECT_EQ(example.compareKey[0], 0x2b);
  EXPECT_TRUE(example.print);
  EXPECT_FALSE(example.table);
  EXPECT_FALSE(example.practice);

  Example plain{};
  ASSERT_EQ(read({"--table", "--key", kAppendixBKey}, plain), Request::kRun);
  EXPECT_TRUE(plain.table);
  EXPECT_FALSE(plain.print);
  EXPECT_FALSE(compares(plain));
}
