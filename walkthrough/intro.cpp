#include "walkthrough/intro.hpp"

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "cipher/decrypt.hpp"
#include "cipher/encrypt.hpp"
#include "cipher/keysize.hpp"
#include "console/console.hpp"
#include "walkthrough/difference.hpp"
#include "walkthrough/examples.hpp"
#include "walkthrough/screen.hpp"

namespace {

// Set at build time (AES_TUTORIAL_CONTACT) by whoever packages the tutorial.
constexpr char kContactAddress[] = AES_TUTORIAL_CONTACT;

constexpr const char* kScreen1[] = {
    "  The Rijndael Algorithm is a block cipher that  encrypt blocks of 128,\n",
    "  192, or 256 bits, and uses symetric keys of 128, 192 or 256 bits.\n",
    "  It consists of an inicial round (AddRoundKey),  and r standard rounds,\n",
    "  r is 10,12 or 14 depending on the block and key length.\n",
    "  The first r-1 rounds are similar and they consist of 4 transformations,\n",
    "  called: \n",
    "         ByteSub(Substitucion Bytes), ShiftRow(Shift Rows)\n",
    "         MixColumn(multiply columns), and  AddRoundKey(xored by key)\n\n",
    "  The last round have only the transformations: ByteSub,  ShiftRow and\n",
    "                                                AddRoundKey\n\n\n\n",
    " All are shown in the following diagram: \n",
    " \n",
};

constexpr const char* kScreen2[] = {
    "Algorithm AES(Rijndael)\n\n\n",
    "                         | Plain  Text | \n",
    "                                |   \n",
    "                                |   \n",
    "                | Initial Round (AddRoundKey) |        \n",
    "                                | \n",
    "                                |>--------------------->\n",
    "                                |                       |\n",
    "                   |     Standard Round      |          |\n",
    "                   |  ByteSub, ShiftRow      |     r-1  rounds \n",
    "                   |MixColumn and AddRoundKey|          |\n",
    "                                |                       |\n",
    "                                |<---------------------<\n",
    "                                | \n",
    "                      |    Final Round     |\n",
    "                      |  ByteSub, ShiftRow |\n",
    "                      |  and AddRoundKey   |\n",
    "                                | \n",
    "                                |   \n",
    "                        | Cipher Text |\n",
};

constexpr const char* kScreen3[] = {
    "   The transformations are applied to an array B in matrix form\n",
    "   B[ji], that is mapped in the following form:\n",
    "   (This is the 128 bits case or 16 bytes)\n",
    "  \n",
    "B[00]B[10]B[20]B[30]B[01]B[11]B[21]B[31]B[02]B[12]B[22]B[32]B[03]B[13]B[23]B[33]\n\n",
    " where the matrix is:\n\n\n",
    "     B[00] B[01] B[02] B[03] \n",
    "     B[10] B[11] B[12] B[13] \n",
    "     B[20] B[21] B[22] B[23] \n",
    "     B[30] B[31] B[32] B[33] \n",
    "                             \n\n",
};

// ------------------------------------------- texts by size and direction

// The words a text takes where the directions differ; in a text, {block},
// {B}, {stage}, {verb} and {result} stand for them.
struct DirectionWords {
  const char* block;   // the block the run is given
  const char* B;       // its name on the screens
  const char* stage;   // the walk after the key schedule
  const char* verb;    // what a program that checks the run does
  const char* result;  // the block of the last screen
};

constexpr DirectionWords kEnciphering = {"plain text", "B", "Encryption", "enciphers",
                                         "Cipher Text"};
constexpr DirectionWords kDeciphering = {"cipher text", "C", "Decryption", "deciphers",
                                         "Plain Text"};

constexpr struct {
  const char* name;
  const char* DirectionWords::*word;
} kWordFills[] = {{"block", &DirectionWords::block},
                  {"B", &DirectionWords::B},
                  {"stage", &DirectionWords::stage},
                  {"verb", &DirectionWords::verb},
                  {"result", &DirectionWords::result}};

// The numbers of the key's size, {bits}, {rounds}, {columns} and {bytes}
// in a text.
constexpr int keyBytesOf(KeySize size) {
  return 4 * keyWords(size);
}

constexpr struct {
  const char* name;
  int (*number)(KeySize);
} kNumberFills[] = {
    {"bits", keyBitsOf}, {"rounds", rounds}, {"columns", keyWords}, {"bytes", keyBytesOf}};

// Which key sizes a row of text is for. With a 128-bit key, screen 3 tells
// of Rijndael's wider blocks, as screen 1 does; with a longer key, AES's
// block stays as it is and the key alone grows, which the plan says in a
// row of its own.
enum class ForKeys { All, Of128Bits, Longer };

struct SizedText {
  ForKeys keys;
  const char* text;
};

// Below the matrix, what grows with the size.
constexpr SizedText kScreen3Growth[] = {
    {ForKeys::Of128Bits, " In the 192b case, we have to add 2 columns more\n"},
    {ForKeys::Of128Bits, " In the 256b case, we have to add 4 columns more\n"},
    {ForKeys::Longer, " The block is always these 16 bytes in 4 columns, whatever the key:\n"},
    {ForKeys::Longer,
     " only the key grows, to {columns} columns ({bytes} bytes) in the {bits}b case.\n"},
};

constexpr const char* kScreen4[] = {
    "\n\n",
    "  In   B[ji]  j is the row and i the column.\n\n",
    "  All  transformations are applied to B, except AddRoundKey(B,Kr),\n",
    "  it has another input, the sub-key  K[r][ji].\n\n",
    "  One of the most important things in   Rijndael  is the key schedule.\n",
    "  The sub-keys K[r] that it generates are loaded in a linear array W.\n",
    "  The lenght of the array  W  depend on the block and key length, \n",
    "  it provides the sub-keys K[r] to every round r.\n",
    "  \n",
    "  The number of rounds r depends also on the  block and key length.\n",
    "  If at least the block or key length is 256 bits, there are 14 rounds,\n",
    "  If both the block and key length are 128 bits, there are  10 rounds.\n",
    "  In the another cases, there are 12 rounds \n",
    "  \n",
};

// The plan, above the example's values.
constexpr SizedText kScreen5Plan[] = {
    {ForKeys::All, "  In this tutorial we will learn step by step how Rijndael works ,\n"},
    {ForKeys::All, "  with a {block}  {B}  of 128 bits and  a  key K of {bits} bits.\n"},
    {ForKeys::Longer, "  The block stays 128 bits whatever the key: only the key is longer.\n"},
    {ForKeys::All, "  We are going to see it in two parts:\n\n"},
    {ForKeys::All, "    1) key schedule to provide K[r].\n"},
    {ForKeys::All, "    2) {stage}  ({rounds} rounds in {bits} bits case).\n\n"},
    {ForKeys::All, "  We are going to use the {block} {B} \n\n"},
};

// Where the example comes from, in the three rows below the key, when it
// is no named example (walkthrough/examples.hpp): both values the learner's,
// or only the one given, and how to check the result. A deciphering run's
// cipher text is always given: the tutorial's own when it is the one the
// tutorial's own key gives its plain text.
constexpr const char* kOwnSource[] = {
    "  This is your own example, with the {block} and key you gave.\n",
};
constexpr const char* kKeyGivenSource[] = {
    "  Your own example: the key you gave, with the tutorial's own {block}.\n",
};
constexpr const char* kBlockGivenSource[] = {
    "  Your own example: the {block} you gave, with the tutorial's own key.\n",
};
constexpr const char* kHowToCheck[] = {
    "  Check it with any AES program that {verb} one block, or by hand\n",
    "   with FIPS-197: both give the {result} of the last screen.\n\n",
};

// The closing, and the blank row after it, which only the 128-bit plan has
// room for: a longer key's plan is a row longer, and a line feed on row 24
// would scroll a window of 24 rows.
constexpr SizedText kScreen5Closing[] = {
    {ForKeys::All, "  In each part we will explain how it works in detail.\n"},
    {ForKeys::All, "  The results are very easy to check in a few steps.\n"},
    {ForKeys::Of128Bits, " \n"},
};

// The results: the block the walk gave, what the other direction's quiet
// cipher does with it, and the block it gives back.
struct ResultsTexts {
  const char* given;
  const char* again;
  int (*quietly)(BlockMatrix&, int, int, const RoundKeyArray&);
  const char* back;
};

// The label of the compared run's block, under the run's own.
constexpr char kComparedResult[] = "  compared with  ";

constexpr ResultsTexts kEncipheringResults = {
    "    Cipher Text  ", "  The decipher procces applies the inverse transformations.\n",
    rijndaelDecrypt, " Decipher Text  "};
constexpr ResultsTexts kDecipheringResults = {
    "     Plain Text  ", "  Enciphered again with the same key, it gives back the cipher text:\n",
    rijndaelQuietEncrypt, " Encipher Text  "};

// ------------------------------------------------------------ the screens

// The text with each {name} filled in for this direction and key size.
class Filler {
 public:
  Filler(bool deciphers, KeySize size)
      : words_(deciphers ? kDeciphering : kEnciphering), size_(size) {}

