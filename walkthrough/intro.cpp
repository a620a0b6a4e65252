#include "walkthrough/intro.hpp"

#include <cstddef>
#include <cstdint>

#include "cipher/decrypt.hpp"
#include "cipher/encrypt.hpp"
#include "console/console.hpp"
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

// Below the matrix, what grows with the size. With a 128-bit key, Rijndael's
// wider blocks, as screen 1 tells of them; with a longer key, AES's block
// stays as it is and the key alone grows.
constexpr const char* kScreen3For128[] = {
    " In the 192b case, we have to add 2 columns more\n",
    " In the 256b case, we have to add 4 columns more\n",
};

constexpr const char* kScreen3For192[] = {
    " The block is always these 16 bytes in 4 columns, whatever the key:\n",
    " only the key grows, to 6 columns (24 bytes) in the 192b case.\n",
};

constexpr const char* kScreen3For256[] = {
    " The block is always these 16 bytes in 4 columns, whatever the key:\n",
    " only the key grows, to 8 columns (32 bytes) in the 256b case.\n",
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

// The plan, for each size of key. The block is 128 bits whatever the key,
// which a longer key's plan says in a line of its own.
constexpr const char* kScreen5For128[] = {
    "  In this tutorial we will learn step by step how Rijndael works ,\n",
    "  with a plain text  B  of 128 bits and  a  key K of 128 bits.\n",
    "  We are going to see it in two parts:\n\n",
    "    1) key schedule to provide K[r].\n",
    "    2) Encryption  (10 rounds in 128 bits case).\n\n",
    "  We are going to use the plain text B \n\n",
};

constexpr const char* kScreen5For192[] = {
    "  In this tutorial we will learn step by step how Rijndael works ,\n",
    "  with a plain text  B  of 128 bits and  a  key K of 192 bits.\n",
    "  The block stays 128 bits whatever the key: only the key is longer.\n",
    "  We are going to see it in two parts:\n\n",
    "    1) key schedule to provide K[r].\n",
    "    2) Encryption  (12 rounds in 192 bits case).\n\n",
    "  We are going to use the plain text B \n\n",
};

constexpr const char* kScreen5For256[] = {
    "  In this tutorial we will learn step by step how Rijndael works ,\n",
    "  with a plain text  B  of 128 bits and  a  key K of 256 bits.\n",
    "  The block stays 128 bits whatever the key: only the key is longer.\n",
    "  We are going to see it in two parts:\n\n",
    "    1) key schedule to provide K[r].\n",
    "    2) Encryption  (14 rounds in 256 bits case).\n\n",
    "  We are going to use the plain text B \n\n",
};

// A deciphering run's plan: the same rows, with the cipher text C to
// decipher in place of the plain text B.
constexpr const char* kDecipherScreen5For128[] = {
    "  In this tutorial we will learn step by step how Rijndael works ,\n",
    "  with a cipher text  C  of 128 bits and  a  key K of 128 bits.\n",
    "  We are going to see it in two parts:\n\n",
    "    1) key schedule to provide K[r].\n",
    "    2) Decryption  (10 rounds in 128 bits case).\n\n",
    "  We are going to use the cipher text C \n\n",
};

constexpr const char* kDecipherScreen5For192[] = {
    "  In this tutorial we will learn step by step how Rijndael works ,\n",
    "  with a cipher text  C  of 128 bits and  a  key K of 192 bits.\n",
    "  The block stays 128 bits whatever the key: only the key is longer.\n",
    "  We are going to see it in two parts:\n\n",
    "    1) key schedule to provide K[r].\n",
    "    2) Decryption  (12 rounds in 192 bits case).\n\n",
    "  We are going to use the cipher text C \n\n",
};

constexpr const char* kDecipherScreen5For256[] = {
    "  In this tutorial we will learn step by step how Rijndael works ,\n",
    "  with a cipher text  C  of 128 bits and  a  key K of 256 bits.\n",
    "  The block stays 128 bits whatever the key: only the key is longer.\n",
    "  We are going to see it in two parts:\n\n",
    "    1) key schedule to provide K[r].\n",
    "    2) Decryption  (14 rounds in 256 bits case).\n\n",
    "  We are going to use the cipher text C \n\n",
};

// Where the example comes from, in the three rows below the key, when it
// is no named example (walkthrough/examples.hpp): both values the learner's,
// or only the one given, and how to check the result.
constexpr const char* kOwnSource[] = {
    "  This is your own example, with the plain text and key you gave.\n",
    "  Check it with any AES program that enciphers one block, or by hand\n",
    "   with FIPS-197: both give the Cipher Text of the last screen.\n\n",
};
constexpr const char* kKeyGivenSource[] = {
    "  Your own example: the key you gave, with the tutorial's own plain text.\n",
    "  Check it with any AES program that enciphers one block, or by hand\n",
    "   with FIPS-197: both give the Cipher Text of the last screen.\n\n",
};
constexpr const char* kPlaintextGivenSource[] = {
    "  Your own example: the plain text you gave, with the tutorial's own key.\n",
    "  Check it with any AES program that enciphers one block, or by hand\n",
    "   with FIPS-197: both give the Cipher Text of the last screen.\n\n",
};
// The same for a deciphering run, whose cipher text is always given: the
// tutorial's own when it is the one the tutorial's own key gives its plain
// text.
constexpr const char* kOwnDecipherSource[] = {
    "  This is your own example, with the cipher text and key you gave.\n",
    "  Check it with any AES program that deciphers one block, or by hand\n",
    "   with FIPS-197: both give the Plain Text of the last screen.\n\n",
};
constexpr const char* kKeyGivenDecipherSource[] = {
    "  Your own example: the key you gave, with the tutorial's own cipher text.\n",
    "  Check it with any AES program that deciphers one block, or by hand\n",
    "   with FIPS-197: both give the Plain Text of the last screen.\n\n",
};
constexpr const char* kCiphertextGivenSource[] = {
    "  Your own example: the cipher text you gave, with the tutorial's own key.\n",
    "  Check it with any AES program that deciphers one block, or by hand\n",
    "   with FIPS-197: both give the Plain Text of the last screen.\n\n",
};

constexpr const char* kScreen5Closing[] = {
    "  In each part we will explain how it works in detail.\n",
    "  The results are very easy to check in a few steps.\n",
};
// The blank row after the closing, which only the 128-bit plan has room
// for: a longer key's plan is a row longer, and a line feed on row 24
// would scroll a window of 24 rows.
constexpr const char* kScreen5ClosingBlank = " \n";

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

// The texts of a screen for each size of key.
struct BySize {
  const char* const* lines;
  std::size_t count;
};

template <std::size_t N>
constexpr BySize bySize(const char* const (&lines)[N]) {
  return {lines, N};
}

void printForKeySize(const Example& example, BySize for128, BySize for192, BySize for256) {
  const int KC = keyColumns(8 * example.keyBytes);
  const BySize texts = KC == 6 ? for192 : KC == 8 ? for256 : for128;
  printTexts(texts.lines, texts.count);
}

void drawBlockScreen(const Example& example) {
  drawFixedScreen(kScreen3);
  printForKeySize(example, bySize(kScreen3For128), bySize(kScreen3For192), bySize(kScreen3For256));
  console::waitForEnter();
}

// A deciphering run of the learner's own: the key given or the tutorial's,
// and the cipher text given or, with another key, the tutorial's own.
void printDecipheringSource(const Example& example) {
  if (!example.keyGiven) {
    printTexts(kCiphertextGivenSource);
  } else if (isTutorialsCiphertext(example)) {
    printTexts(kKeyGivenDecipherSource);
  } else {
    printTexts(kOwnDecipherSource);
  }
}

// The three rows below the key: the named example, or whose bytes these are.
void printSource(const Example& example) {
  if (const NamedExample* named = namedExample(example)) {
    const auto& rows = example.deciphers ? named->decipheringRows : named->encipheringRows;
    printTexts(rows.data(), rows.size());
  } else if (example.deciphers) {
    printDecipheringSource(example);
  } else if (example.keyGiven && !example.plaintextGiven) {
    printTexts(kKeyGivenSource);
  } else if (example.plaintextGiven && !example.keyGiven) {
    printTexts(kPlaintextGivenSource);
  } else {
    printTexts(kOwnSource);
  }
}

void drawPlanScreen(const Example& example) {
  console::clrscr();
  console::gotoxy(2, 2);
  const bool d = example.deciphers;
  if (d) {
    printForKeySize(example, bySize(kDecipherScreen5For128), bySize(kDecipherScreen5For192),
                    bySize(kDecipherScreen5For256));
  } else {
    printForKeySize(example, bySize(kScreen5For128), bySize(kScreen5For192),
                    bySize(kScreen5For256));
  }
  const BlockMatrix& given = d ? example.ciphertext : example.plaintext;
  std::uint8_t block[16];
  for (int n = 0; n < 16; ++n) {
    block[n] = given[n % 4][n / 4];
  }
  console::printf(d ? "  C  =  " : "  B  =  ");
  printDigits(block, 16);
  console::printf(", in hexadecimal,\n\n");
  console::printf("      and the key  \n\n");
  console::printf("  K  =  ");
  printDigits(example.key.data(), example.keyBytes);
  console::printf(". \n\n");
  printSource(example);
  printTexts(kScreen5Closing);
  if (keyColumns(8 * example.keyBytes) == 4) {
    console::printf("%s", kScreen5ClosingBlank);
  }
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

void showResults(BlockMatrix& A, const RoundKeyArray& W, int keyBits) {
  console::printf("\n\n\n");
  console::printf("    Cipher Text  ");
  printBytes(A);
  console::printf("\n\n\n");
  console::printf("  The decipher procces applies the inverse transformations.\n");
  console::printf("  \n\n");
  rijndaelDecrypt(A, keyBits, 128, W);
  console::printf("\n");
  console::printf(" Decipher Text  ");
  printBytes(A);
  console::printf("\n\n\n\n\n\n");
  console::printf("  Any comment send to %s\n", kContactAddress);
  console::printf(" \n\n");
  console::gotoxy(50, 24);
  console::printf("Press Enter to End");
  console::readCharacter();
}

void showDecipherResults(BlockMatrix& A, const RoundKeyArray& W, int keyBits) {
  console::printf("\n\n\n");
  console::printf("     Plain Text  ");
  printBytes(A);
  console::printf("\n\n\n");
  console::printf("  Enciphered again with the same key, it gives back the cipher text:\n");
  console::printf("  \n\n");
  rijndaelQuietEncrypt(A, keyBits, 128, W);
  console::printf("\n");
  console::printf(" Encipher Text  ");
  printBytes(A);
  console::printf("\n\n\n\n\n\n");
  console::printf("  Any comment send to %s\n", kContactAddress);
  console::printf(" \n\n");
  console::gotoxy(50, 24);
  console::printf("Press Enter to End");
  console::readCharacter();
}
