#include "walkthrough/keysched.hpp"

#include <cstdint>

#include "cipher/tables.hpp"
#include "console/console.hpp"
#include "walkthrough/screen.hpp"

namespace {

// ---------------------------------------------------------------------------
// Fixed texts. Each table is printed from (2, 2) one text after the other,
// so the line breaks inside the texts place every line.

constexpr const char* kExplanationTexts[] = {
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

constexpr const char* kRuleTexts[] = {
    " \n",
    " \n",
    "       The rule to derive the sub-keys is the following:\n\n\n",
    "   W[4]  =  W[0] xor temp1               \n",
    "   W[5]  =  W[1] xor W[4]          Check up the cases of W[i]\n",
    "   W[6]  =  W[2] xor W[5]         where i mod Nk <> 0, the rule is:\n",
    "   W[7]  =  W[3] xor W[6]         W[i] = W[i-Nk] xor W[i-1],\n",
    "   W[8]  =  W[4] xor temp2        with  Nr=4. \n",
    "        ...                       Where i mod Nk = 0, we have\n",
    "   W[43] =  W[39] xor W[42]       W[i] = W[i-Nk] xor tempk, where\n",
    "   W[44] =  W[40] xor temp11      tempk = SubByte[S(1)(W[i-1])] xor rcon[k]\n\n",
    "                                  SubByte is applied to W[i-1]\n",
    "                                  with a  byte shifted, and rcon[k],\n",
    "   is defined as   rcon[k] = (RC[k], 00, 00, 00), with  RC[1] = 1, \n",
    "   and RC[k]  =  X*RC[k-1] =  X^(k-1), are elements in  GF(2^8).\n",
    "   k = i/4, i = 4,8,12,...,44\n",
};

// ---------------------------------------------------------------------------
// Expansion steps shared by several screens.

// Copies the columns of tk into W as words t, t + 1, ...; W has room for
// (ROUNDS + 1) * BC words and the store stops there.
void storeWords(RoundKeyArray& W, const BlockMatrix& tk, int KC, int BC, int ROUNDS, int& t) {
  for (int j = 0; j < KC && t < (ROUNDS + 1) * BC; ++j, ++t) {
    for (int i = 0; i < 4; ++i) {
      W[t / BC][i][t % BC] = tk[i][j];
    }
  }
}

// ---------------------------------------------------------------------------
// The screens, in the order the stage shows them.

void drawExplanationScreen() {
  console::textcolor(10);
  console::clrscr();
  console::gotoxy(2, 2);
  printTexts(kExplanationTexts);
  console::waitForEnter();
}

void drawRuleScreen() {
  console::clrscr();
  console::gotoxy(2, 2);
  printTexts(kRuleTexts);
  console::waitForEnter();
}

// Shows K[0] as W holds it, so the screen proves the store.
void drawFirstKeyScreen(const BlockMatrix& firstKey) {
  console::clrscr();
  console::gotoxy(14, 5);
  console::printf("The sub-key K[0]");
  drawMatrixGrid(10, 8, firstKey);
  console::waitForEnter();
  console::clrscr();
}

// Word t, the first of round key t / 4: the last word rotated and put
// through the S-box, then the round constant.
void drawFirstWordScreen(BlockMatrix& tk, int KC, int t, int& rconpointer) {
  console::gotoxy(2, 2);
  console::printf("Evaluation of W[i], where i is multiple of 4, the rule is:\n");
  console::printf("          W[i] = W[i-4] xor SubByte[S(1)(W[i-1])] xor rcon[k]");

  console::gotoxy(3, 6);
  console::printf(" W[%d", t);
  console::printf("] = ");
  console::printf(" W[%d", t - 4);
  console::printf("] xor SubByte(S(1)(W[%d", t - 1);
  console::printf("]))");

  for (int i = 0; i < 4; ++i) {
    const std::uint8_t substituted = S[tk[(i + 1) % 4][KC - 1]];
    console::gotoxy(11, 9 + 2 * i);
    console::printf("%02X ", tk[i][0]);
    console::printf(" xor ");
    console::printf("%02X ", substituted);
    tk[i][0] ^= substituted;
    console::gotoxy(6, 9 + 2 * i);
    console::printf("%02X ", tk[i][0]);
    console::printf("=");
  }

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

  console::waitForEnter();
  console::clrscr();
}

// Words t + 1 ... t + 3, each the one four places back XOR the one just
// made; then the whole new round key, which goes into W.
void drawRemainingWordsScreen(BlockMatrix& tk, RoundKeyArray& W, int KC, int BC, int ROUNDS,
                              int& t) {
  const int s = t;
  console::gotoxy(2, 2);
  console::printf("Evaluation of W[i], where i is not a multiple of 4, the rule is:\n");
  console::printf("                         W[i] = W[i-4] xor W[i-1]");

  for (int m = 1; m <= 3; ++m) {
    console::gotoxy(2 + 27 * (m - 1), 6);
    console::printf(" W[%d", s + m);
    console::printf("] = ");
    console::printf(" W[%d", s + m - 4);
    console::printf("] xor W[%d", s + m - 1);
    console::printf("]");
  }

  for (int j = 1; j < KC; ++j) {
    const int b = 27 * (j - 1);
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

  console::gotoxy(3, 20);
  console::printf("Sub-Key K[%d", t / 4);
  console::printf("] = ");
  printBytes(tk);
  storeWords(W, tk, KC, BC, ROUNDS, t);

  console::waitForEnter();
  console::clrscr();
}

}  // namespace

int rijndaelKeySched(const BlockMatrix& k, int /*keyBits*/, int /*blockBits*/, RoundKeyArray& W) {
  const int KC = 4;
  const int BC = 4;
  const int ROUNDS = 10;
  int rconpointer = 0;

  drawExplanationScreen();
  drawRuleScreen();

  BlockMatrix tk;
  for (int j = 0; j < KC; ++j) {
    for (int i = 0; i < 4; ++i) {
      tk[i][j] = k[i][j];
    }
  }
  int t = 0;
  storeWords(W, tk, KC, BC, ROUNDS, t);
  drawFirstKeyScreen(W[0]);

  while (t < (ROUNDS + 1) * BC) {
    drawFirstWordScreen(tk, KC, t, rconpointer);
    drawRemainingWordsScreen(tk, W, KC, BC, ROUNDS, t);
  }
  return 0;
}