  void print(const char* text) const {
    while (const char* open = std::strchr(text, '{')) {
      const char* close = std::strchr(open, '}');
      console::printf("%.*s", static_cast<int>(open - text), text);
      fill(open + 1, static_cast<std::size_t>(close - open - 1));
      text = close + 1;
    }
    console::printf("%s", text);
  }

  void print(const SizedText* texts, std::size_t count) const {
    const bool of128Bits = size_ == KeySize::Aes128;
    for (std::size_t n = 0; n < count; ++n) {
      const ForKeys keys = texts[n].keys;
      if (keys == ForKeys::All || (keys == ForKeys::Of128Bits) == of128Bits) {
        print(texts[n].text);
      }
    }
  }

  template <std::size_t N>
  void print(const SizedText (&texts)[N]) const {
    print(texts, N);
  }

  template <std::size_t N>
  void print(const char* const (&texts)[N]) const {
    for (const char* text : texts) {
      print(text);
    }
  }

 private:
  void fill(const char* name, std::size_t length) const {
    const auto is = [name, length](const char* fill) {
      return std::strlen(fill) == length && std::strncmp(fill, name, length) == 0;
    };
    for (const auto& word : kWordFills) {
      if (is(word.name)) {
        console::printf("%s", words_.*word.word);
      }
    }
    for (const auto& number : kNumberFills) {
      if (is(number.name)) {
        console::printf("%d", number.number(size_));
      }
    }
  }

