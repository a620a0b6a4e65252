// The round table against FIPS-197's own values: Appendix A's rows of the
// key expansion, and Appendix B's and C's states, each a line in the
// appendix's own layout.
#include "walkthrough/table.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "tests/cipher/slow_field.hpp"

namespace {

// ------------------------------------------------------------ the table

// The table printed for the options that follow --table, as text.
std::string tableFor(const std::vector<const char*>& options) {
  std::vector<const char*> argv = {"aes-tutorial", "--table"};
  argv.insert(argv.end(), options.begin(), options.end());
  Example example;
  char message[kMessageSize] = "";
  EXPECT_EQ(
      readArguments(static_cast<int>(argv.size()), argv.data(), example, message, sizeof message),
      Request::kRun)
      << message;
  std::FILE* file = std::tmpfile();
  EXPECT_TRUE(printRoundTable(file, example));
  std::rewind(file);
  std::string text;
  for (int c = std::fgetc(file); c != EOF; c = std::fgetc(file)) {
    text += static_cast<char>(c);
  }
  std::fclose(file);
  return text;
}

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t begin = 0;
  for (std::size_t end; (end = text.find('\n', begin)) != std::string::npos; begin = end + 1) {
    lines.push_back(text.substr(begin, end - begin));
  }
  EXPECT_EQ(begin, text.size()) << "the last line has no line end";
  return lines;
}

// The lines after a heading, up to the blank line or the end.
std::vector<std::string> section(const std::string& table, const std::string& heading) {
  const std::vector<std::string> lines = linesOf(table);
  std::vector<std::string> out;
  bool in = false;
  for (const std::string& line : lines) {
    if (in && line.empty()) {
      break;
    }
    if (in) {
      out.push_back(line);
    }
    in = in || line == heading;
  }
  EXPECT_TRUE(in) << "no section " << heading;
  return out;
}

// Appendix C's line: the label padded to 19 characters, the 32 digits from
// column 20.
std::string stateLine(const std::string& label, const std::string& hex) {
  std::string line = label;
  line.resize(19, ' ');
  return line + hex;
}

bool holds(const std::vector<std::string>& lines, const std::string& line) {
  for (const std::string& l : lines) {
    if (l == line) {
      return true;
    }
  }
  return false;
}

// ---------------------------------------- the equivalent order, the slow way

using Bytes = std::vector<std::uint8_t>;

Bytes bytesOf(const std::string& hex) {
  Bytes bytes;
  for (std::size_t n = 0; n + 1 < hex.size(); n += 2) {
    bytes.push_back(static_cast<std::uint8_t>(std::stoi(hex.substr(n, 2), nullptr, 16)));
  }
  return bytes;
}

std::string hexOf(const Bytes& bytes) {
  std::string hex;
  for (const std::uint8_t b : bytes) {
    char digits[3];
    std::snprintf(digits, sizeof digits, "%02x", b);
    hex += digits;
  }
  return hex;
}

// Byte n of a block is row n % 4 of column n / 4; ShiftRows moves row r
// r places left.
std::string shiftRows(const std::string& hex) {
  const Bytes in = bytesOf(hex);
  Bytes out(16);
  for (int c = 0; c < 4; c++) {
    for (int r = 0; r < 4; r++) {
      out[4 * c + r] = in[4 * ((c + r) % 4) + r];
    }
  }
  return hexOf(out);
}

// Each column times the matrix of 0e 0b 0d 09, its rows turned right one
// by one (FIPS-197, Section 5.3.3).
std::string invMixColumns(const std::string& hex) {
  constexpr std::uint8_t kRow[4] = {0x0e, 0x0b, 0x0d, 0x09};
  const Bytes in = bytesOf(hex);
  Bytes out(16);
  for (int c = 0; c < 4; c++) {
    for (int r = 0; r < 4; r++) {
      std::uint8_t sum = 0;
      for (int k = 0; k < 4; k++) {
        sum ^= slowMul(kRow[(k - r + 4) % 4], in[4 * c + k]);
      }
      out[4 * c + r] = sum;
    }
  }
  return hexOf(out);
}

// ------------------------------------------------- Appendix A: key expansion

