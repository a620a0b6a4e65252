#include "walkthrough/keysched.hpp"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "cipher/tables.hpp"
#include "console/console.hpp"
#include "walkthrough/detail.hpp"
#include "walkthrough/screen.hpp"

namespace {

// ---------------------------------------------------------------------------
// Fixed texts. Each table is printed from (2, 2) one text after the other,
// so the line breaks inside the texts place every line.

constexpr const char* kExplanationTexts128[] = {
    "             1)  Key schedule  \n\n\n",
    " \n",
    "     The key schedule is used to provide the sub-keys K[r] \n",
    "     Beginning with the key K, we extend it, and get the lineal array W.\n",
    "     W is an array with length  [Nb*(Nr+1)], where  Nb is the number of\n",
    "     columns  of  the matrix  B[i,j],  and  Nr  is the number of rounds.\n",
    "      \n",
    "      \n\n",
    "     In this case Nb=4, Nr=10, so W  have [4*(10+1)] = 44 words of 32b.\n",
    "     Every block of 4 words have 128b and it is the sub-key[r].\n",
    // The blank after the break puts "of the key" in column 2.
    "     The first sub-key  is  K[0] = (W[0],W[1],W[2],W[3]), which is the copy\n ",
    "     of the key  K\n",
    "     The next sub-keys are derivated from the K[0]. The rule is shown in\n",
    "     the next screen.\n",
    "      \n",
};

constexpr const char* kExplanationTexts192[] = {
    "             1)  Key schedule  \n\n\n",
    " \n",
    "     The key schedule is used to provide the sub-keys K[r] \n",
    "     Beginning with the key K, we extend it, and get the lineal array W.\n",
    "     W is an array with length  [Nb*(Nr+1)], where  Nb is the number of\n",
    "     columns  of  the matrix  B[i,j],  and  Nr  is the number of rounds.\n",
    "      \n",
    "      \n\n",
    "     In this case Nb=4, Nr=12, so W  have [4*(12+1)] = 52 words of 32b.\n",
    "     Every block of 4 words have 128b and it is the sub-key[r].\n",
    "     The key K of 192b has Nk=6 words, which are copied to W[0] ... W[5]:\n",
    "     they are K[0] = (W[0],W[1],W[2],W[3]) and the first half of K[1].\n",
    "     The next words are derivated from them, Nk=6 words at a time. The\n",
    "     rule is shown in the next screen.\n",
    "      \n",
};

constexpr const char* kExplanationTexts256[] = {
    "             1)  Key schedule  \n\n\n",
    " \n",
    "     The key schedule is used to provide the sub-keys K[r] \n",
    "     Beginning with the key K, we extend it, and get the lineal array W.\n",
    "     W is an array with length  [Nb*(Nr+1)], where  Nb is the number of\n",
    "     columns  of  the matrix  B[i,j],  and  Nr  is the number of rounds.\n",
    "      \n",
    "      \n\n",
    "     In this case Nb=4, Nr=14, so W  have [4*(14+1)] = 60 words of 32b.\n",
    "     Every block of 4 words have 128b and it is the sub-key[r].\n",
    "     The key K of 256b has Nk=8 words, which are copied to W[0] ... W[7]:\n",
    "     they are K[0] = (W[0],W[1],W[2],W[3]) and K[1] = (W[4],...,W[7]).\n",
    "     The next words are derivated from them, Nk=8 words at a time. The\n",
    "     rule is shown in the next screen.\n",
    "      \n",
};

// The first pass, the first word of the next, and the last words: W ends at
// W[43], the last round constant is rcon[10].
constexpr const char* kRuleTexts128[] = {
    " \n",
    " \n",
    "       The rule to derive the sub-keys is the following:\n\n\n",
    "   W[4]  =  W[0] xor temp1               \n",
    "   W[5]  =  W[1] xor W[4]          Check up the cases of W[i]\n",
    "   W[6]  =  W[2] xor W[5]         where i mod Nk <> 0, the rule is:\n",
    "   W[7]  =  W[3] xor W[6]         W[i] = W[i-Nk] xor W[i-1],\n",
    "   W[8]  =  W[4] xor temp2        with  Nk=4. \n",
    "        ...                       Where i mod Nk = 0, we have\n",
    "   W[40] =  W[36] xor temp10      W[i] = W[i-Nk] xor tempk, where\n",
    "        ...                       tempk = SubByte[S(1)(W[i-1])] xor rcon[k]\n",
    "   W[43] =  W[39] xor W[42]\n",
    "                                  SubByte is applied to W[i-1]\n",
    "                                  with a  byte shifted, and rcon[k],\n",
    "   is defined as   rcon[k] = (RC[k], 00, 00, 00), with  RC[1] = 1, \n",
    "   and RC[k]  =  X*RC[k-1] =  X^(k-1), are elements in  GF(2^8).\n",
    "   k = i/4, i = 4,8,12,...,40\n",
};

// One pass of six words, the first of the next, and the last words.
constexpr const char* kRuleTexts192[] = {
    " \n",
    " \n",
    "       The rule to derive the sub-keys is the following:\n\n\n",
    "   W[6]  =  W[0] xor temp1\n",
    "   W[7]  =  W[1] xor W[6]          Check up the cases of W[i]\n",
    "   W[8]  =  W[2] xor W[7]          where i mod Nk <> 0, the rule is:\n",
    "   W[9]  =  W[3] xor W[8]          W[i] = W[i-Nk] xor W[i-1],\n",
    "   W[10] =  W[4] xor W[9]          with  Nk=6.\n",
    "   W[11] =  W[5] xor W[10]         Where i mod Nk = 0, we have\n",
    "   W[12] =  W[6] xor temp2         W[i] = W[i-Nk] xor tempk, where\n",
    "        ...                        tempk = SubByte[S(1)(W[i-1])] xor rcon[k]\n",
    "   W[48] =  W[42] xor temp8        SubByte is applied to W[i-1]\n",
    "        ...                        with a  byte shifted, and rcon[k],\n",
    "   W[51] =  W[45] xor W[50]\n",
    "   is defined as   rcon[k] = (RC[k], 00, 00, 00), with  RC[1] = 1, \n",
    "   and RC[k]  =  X*RC[k-1] =  X^(k-1), are elements in  GF(2^8).\n",
    "   k = i/6, i = 6,12,18,...,48\n",
};

// Eight words a pass; the middle one, i mod 8 = 4, goes through the S-box
// alone.
constexpr const char* kRuleTexts256[] = {
    " \n",
    " \n",
    "       The rule to derive the sub-keys is the following:\n\n\n",
    "   W[8]  =  W[0] xor temp1\n",
    "   W[9]  =  W[1] xor W[8]             Check up the cases of W[i]\n",
    "   W[10] =  W[2] xor W[9]             where i mod 4 <> 0, the rule is:\n",
    "   W[11] =  W[3] xor W[10]            W[i] = W[i-Nk] xor W[i-1],\n",
    "   W[12] =  W[4] xor SubByte(W[11])   with  Nk=8.\n",
    "   W[13] =  W[5] xor W[12]            Where i mod Nk = 4, we have\n",
    "   W[14] =  W[6] xor W[13]            W[i] = W[i-Nk] xor SubByte(W[i-1]),\n",
    "   W[15] =  W[7] xor W[14]            with no byte shifted and no rcon.\n",
    "   W[16] =  W[8] xor temp2            Where i mod Nk = 0, we have\n",
    "        ...                           W[i] = W[i-Nk] xor tempk, where\n",
    "   W[56] =  W[48] xor temp7           tempk = SubByte[S(1)(W[i-1])] xor rcon[k]\n",
    "        ...                           SubByte is applied to W[i-1]\n",
    "   W[59] =  W[51] xor W[58]           with a  byte shifted, and rcon[k],\n",
    "   is defined as   rcon[k] = (RC[k], 00, 00, 00), with  RC[1] = 1, \n",
    "   and RC[k]  =  X*RC[k-1] =  X^(k-1), are elements in  GF(2^8).\n",
    "   k = i/8, i = 8,16,24,...,56\n",
};

// ---------------------------------------------------------------------------
// The sizes. A pass derives the next Nk words, column by column of tk, on a
// few screens; each screen completes at most one round key.

struct Texts {
  const char* const* lines;
  std::size_t count;
};

template <std::size_t N>
constexpr Texts texts(const char* const (&lines)[N]) {
  return {lines, N};
}

enum class Derivation {
  kFirstWord,    // rotated, through the S-box, and the round constant
  kSubByteWord,  // through the S-box alone (i mod 8 = 4)
  kXorWords,     // the word Nk places back XOR the one just made
};

struct PassScreen {
  Derivation derivation;
  int first;  // the first column of tk it derives
  int count;  // how many
};

struct Pass {
  const PassScreen* screens;
  std::size_t count;
};

template <std::size_t N>
constexpr Pass pass(const PassScreen (&screens)[N]) {
  return {screens, N};
}

constexpr PassScreen kPass128[] = {
    {Derivation::kFirstWord, 0, 1},
    {Derivation::kXorWords, 1, 3},
};
constexpr PassScreen kPass192[] = {
    {Derivation::kFirstWord, 0, 1},
    {Derivation::kXorWords, 1, 3},
    {Derivation::kXorWords, 4, 2},
};
constexpr PassScreen kPass256[] = {
    {Derivation::kFirstWord, 0, 1},
    {Derivation::kXorWords, 1, 3},
    {Derivation::kSubByteWord, 4, 1},
    {Derivation::kXorWords, 5, 3},
};

struct KeySize {
  int KC;
  int ROUNDS;
  Texts explanation;
  Texts rule;
  // The key's own screen: its title, and below the grid the round keys the
  // key already is, on rows 18 and 20, or a note on row 20.
  const char* keyTitle;
  int keyRoundKeys;
  const char* keyNote;
  Pass pass;
  // The XOR words are those whose number is not a multiple of this.
  int xorWordsNotMultipleOf;
};

constexpr KeySize kKeySizes[] = {
    {4, 10, texts(kExplanationTexts128), texts(kRuleTexts128), "The sub-key K[0]", 0, nullptr,
     pass(kPass128), 4},
    {6, 12, texts(kExplanationTexts192), texts(kRuleTexts192), "The key K = (W[0], ..., W[5])", 1,
     "W[4] and W[5] are the first half of K[1]; its other two words come next.", pass(kPass192), 6},
    {8, 14, texts(kExplanationTexts256), texts(kRuleTexts256), "The key K = (W[0], ..., W[7])", 2,
     nullptr, pass(kPass256), 4},
};

const KeySize& keySize(int keyBits) {
  const int KC = keyColumns(keyBits);
  return kKeySizes[KC == 4 ? 0 : KC == 6 ? 1 : 2];
}

// ---------------------------------------------------------------------------
// Expansion steps shared by several screens.

// The block's columns (Nb): 4 whatever the key, so round keys are 4 words.
constexpr int BC = 4;

// Copies columns first ... first + count - 1 of tk into W as words t + first,
// ...; the key needs (ROUNDS + 1) * BC words and the store stops there.
void storeWords(RoundKeyArray& W, const KeyMatrix& tk, int first, int count, int ROUNDS, int t) {
  for (int j = first; j < first + count && t + j < (ROUNDS + 1) * BC; ++j) {
    for (int i = 0; i < 4; ++i) {
      W[(t + j) / BC][i][(t + j) % BC] = tk[i][j];
    }
  }
}

// The words first ... first + count - 1 of W as a Matrix grid: word n is
// column n mod BC of K[n div BC].
void drawWordGrid(int x0, int y0, const RoundKeyArray& W, int first, int count) {
  for (int i = 0; i < count; ++i) {
    const int n = first + i;
    for (int j = 0; j < 4; ++j) {
      console::gotoxy(x0 + 4 * i, y0 + 2 * j);
      console::printf("%02X ", W[n / BC][j][n % BC]);
    }
  }
}

void drawRoundKeyLine(int row, int r, const BlockMatrix& roundKey) {
  console::gotoxy(3, row);
  console::printf("Sub-Key K[%d", r);
  console::printf("] = ");
  printBytes(roundKey);
}

// ---------------------------------------------------------------------------
// The screens, in the order the stage shows them.

void drawExplanationScreen(const KeySize& size) {
  console::textcolor(10);
  console::clrscr();
  console::gotoxy(2, 2);
  printTexts(size.explanation.lines, size.explanation.count);
  console::waitForEnter();
}

void drawRuleScreen(const KeySize& size) {
  console::clrscr();
  console::gotoxy(2, 2);
  printTexts(size.rule.lines, size.rule.count);
  console::waitForEnter();
}

// Shows the key as W holds it, so the screen proves the store.
void drawKeyScreen(const KeySize& size, const RoundKeyArray& W) {
  console::clrscr();
  console::gotoxy(14, 5);
  console::printf("%s", size.keyTitle);
  drawWordGrid(10, 8, W, 0, size.KC);
  for (int r = 0; r < size.keyRoundKeys; ++r) {
    drawRoundKeyLine(18 + 2 * r, r, W[r]);
  }
  if (size.keyNote != nullptr) {
    console::gotoxy(3, 20);
    console::printf("%s", size.keyNote);
  }
  console::waitForEnter();
  console::clrscr();
}

// Column j of tk XOR the substituted bytes, one byte a row from row 9: the
// byte and what it meets on the right, the result on the left.
void drawSubstitutedXor(KeyMatrix& tk, int j, const std::uint8_t (&substituted)[4]) {
  for (int i = 0; i < 4; ++i) {
    console::gotoxy(11, 9 + 2 * i);
    console::printf("%02X ", tk[i][j]);
    console::printf(" xor ");
    console::printf("%02X ", substituted[i]);
    tk[i][j] ^= substituted[i];
    console::gotoxy(6, 9 + 2 * i);
    console::printf("%02X ", tk[i][j]);
    console::printf("=");
  }
}

// Word t, the first of a pass: the last word rotated and put through the
// S-box, then the round constant.
void drawFirstWordScreen(KeyMatrix& tk, int KC, int t, int& rconpointer) {
  console::gotoxy(2, 2);
  console::printf("Evaluation of W[i], where i is multiple of %d, the rule is:\n", KC);
  console::printf("          W[i] = W[i-%d] xor SubByte[S(1)(W[i-1])] xor rcon[k]", KC);

  console::gotoxy(3, 6);
  console::printf(" W[%d", t);
  console::printf("] = ");
  console::printf(" W[%d", t - KC);
  console::printf("] xor SubByte(S(1)(W[%d", t - 1);
  console::printf("]))");

  // The last word rotated by a byte on its way through the S-box.
  std::uint8_t substituted[4];
  for (int i = 0; i < 4; ++i) {
    substituted[i] = S[tk[(i + 1) % 4][KC - 1]];
  }
  drawSubstitutedXor(tk, 0, substituted);

  console::gotoxy(4, 18);
  console::printf(" W[%d", t);
  console::printf("][0] = ");
  console::printf(" W[%d", t);
  console::printf("][0] xor rcon[%d", rconpointer + 1);
  console::printf("]");

  console::gotoxy(16, 20);
  console::printf("%02X ", tk[0][0]);
  console::printf(" xor %02X", rcon[rconpointer]);
  // Only the low byte of a round constant is ever non-zero.
  tk[0][0] ^= static_cast<std::uint8_t>(rcon[rconpointer]);
  ++rconpointer;
  console::gotoxy(9, 20);
  console::printf("%02X ", tk[0][0]);
  console::printf(" = ");
}

// Word t + 4 of a pass of eight: the word before it through the S-box, with
// neither rotation nor round constant.
void drawSubByteWordScreen(KeyMatrix& tk, int KC, int t) {
  const int n = t + 4;
  console::gotoxy(2, 2);
  console::printf("Evaluation of W[i], where i mod %d = 4, the rule is:\n", KC);
  console::printf("          W[i] = W[i-%d] xor SubByte(W[i-1])", KC);

  console::gotoxy(3, 6);
  console::printf(" W[%d] =  W[%d] xor SubByte(W[%d])", n, n - KC, n - 1);

  std::uint8_t substituted[4];
  for (int i = 0; i < 4; ++i) {
    substituted[i] = S[tk[i][3]];
  }
  drawSubstitutedXor(tk, 4, substituted);

  console::gotoxy(4, 18);
  console::printf(" Here W[%d] is not shifted and no rcon[k] is added.", n - 1);
}

// Words side by side, 27 columns apart, each the one Nk places back XOR the
// one just made.
void drawXorWordsScreen(KeyMatrix& tk, const KeySize& size, const PassScreen& screen, int t) {
  const int KC = size.KC;
  const int s = t + screen.first - 1;
  console::gotoxy(2, 2);
  console::printf("Evaluation of W[i], where i is not a multiple of %d, the rule is:\n",
                  size.xorWordsNotMultipleOf);
  console::printf("                         W[i] = W[i-%d] xor W[i-1]", KC);

  for (int m = 1; m <= screen.count; ++m) {
    console::gotoxy(2 + 27 * (m - 1), 6);
    console::printf(" W[%d", s + m);
    console::printf("] = ");
    console::printf(" W[%d", s + m - KC);
    console::printf("] xor W[%d", s + m - 1);
    console::printf("]");
  }

  for (int j = screen.first; j < screen.first + screen.count; ++j) {
    const int b = 27 * (j - screen.first);
    for (int i = 0; i < 4; ++i) {
      console::gotoxy(12 + b, 9 + 2 * i);
      console::printf("%02X ", tk[i][j]);
      console::printf(" xor ");
      console::printf("%02X ", tk[i][j - 1]);
      tk[i][j] ^= tk[i][j - 1];
      console::gotoxy(5 + b, 9 + 2 * i);
      console::printf("%02X ", tk[i][j]);
      console::printf(" =");
    }
  }
}

// ---------------------------------------------------------------------------
// More working (--detail): FIPS-197 Appendix A's rows for the word a screen
// derived, in the free block right of its bytes.

using Word = std::array<std::uint8_t, 4>;

Word wordOf(const RoundKeyArray& W, int n) {
  return {W[n / BC][0][n % BC], W[n / BC][1][n % BC], W[n / BC][2][n % BC], W[n / BC][3][n % BC]};
}

// Rows from row 8: the label from column 30, the word's bytes from column
// 52. Each row is one printf that starts with blanks and ends in a line
// break, so that in the text to a file it stands on a line of its own.
void drawAppendixRow(int row, const char* label, const Word& w) {
  console::gotoxy(28, 8 + row);
  console::printf("  %-22s%02X %02X %02X %02X\n", label, w[0], w[1], w[2], w[3]);
}

struct Label {
  char text[24];
};

Label label(const char* format, int n) {
  Label out{};
  std::snprintf(out.text, sizeof out.text, format, n);
  return out;
}

// Word t, the first of a pass, as the Appendix tabulates it. W holds the
// words the screen read and made; the steps between are worked out for
// display in the Appendix's order, which takes the round constant before
// the XOR with W[t-Nk].
void drawAppendixFirstWordRows(const RoundKeyArray& W, int KC, int t) {
  const Word temp = wordOf(W, t - 1);
  const Word rotated = {temp[1], temp[2], temp[3], temp[0]};
  Word substituted;
  for (int i = 0; i < 4; ++i) {
    substituted[i] = S[rotated[i]];
  }
  // The text numbers the constants from 1: Rcon[1] is rcon[0].
  const int k = t / KC;
  const Word constant = {static_cast<std::uint8_t>(rcon[k - 1]), 0, 0, 0};
  Word withConstant;
  for (int i = 0; i < 4; ++i) {
    withConstant[i] = substituted[i] ^ constant[i];
  }
  drawAppendixRow(0, label("temp = W[%d]", t - 1).text, temp);
  drawAppendixRow(1, "After RotWord()", rotated);
  drawAppendixRow(2, "After SubWord()", substituted);
  drawAppendixRow(3, label("Rcon[%d]", k).text, constant);
  drawAppendixRow(4, "After XOR with Rcon", withConstant);
  drawAppendixRow(5, label("w[i-Nk] = W[%d]", t - KC).text, wordOf(W, t - KC));
  drawAppendixRow(6, label("w[i] = W[%d]", t).text, wordOf(W, t));
}

// Word n = t + 4 of a pass of eight: the S-box alone, four rows.
void drawAppendixSubByteWordRows(const RoundKeyArray& W, int KC, int n) {
  const Word temp = wordOf(W, n - 1);
  Word substituted;
  for (int i = 0; i < 4; ++i) {
    substituted[i] = S[temp[i]];
  }
  drawAppendixRow(0, label("temp = W[%d]", n - 1).text, temp);
  drawAppendixRow(1, "After SubWord()", substituted);
  drawAppendixRow(2, label("w[i-Nk] = W[%d]", n - KC).text, wordOf(W, n - KC));
  drawAppendixRow(3, label("w[i] = W[%d]", n).text, wordOf(W, n));
}

// One screen of a pass: the words it derives go into W at once, and the
// round key they complete, if any, is shown whole on row 20.
void drawPassScreen(KeyMatrix& tk, RoundKeyArray& W, const KeySize& size, const PassScreen& screen,
                    int t, int& rconpointer) {
  switch (screen.derivation) {
    case Derivation::kFirstWord:
      drawFirstWordScreen(tk, size.KC, t, rconpointer);
      break;
    case Derivation::kSubByteWord:
      drawSubByteWordScreen(tk, size.KC, t);
      break;
    case Derivation::kXorWords:
      drawXorWordsScreen(tk, size, screen, t);
      break;
  }
  storeWords(W, tk, screen.first, screen.count, size.ROUNDS, t);
  if (detailShown() && screen.derivation == Derivation::kFirstWord) {
    drawAppendixFirstWordRows(W, size.KC, t);
  } else if (detailShown() && screen.derivation == Derivation::kSubByteWord) {
    drawAppendixSubByteWordRows(W, size.KC, t + screen.first);
  }
  for (int n = t + screen.first; n < t + screen.first + screen.count; ++n) {
    if (n % BC == BC - 1) {
      drawRoundKeyLine(20, n / BC, W[n / BC]);
    }
  }
  console::waitForEnter();
  console::clrscr();
}

}  // namespace

int rijndaelKeySched(const KeyMatrix& k, int keyBits, int /*blockBits*/, RoundKeyArray& W) {
  const KeySize& size = keySize(keyBits);
  const int KC = size.KC;
  const int ROUNDS = size.ROUNDS;
  int rconpointer = 0;

  drawExplanationScreen(size);
  drawRuleScreen(size);

  KeyMatrix tk{};
  for (int j = 0; j < KC; ++j) {
    for (int i = 0; i < 4; ++i) {
      tk[i][j] = k[i][j];
    }
  }
  storeWords(W, tk, 0, KC, ROUNDS, 0);
  drawKeyScreen(size, W);

  // The last pass stops where the words end.
  for (int t = KC; t < (ROUNDS + 1) * BC; t += KC) {
    for (std::size_t n = 0;
         n < size.pass.count && t + size.pass.screens[n].first < (ROUNDS + 1) * BC; ++n) {
      drawPassScreen(tk, W, size, size.pass.screens[n], t, rconpointer);
    }
  }
  return 0;
}