  const DirectionWords& words_;
  KeySize size_;
};

Filler fillerFor(const Example& example) {
  return Filler(example.deciphers, keySizeForBits(8 * example.keyBytes));
}

// Drawn over whatever the terminal already shows: no clearing first.
void drawAlgorithmScreen() {
  console::gotoxy(28, 2);
  console::printf("Algorithm AES(Rijndael)\n\n\n\n\n");
  console::textcolor(14);
  printTexts(kScreen1);
  console::waitForEnter();
}

// The pause is split: the colour for the following screens is chosen
// between the prompt and the read.
void drawDiagramScreen() {
  console::clrscr();
  console::gotoxy(22, 2);
  printTexts(kScreen2);
  console::gotoxy(60, 24);
  console::printf("Press Enter....");
  console::textcolor(15);
  console::readCharacter();
}

template <std::size_t N>
void drawFixedScreen(const char* const (&lines)[N]) {
  console::clrscr();
  console::gotoxy(2, 2);
  printTexts(lines);
}

// Bytes in order as one string of hexadecimal digits.
void printDigits(const std::uint8_t* bytes, int count) {
  for (int n = 0; n < count; ++n) {
    console::printf("%02X", bytes[n]);
  }
}

void drawBlockScreen(const Example& example) {
  drawFixedScreen(kScreen3);
  fillerFor(example).print(kScreen3Growth);
  console::waitForEnter();
}

// The three rows below the key: the named example, or whose bytes these
// are. Only the block can be the tutorial's own when the key is given.
void printSource(const Example& example, const Filler& filler) {
  if (const NamedExample* named = namedExample(example)) {
    const auto& rows = example.deciphers ? named->decipheringRows : named->encipheringRows;
    printTexts(rows.data(), rows.size());
    return;
  }
  const bool ownBlock =
      example.deciphers ? !isTutorialsCiphertext(example) : example.plaintextGiven;
  if (!example.keyGiven) {
    filler.print(kBlockGivenSource);
  } else if (!ownBlock) {
    filler.print(kKeyGivenSource);
  } else {
    filler.print(kOwnSource);
  }
  filler.print(kHowToCheck);
}

// ------------------------------------------------ the compared run named

// How a compared block or key differs from the run's own, in the row below
// the value: the bits apart and the bytes that differ, the first three by
// number (one alone with its two values), and "and more" past them.
constexpr int kBytesNamed = 3;

struct ByteChanges {
  int bits;
  int bytes;
  int first[kBytesNamed];  // the numbers of the first kBytesNamed bytes
  std::uint8_t was;        // the first byte that differs, in the run
  std::uint8_t becomes;    // and in the compared run
};

ByteChanges changesOf(const std::uint8_t* own, const std::uint8_t* other, int count) {
  ByteChanges d{};
  for (int n = 0; n < count; ++n) {
    const int bits = differingBits(own[n], other[n]);
    if (bits == 0) {
      continue;
    }
    if (d.bytes == 0) {
      d.was = own[n];
      d.becomes = other[n];
    }
    if (d.bytes < kBytesNamed) {
      d.first[d.bytes] = n;
    }
    ++d.bytes;
    d.bits += bits;
  }
  return d;
}

// "bytes 0 and 15", "bytes 0, 5 and 9", "bytes 0, 5, 9 and more".
void printByteNumbers(const ByteChanges& d) {
  const int named = d.bytes < kBytesNamed ? d.bytes : kBytesNamed;
  console::printf("bytes %d", d.first[0]);
  for (int n = 1; n < named; ++n) {
    const bool last = n == named - 1 && d.bytes <= kBytesNamed;
    console::printf(last ? " and %d" : ", %d", d.first[n]);
  }
  if (d.bytes > kBytesNamed) {
    console::printf(" and more");
  }
}

// "  Compared with a plaintext 1 bit away (byte 0: 00 -> 80)."; what names
// the block or the key.
void printCompared(const char* what, const std::uint8_t* own, const std::uint8_t* other,
                   int count) {
  const ByteChanges d = changesOf(own, other, count);
  if (d.bits == 0) {
    console::printf("  Compared with the same %s: no bit differs.", what);
    return;
  }
  console::printf("  Compared with a %s %d bit%s away (", what, d.bits, d.bits == 1 ? "" : "s");
  if (d.bytes == 1) {
    console::printf("byte %d: %02X -> %02X", d.first[0], d.was, d.becomes);
  } else {
    printByteNumbers(d);
  }
  console::printf(").");
}

// The bytes as printDigits prints them, each marked where others differ;
// null others marks none.
void printMarkedDigits(const std::uint8_t* bytes, const std::uint8_t* others, int count) {
  if (others == nullptr) {
    printDigits(bytes, count);
    return;
  }
  for (int n = 0; n < count; ++n) {
    printComparedDigits(bytes[n], others[n]);
  }
}

void inByteOrder(const BlockMatrix& m, std::uint8_t (&bytes)[16]) {
  for (int n = 0; n < 16; ++n) {
    bytes[n] = m[n % 4][n / 4];
  }
}

void drawPlanScreen(const Example& example) {
  console::clrscr();
  console::gotoxy(2, 2);
  const Filler filler = fillerFor(example);
  filler.print(kScreen5Plan);
  std::uint8_t block[16];
  inByteOrder(example.deciphers ? example.ciphertext : example.plaintext, block);
  std::uint8_t compared[16];
  inByteOrder(example.compare, compared);
  const std::uint8_t* comparedKey = example.compareKeyGiven ? example.compareKey.data() : nullptr;
  // Each compared value is named in the blank row below the run's own.
  filler.print("  {B}  =  ");
  printMarkedDigits(block, example.compareGiven ? compared : nullptr, 16);
  console::printf(", in hexadecimal,\n");
  if (example.compareGiven) {
    printCompared(example.deciphers ? "ciphertext" : "plaintext", block, compared, 16);
  }
  console::printf("\n");
  console::printf("      and the key  \n\n");
  console::printf("  K  =  ");
  printMarkedDigits(example.key.data(), comparedKey, example.keyBytes);
  console::printf(". \n");
  if (comparedKey != nullptr) {
    printCompared("key", example.key.data(), comparedKey, example.keyBytes);
  }
  console::printf("\n");
  printSource(example, filler);
  filler.print(kScreen5Closing);
  console::waitForEnter();
}

}  // namespace