// A row as Appendix A prints it, the cells in the order of the headings;
// "" where the appendix leaves the cell empty.
struct ExpansionCase {
  const char* name;
  const char* key;
  int rows;  // 4 (Nr + 1) - Nk
  std::vector<std::vector<std::string>> expected;
};

void PrintTo(const ExpansionCase& c, std::ostream* out) {
  *out << c.name;
}

const char* const kHeadings[] = {
    "i",       "temp", "After RotWord()", "After SubWord()", "Rcon[i/Nk]", "After XOR with Rcon",
    "w[i-Nk]", "w[i]"};

// The cells of a row, each the text under its heading up to the next one;
// a cell that is not blank starts in its heading's column, i alone
// right-aligned to it.
std::vector<std::string> cellsOf(const std::string& headings, const std::string& row) {
  std::vector<std::string> cells;
  for (std::size_t c = 0; c < 8; c++) {
    const std::size_t from = c == 0 ? 0 : headings.find(kHeadings[c]);
    const std::size_t to = c == 7 ? std::string::npos : headings.find(kHeadings[c + 1]);
    std::string cell = row.size() > from ? row.substr(from, to - from) : "";
    cell.erase(cell.find_last_not_of(' ') + 1);
    if (c == 0) {
      cell.erase(0, cell.find_first_not_of(' '));
    }
    cells.push_back(cell);
  }
  return cells;
}

class KeyExpansionTable : public ::testing::TestWithParam<ExpansionCase> {};

TEST_P(KeyExpansionTable, HoldsAppendixAsRows) {
  const ExpansionCase& c = GetParam();
  const std::vector<std::string> lines =
      section(tableFor({"--key", c.key, "--plaintext", "00112233445566778899aabbccddeeff"}),
              "KEY EXPANSION:");
  ASSERT_EQ(static_cast<int>(lines.size()), 1 + c.rows);
  const std::string& headings = lines[0];
  EXPECT_EQ(headings.find(" i  temp  "), 0u) << headings;
  for (const char* heading : kHeadings) {
    EXPECT_NE(headings.find(heading), std::string::npos) << heading;
  }
  for (const std::vector<std::string>& expected : c.expected) {
    const int i = std::stoi(expected[0]);
    const int first = std::stoi(cellsOf(headings, lines[1])[0]);
    ASSERT_LT(i - first + 1, static_cast<int>(lines.size()));
    const std::string& row = lines[static_cast<std::size_t>(i - first + 1)];
    EXPECT_EQ(cellsOf(headings, row), expected) << row;
  }
  // Every row: a word under every heading it fills, nothing past w[i].
  for (std::size_t n = 1; n < lines.size(); n++) {
    const std::vector<std::string> cells = cellsOf(headings, lines[n]);
    for (std::size_t k = 1; k < cells.size(); k++) {
      EXPECT_TRUE(cells[k].empty() || cells[k].size() == 8) << lines[n];
    }
    EXPECT_EQ(lines[n].size(), headings.find("w[i]") + 8) << lines[n];
  }
}

INSTANTIATE_TEST_SUITE_P(
    Appendix, KeyExpansionTable,
    ::testing::Values(
        // FIPS-197, Appendix A.1.
        ExpansionCase{"A1",
                      "2b7e151628aed2a6abf7158809cf4f3c",
                      40,
                      {{"4", "09cf4f3c", "cf4f3c09", "8a84eb01", "01000000", "8b84eb01", "2b7e1516",
                        "a0fafe17"},
                       {"5", "a0fafe17", "", "", "", "", "28aed2a6", "88542cb1"},
                       {"40", "575c006e", "5c006e57", "4a639f5b", "36000000", "7c639f5b",
                        "ac7766f3", "d014f9a8"},
                       {"43", "e13f0cc8", "", "", "", "", "575c006e", "b6630ca6"}}},
        // FIPS-197, Appendix A.2.
        ExpansionCase{"A2",
                      "8e73b0f7da0e6452c810f32b809079e562f8ead2522c6b7b",
                      46,
                      {{"6", "522c6b7b", "2c6b7b52", "717f2100", "01000000", "707f2100", "8e73b0f7",
                        "fe0c91f7"},
                       {"7", "fe0c91f7", "", "", "", "", "da0e6452", "2402f5a5"},
                       {"51", "8ecc7204", "", "", "", "", "8fcc5006", "01002202"}}},
        // FIPS-197, Appendix A.3: i mod 8 = 4 takes SubWord() alone.
        ExpansionCase{"A3",
                      "603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4",
                      52,
                      {{"8", "0914dff4", "14dff409", "fa9ebf01", "01000000", "fb9ebf01", "603deb10",
                        "9ba35411"},
                       {"9", "9ba35411", "", "", "", "", "15ca71be", "8e6925af"},
                       {"12", "2067fcde", "", "b785b01d", "", "", "1f352c07", "a8b09c1a"},
                       {"59", "046df344", "", "", "", "", "7401905a", "706c631e"}}}),
    [](const auto& info) { return std::string(info.param.name); });

