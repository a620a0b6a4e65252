#include "walkthrough/encrypt.hpp"

#include <cstdint>

#include "cipher/affine.hpp"
#include "cipher/round.hpp"
#include "cipher/tables.hpp"
#include "console/console.hpp"
#include "walkthrough/bits.hpp"
#include "walkthrough/detail.hpp"
#include "walkthrough/rounds.hpp"
#include "walkthrough/screen.hpp"

namespace {

// ---------------------------------------------------------------------------
// Fixed texts
// ---------------------------------------------------------------------------

constexpr TextRow kInitialKeyAdditionText[] = {
    {18, "This transformation  applies a XOR between every entry of  "},
    {19, "matrices  B[j,i] and  K[0][j,i],  i.e."},
    {20, "  B[j,i]  =  B[j,i] XOR K[0][j,i] "},
    {21, "  "},
};

constexpr TextRow kByteSubstitutionText[] = {
    {18, "This transformation replaces every  entry  of the"},
    {19, "input B[j,i] by  the result of two operations:"},
    {20, "The first operation maps  entries to their multiplicative inverse"},
    {21, "in GF(2^8). Every entry (a byte) has a polynomial representation"},
    {22, "with the irreducible polynomial f(x)=x^8+x^4+x^3+x+1."},
    {23, "The zero is mapped to zero."},
};

constexpr TextRow kLinearTransformationText[] = {
    {18, "The second opetation applies a linear transformation"},
    {19, "from GF(2^8) to GF(2^8) for every entry (byte) of the matrix."},
    {20, "The inputs are the bits x7,..,x0 in a[j,i]^-1 and the"},
    {21, "outputs are y7,..,y0, this is the new  element B[j,i]"},
    {22, "And this is the final output in the transformation SubByte"},
};

// The block keeps its 4 columns whatever the key, and so its shifts.
constexpr TextRow kShiftRowText[] = {
    {17, "This transformation is applied to the rows of  B[j,i], it"},
    {18, "shifts   bytes in the rows.  Row  1 is not shifted,"},
    {19, "row 2 is shifted 1 byte,  row 3 shifted 2 bytes"},
    {20, "and  row 4, 3 bytes, whatever the key: 128, 192 or 256b."},
    {21, "The block always has 4 columns, so the shifts stay the same."},
};

constexpr TextRow kMixColumnText[] = {
    {17, "This transformation is applied to the columns of B[j,i].\n"},
    {18, "We can see each column as a polynomial  of  GF(2^8)[x] \n"},
    {19, "So Mixcolumn multiplies each column by the constant polynomial\n "},
    {20, "  c(x)=03x^3 + 01x^2 + 01x + 02,   modulus   x^4 + 1 \n"},
    {21, "The coeficients are shown in hexadecimal, and they are in GF(2^8).\n"},
};

constexpr TextRow kKeyAdditionText[] = {
    {17, "This transformation only does an XOR between every entry the matrix"},
    {18, "B[j,i] and every entry of  K[r][j,i] from the Key schedule."},
    {19, " B[j,i] = B[j,i] XOR K[r][j,i]."},
    {20, "This is the final of the round r, and the parcial vector test CT[r]"},
};

// ---------------------------------------------------------------------------
// Drawing elements
// ---------------------------------------------------------------------------

// The substitution has been applied, so each entry holds S(b) for the b
// that stood there: taking off the affine part of S leaves b's inverse.
// X keeps the bits of the last entry, (3,3), for the next screen.
void drawInverses(const BlockMatrix& a, BitVector& X) {
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 4; ++j) {
      console::gotoxy(45 + 4 * i, 5 + 2 * j);
      console::printf("%02X ", inverseFromSboxValue(a[j][i], X));
    }
  }
}

// ---------------------------------------------------------------------------
// Screens
// ---------------------------------------------------------------------------

void drawInitialKeyAdditionScreen(BlockMatrix& a, const BlockMatrix& k, std::uint8_t BC) {
  // The stage's colour is set between two clears: the window is cleared as
  // the key schedule left it, then in the walk's own colour.
  console::clrscr();
  console::textcolor(14);
  console::clrscr();
  console::printf("                 2)            START ENCRYPTION\n\n");
  console::printf("                     Initial round        KEY-ADDITION \n");
  drawInitialKeyAddition(a, k, 0, BC);
  drawTextRows(kInitialKeyAdditionText);
  console::waitForEnter();
}

// The first step of the substitution: the whole of S is applied, but the
// screen shows only the multiplicative inverses.
void drawByteSubstitutionScreen(BlockMatrix& a, int r, std::uint8_t BC, BitVector& X) {
  console::clrscr();
  drawRoundHeader(r, "          BYTE-SUBSTITUTION \n");
  console::gotoxy(28, 8);
  console::printf("a[j,i]^-1   =");
  drawMatrixGrid(10, 5, a);
  console::printf("\n\n");
  drawTextRows(kByteSubstitutionText);
  Substitution(a, S, BC);
  drawInverses(a, X);
  console::waitForEnter();
}