void showIntroduction(const Example& example) {
  drawAlgorithmScreen();
  drawDiagramScreen();
  drawBlockScreen(example);
  drawFixedScreen(kScreen4);
  console::waitForEnter();
  drawPlanScreen(example);
}

void showResults(BlockMatrix& A, const RoundKeyArray& W, int keyBits, bool deciphers,
                 const Practice* practice, const Comparison* compared) {
  const ResultsTexts& texts = deciphers ? kDecipheringResults : kEncipheringResults;
  // Drawn on a window cleared in the walk's colour, in its own.
  console::clrscr();
  console::textcolor(15);
  console::printf("\n\n\n");
  console::printf("%s", texts.given);
  if (compared != nullptr) {
    // The compared run's block right under the run's, byte under byte.
    printComparedBytes(A, &compared->output);
    console::printf("\n");
    console::printf("%s", kComparedResult);
    printComparedBytes(compared->output, &A);
    console::printf("\n\n");
  } else {
    printBytes(A);
    console::printf("\n\n\n");
  }
  console::printf("%s", texts.again);
  console::printf("  \n\n");
  texts.quietly(A, keyBits, 128, W);
  console::printf("\n");
  console::printf("%s", texts.back);
  printBytes(A);
  console::printf("\n\n\n\n\n\n");
  console::printf("  Any comment send to %s\n", kContactAddress);
  console::printf(" \n\n");
  // A worksheet was not answered: it has no score.
  if (practice != nullptr && !practice->worksheet) {
    drawScore(*practice);
    console::breakTextLine();
  }
  console::gotoxy(50, 24);
  console::printf("Press Enter to End");
  console::readCharacter();
}