// ------------------------------------------- Appendices B and C: the states

struct Line {
  std::string label;
  std::string hex;
};

// The lines an appendix prints, section by section, that the table must
// hold, each in its section.
struct StatesCase {
  const char* name;
  std::vector<const char*> options;
  std::vector<Line> cipher;
  std::vector<Line> inverse;
  std::vector<Line> equivalent;
};

void PrintTo(const StatesCase& c, std::ostream* out) {
  *out << c.name;
}

class RoundStates : public ::testing::TestWithParam<StatesCase> {};

TEST_P(RoundStates, AreTheAppendixLines) {
  const StatesCase& c = GetParam();
  const std::string table = tableFor(c.options);
  const struct {
    const char* heading;
    const std::vector<Line>& lines;
  } sections[] = {{"CIPHER (ENCRYPT):", c.cipher},
                  {"INVERSE CIPHER (DECRYPT):", c.inverse},
                  {"EQUIVALENT INVERSE CIPHER (DECRYPT):", c.equivalent}};
  for (const auto& s : sections) {
    const std::vector<std::string> printed = section(table, s.heading);
    for (const Line& line : s.lines) {
      EXPECT_TRUE(holds(printed, stateLine(line.label, line.hex)))
          << s.heading << " lacks " << stateLine(line.label, line.hex);
    }
  }
}

constexpr char kC1Key[] = "000102030405060708090a0b0c0d0e0f";
constexpr char kC2Key[] = "000102030405060708090a0b0c0d0e0f1011121314151617";
constexpr char kC3Key[] = "000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f";
constexpr char kCPlaintext[] = "00112233445566778899aabbccddeeff";

// All three appendices share round 1's first four states and the inverse
// ciphers' last round but its number: the same plaintext, and keys that
// begin alike.
std::vector<Line> cipherRound1(const std::string& key1) {
  return {{"round[ 0].input", kCPlaintext},
          {"round[ 0].k_sch", kC1Key},
          {"round[ 1].start", "00102030405060708090a0b0c0d0e0f0"},
          {"round[ 1].s_box", "63cab7040953d051cd60e0e7ba70e18c"},
          {"round[ 1].s_row", "6353e08c0960e104cd70b751bacad0e7"},
          {"round[ 1].m_col", "5f72641557f5bc92f7be3b291db9f91a"},
          {"round[ 1].k_sch", key1}};
}

std::vector<Line> inverseLastRound(const std::string& nr, bool equivalent) {
  const std::string r = "round[" + nr + "].";
  if (equivalent) {
    return {{r + "istart", "6353e08c0960e104cd70b751bacad0e7"},
            {r + "is_box", "0050a0f04090e03080d02070c01060b0"},
            {r + "is_row", "00102030405060708090a0b0c0d0e0f0"},
            {r + "ik_sch", kC1Key},
            {r + "ioutput", kCPlaintext}};
  }
  return {{r + "istart", "6353e08c0960e104cd70b751bacad0e7"},
          {r + "is_row", "63cab7040953d051cd60e0e7ba70e18c"},
          {r + "is_box", "00102030405060708090a0b0c0d0e0f0"},
          {r + "ik_sch", kC1Key},
          {r + "ioutput", kCPlaintext}};
}