// The second step, worked out for entry (3,3): X holds the bits of its
// inverse, and the state already holds the result.
void drawLinearTransformationScreen(const BlockMatrix& a, const BitVector& X) {
  console::clrscr();
  console::gotoxy(15, 1);
  console::printf("Linear Transformation LT \n\n");
  console::printf("Here is the calculation for the entry (3,3), LT(a[3,3]^-1)");
  drawBitEquation('y', affineMatrix, X, affineConstant);
  console::gotoxy(30, 8);
  console::printf("LT(a[j,i]^-1) =");
  drawMatrixGrid(48, 5, a);
  drawTextRows(kLinearTransformationText);
  console::waitForEnter();
}

void drawShiftRowScreen(BlockMatrix& a, int r, std::uint8_t BC) {
  console::clrscr();
  drawRoundHeader(r, "          SHIFT-ROW \n");
  drawMatrixGrid(10, 5, a);
  console::printf("\n\n");
  drawRowRules(10);
  ShiftRow(a, 0, BC);
  console::gotoxy(28, 8);
  console::printf("Shift(a[j]) =");
  drawMatrixGrid(45, 5, a);
  drawRowRules(45);
  drawTextRows(kShiftRowText);
  console::waitForEnter();
}

void drawMixColumnScreen(const Walk& walk, BlockMatrix& a, int r, std::uint8_t BC) {
  console::clrscr();
  drawRoundHeader(r, "          MIX-COLUMN \n");
  drawColumnBarGrid(10, 5, a);
  console::printf("\n\n");
  if (walk.detail) {
    drawWorkedMixColumnEntry(a);
  }
  MixColumn(a, BC);
  console::gotoxy(32, 8);
  console::printf("MixCol(a[j]) =");
  drawColumnBarGrid(48, 5, a);
  drawTextRows(kMixColumnText);
  console::waitForEnter();
}

// Ends round r: the state is now the round's partial result CT[r].
void drawKeyAdditionScreen(BlockMatrix& a, int r, const BlockMatrix& k, std::uint8_t BC) {
  console::clrscr();
  drawRoundHeader(r, "          KEY-ADDITION \n");
  drawKeyAddition(a, k, BC);
  console::gotoxy(6, 22);
  console::printf("CT[");
  console::printf("%d", r);
  console::printf("] =   ");
  printBytes(a);
  drawTextRows(kKeyAdditionText);
  console::waitForEnter();
}

void drawFinalByteSubstitutionScreen(BlockMatrix& a, std::uint8_t BC) {
  console::clrscr();
  drawFinalRoundHeader("Final Round ", "          BYTE-SUBSTITUTION \n");
  drawMatrixGrid(10, 5, a);
  console::printf("\n\n");
  Substitution(a, S, BC);
  console::gotoxy(28, 8);
  console::printf("S(a[j,i])   =");
  drawMatrixGrid(45, 5, a);
  console::waitForEnter();
}

void drawFinalShiftRowScreen(BlockMatrix& a, std::uint8_t BC) {
  console::clrscr();
  drawFinalRoundHeader("Final Round ", "          SHIFT-ROW \n");
  drawMatrixGrid(10, 5, a);
  console::printf("\n\n");
  ShiftRow(a, 0, BC);
  console::gotoxy(28, 8);
  console::printf("Shift(a[j]) =");
  drawMatrixGrid(45, 5, a);
  console::waitForEnter();
}

// The last key addition leaves the ciphertext in the state.
void drawFinalKeyAdditionScreen(BlockMatrix& a, const BlockMatrix& k, std::uint8_t BC) {
  console::clrscr();
  drawFinalRoundHeader("Final Round", "          KEY-ADDITION \n");
  drawKeyAddition(a, k, BC);
  console::gotoxy(3, 20);
  console::printf("Cipher Text CT = ");
  printBytes(a);
  console::waitForEnter();
}

}  // namespace

int rijndaelEncrypt(BlockMatrix& a, int keyBits, int /*blockBits*/, const RoundKeyArray& rk,
                    const Walk& walk) {
  // The block is 128 bits whatever the key; the key's size sets the rounds.
  constexpr int BC = 4;
  const int ROUNDS = roundsFor(keyBits);
  // The bits of the last inverse shown, which each round's LT screen works
  // through.
  BitVector X{};

  drawInitialKeyAdditionScreen(a, rk[0], BC);
  for (int r = 1; r < ROUNDS; ++r) {
    drawByteSubstitutionScreen(a, r, BC, X);
    drawLinearTransformationScreen(a, X);
    drawShiftRowScreen(a, r, BC);
    drawMixColumnScreen(walk, a, r, BC);
    drawKeyAdditionScreen(a, r, rk[r], BC);
  }
  drawFinalByteSubstitutionScreen(a, BC);
  drawFinalShiftRowScreen(a, BC);
  drawFinalKeyAdditionScreen(a, rk[ROUNDS], BC);
  console::clrscr();
  return 0;
}