std::vector<Line> joined(std::vector<Line> a, const std::vector<Line>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// An appendix's cipher and inverse cipher from its values: the last round
// (start, s_box, s_row), its round keys K[Nr], K[Nr - 1], the inverse
// cipher's round 1 result and round 2 start, and the output.
struct Appendix {
  const char* nr;
  const char* start;
  const char* sBox;
  const char* sRow;
  const char* keyNr;
  const char* keyNr1;
  const char* ikAdd1;
  const char* istart2;
  const char* ciphertext;
};

StatesCase appendixCase(const char* name, const char* key, const char* key1, const Appendix& a) {
  const std::string last = std::string("round[") + a.nr + "].";
  StatesCase c{name, {"--key", key, "--plaintext", kCPlaintext}, {}, {}, {}};
  c.cipher = joined(cipherRound1(key1), {{last + "start", a.start},
                                         {last + "s_box", a.sBox},
                                         {last + "s_row", a.sRow},
                                         {last + "k_sch", a.keyNr},
                                         {last + "output", a.ciphertext}});
  const std::vector<Line> opening = {{"round[ 0].iinput", a.ciphertext},
                                     {"round[ 0].ik_sch", a.keyNr},
                                     {"round[ 1].istart", a.sRow}};
  c.inverse = joined(joined(opening, {{"round[ 1].is_row", a.sBox},
                                      {"round[ 1].is_box", a.start},
                                      {"round[ 1].ik_sch", a.keyNr1},
                                      {"round[ 1].ik_add", a.ikAdd1}}),
                     inverseLastRound(a.nr, false));
  // The equivalent order substitutes before it shifts, and mixes before it
  // adds K[Nr - 1] put through InvMixColumns; the next round starts alike.
  const std::string mixedKey = invMixColumns(a.keyNr1);
  c.equivalent = joined(joined(opening, {{"round[ 1].is_box", shiftRows(a.start)},
                                         {"round[ 1].is_row", a.start},
                                         {"round[ 1].im_col", invMixColumns(a.start)},
                                         {"round[ 1].ik_sch", mixedKey},
                                         {"round[ 2].istart", a.istart2}}),
                        inverseLastRound(a.nr, true));
  return c;
}

// FIPS-197, Appendix C.1, C.2 and C.3.
const Appendix kC1 = {"10",
                      "bd6e7c3df2b5779e0b61216e8b10b689",
                      "7a9f102789d5f50b2beffd9f3dca4ea7",
                      "7ad5fda789ef4e272bca100b3d9ff59f",
                      "13111d7fe3944a17f307a78b4d2b30c5",
                      "549932d1f08557681093ed9cbe2c974e",
                      "e9f74eec023020f61bf2ccf2353c21c7",
                      "54d990a16ba09ab596bbf40ea111702f",
                      "69c4e0d86a7b0430d8cdb78070b4c55a"};
const Appendix kC2 = {"12",
                      "afb73eeb1cd1b85162280f27fb20d585",
                      "79a9b2e99c3e6cd1aa3476cc0fb70397",
                      "793e76979c3403e9aab7b2d10fa96ccc",
                      "a4970a331a78dc09c418c271e3a41d5d",
                      "de601e7827bcdf2ca223800fd8aeda32",
                      "71d720933b6d677dc00b8f28238e0fb7",
                      "c494bffae62322ab4bb5dc4e6fce69dd",
                      "dda97ca4864cdfe06eaf70a0ec0d7191"};
const Appendix kC3 = {"14",
                      "627bceb9999d5aaac945ecf423f56da5",
                      "aa218b56ee5ebeacdd6ecebf26e63c06",
                      "aa5ece06ee6e3c56dde68bac2621bebf",
                      "24fc79ccbf0979e9371ac23c6d68de36",
                      "4e5a6699a9f24fe07e572baacdf8cdea",
                      "2c21a820306f154ab712c75eee0da04f",
                      "d1ed44fd1a0f3f2afa4ff27b7c332a69",
                      "8ea2b7ca516745bfeafc49904b496089"};

// FIPS-197, Appendix C.1, the equivalent inverse cipher's round 1 as
// printed there, beside what the slow computation gives.
StatesCase c1AsPrinted() {
  StatesCase c = appendixCase("C1AsPrinted", kC1Key, "d6aa74fdd2af72fadaa678f1d6ab76fe", kC1);
  c.cipher = {};
  c.inverse = {};
  c.equivalent = {{"round[ 1].istart", "7ad5fda789ef4e272bca100b3d9ff59f"},
                  {"round[ 1].is_box", "bdb52189f261b63d0b107c9e8b6e776e"},
                  {"round[ 1].is_row", "bd6e7c3df2b5779e0b61216e8b10b689"},
                  {"round[ 1].im_col", "4773b91ff72f354361cb018ea1e6cf2c"},
                  {"round[ 1].ik_sch", "13aa29be9c8faff6f770f58000f7bf03"}};
  return c;
}

// FIPS-197, Appendix B: the cipher's round 1 and its output.
StatesCase appendixB() {
  return {"B",
          {"--key", "2b7e151628aed2a6abf7158809cf4f3c", "--plaintext",
           "3243f6a8885a308d313198a2e0370734"},
          {{"round[ 0].input", "3243f6a8885a308d313198a2e0370734"},
           {"round[ 0].k_sch", "2b7e151628aed2a6abf7158809cf4f3c"},
           {"round[ 1].start", "193de3bea0f4e22b9ac68d2ae9f84808"},
           {"round[ 1].s_box", "d42711aee0bf98f1b8b45de51e415230"},
           {"round[ 1].s_row", "d4bf5d30e0b452aeb84111f11e2798e5"},
           {"round[ 1].m_col", "046681e5e0cb199a48f8d37a2806264c"},
           {"round[ 1].k_sch", "a0fafe1788542cb123a339392a6c7605"},
           {"round[10].output", "3925841d02dc09fbdc118597196a0b32"}},
          {},
          {}};
}

INSTANTIATE_TEST_SUITE_P(
    Appendix, RoundStates,
    ::testing::Values(appendixCase("C1", kC1Key, "d6aa74fdd2af72fadaa678f1d6ab76fe", kC1),
                      appendixCase("C2", kC2Key, "10111213141516175846f2f95c43f4fe", kC2),
                      appendixCase("C3", kC3Key, "101112131415161718191a1b1c1d1e1f", kC3),
                      c1AsPrinted(), appendixB()),
    [](const auto& info) { return std::string(info.param.name); });

// ------------------------------------------------------------ the layout

// What the table opens with: the plaintext it enciphers, or for a
// ciphertext the plaintext it deciphers to and then the ciphertext; the
// sections after that the same either way.
TEST(RoundTable, OpensWithTheBlocksAndTheKey) {
  const std::string enciphering = tableFor({"--key", kC1Key, "--plaintext", kCPlaintext});
  const std::string deciphering = tableFor({"--key", kC1Key, "--ciphertext", kC1.ciphertext});
  const std::vector<std::string> lines = linesOf(deciphering);
  ASSERT_GE(lines.size(), 5u);
  EXPECT_EQ(lines[0], stateLine("PLAINTEXT:", kCPlaintext));
  EXPECT_EQ(lines[1], stateLine("KEY:", kC1Key));
  EXPECT_EQ(lines[2], stateLine("CIPHERTEXT:", kC1.ciphertext));
  EXPECT_EQ(lines[3], "");
  EXPECT_EQ(lines[4], "KEY EXPANSION:");
  const std::size_t rest = enciphering.find("\nKEY EXPANSION:");
  EXPECT_EQ(enciphering.substr(0, rest),
            stateLine("PLAINTEXT:", kCPlaintext) + "\n" + stateLine("KEY:", kC1Key) + "\n");
  EXPECT_EQ(deciphering.substr(deciphering.find("\nKEY EXPANSION:")), enciphering.substr(rest));
}

// Without a key or a block, the tutorial's own example; a key of 256 bits
// is printed whole.
TEST(RoundTable, TakesWhatIsNotGivenFromTheTutorialsExample) {
  const std::vector<std::string> own = linesOf(tableFor({}));
  ASSERT_GE(own.size(), 2u);
  EXPECT_EQ(own[0], stateLine("PLAINTEXT:", "000102030405060708090a0b0c0d0e0f"));
  EXPECT_EQ(own[1], stateLine("KEY:", kC1Key));
  // The first Rijndael known answer, for key and plaintext 00 01 ... 0f.
  EXPECT_TRUE(holds(section(tableFor({}), "CIPHER (ENCRYPT):"),
                    stateLine("round[10].output", "0a940bb5416ef045f1c39458c653ea5a")));
  EXPECT_EQ(linesOf(tableFor({"--key", kC3Key}))[1], stateLine("KEY:", kC3Key));
}

}  // namespace
