#include "walkthrough/decrypt.hpp"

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

constexpr TextRow kInvShiftRowText[] = {
    {17, "This transformation is applied to the rows of  B[j,i]: it undoes"},
    {18, "SHIFT-ROW, and shifts the bytes of each row to the right."},
    {19, "Row 1 is not shifted, rows 2, 3 and 4 move 1, 2 and 3 bytes"},
    {20, "to the right. The block has 128 bits whatever the key, so these"},
    {21, "shifts are the same for keys of 128, 192 and 256 bits."},
};

constexpr TextRow kInverseLinearTransformationText[] = {
    {18, "The inverse substitution undoes the two operations of SubByte in the reverse"},
    {19, "order. The first applies the inverse of SubByte's affine map (matrix M,"},
    {20, "constant 63) to every entry (byte): the inputs are the bits y7,..,y0 of"},
    {21, "B[j,i], the outputs are x7,..,x0, and x = M^-1 (y + 63) = M^-1 y + 05."},
    {22, "The next screen maps every output to its multiplicative inverse."},
};

constexpr TextRow kMultiplicativeInverseText[] = {
    {18, "The second operation of the inverse substitution maps every entry"},
    {19, "to its multiplicative inverse in GF(2^8). Every entry (a byte) has a"},
    {20, "polynomial representation with the irreducible polynomial"},
    {21, "f(x)=x^8+x^4+x^3+x+1. The zero is mapped to zero. Both operations"},
    {22, "together are the inverse S-box Si: the matrix on the right holds"},
    {23, "Si(B[j,i]) for every entry of the matrix that INV-SHIFT-ROW gave."},
};

// Where the walk goes from the first screen on.
constexpr TextRow kInitialKeyAdditionText[] = {
    {22, "B[j,i] starts as the cipher text C, column by column. Each round but the last"},
    {23, "does INV-SHIFT-ROW, INV-BYTE-SUBSTITUTION, KEY-ADDITION and INV-MIX-COLUMN."},
};

// The final round: why it has no column mixing, and what it ends with.
constexpr TextRow kFinalInvShiftRowText[] = {
    {17, "This final round has no INV-MIX-COLUMN: the last round of the cipher has"},
    {18, "no MIX-COLUMN to undo. Both mix the columns in every round but one."},
    {19, "The rows are shifted to the right as in every other round."},
};

constexpr TextRow kFinalInvByteSubstitutionText[] = {
    {17, "Both operations of the inverse substitution, the inverse affine map and"},
    {18, "the multiplicative inverse, are done here at once with the inverse table"},
    {19, "Si: every entry B[j,i] becomes Si(B[j,i])."},
};

// K[0] is the whole key only when the key is 128 bits.
constexpr TextRow kFinalKeyAdditionText[] = {
    {17, "The last XOR uses K[0], the first round key: the cipher key K itself."},
    {18, "It undoes the initial round of the encryption, and its result is the"},
    {19, "plain text B:"},
};

constexpr TextRow kFinalKeyAdditionTextLongerKey[] = {
    {17, "The last XOR uses K[0], the first round key: the first 16 bytes of K."},
    {18, "It undoes the initial round of the encryption, and its result is the"},
    {19, "plain text B:"},
};

constexpr TextRow kInvMixColumnText[] = {
    {17, "This transformation is applied to the columns of B[j,i]: it undoes"},
    {18, "MIX-COLUMN. Each column is a polynomial of GF(2^8)[x], multiplied by"},
    {19, "the inverse of c(x), the constant polynomial"},
    {20, "  d(x)=0Bx^3 + 0Dx^2 + 09x + 0E,   modulus   x^4 + 1 "},
};

// The column's coefficients in d(x), row 0 to row 3, as the worked entry
// (0,0) takes them: new a[0][0] = 0E a[0][0] + 0B a[1][0] + 0D a[2][0] +
// 09 a[3][0].
constexpr std::uint8_t kEntryCoefficients[4] = {0x0e, 0x0b, 0x0d, 0x09};

// ---------------------------------------------------------------------------
// Drawing elements
// ---------------------------------------------------------------------------

// Every entry through the inverse of the S-box's affine map, the matrix the
// screen shows; x gets the bits of entry (3,3) as they go in.
BlockMatrix inverseAffine(const BlockMatrix& a, BitVector& y33) {
  BlockMatrix t{};
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 4; ++j) {
      t[j][i] = timesBits(inverseAffineMatrix, a[j][i]) ^ inverseAffineConstant;
    }
  }
  for (int k = 0; k < 8; ++k) {
    y33[k] = a[3][3] >> k & 1;
  }
  return t;
}

// The worked entry's result under the equation, its bits in the order the
// equation's rows give them, so that one row of the product can be checked.
void drawResultBits(std::uint8_t x) {
  console::gotoxy(2, 16);
  console::printf("x0..x7 =");
  for (int k = 0; k < 8; ++k) {
    console::printf(" %d", x >> k & 1);
  }
}

// Entry (0,0) of the column mixing worked out in the free rows under the
// grids: the input column with its coefficients, then each product in
// GF(2^8); the sum is printed by the caller once the state holds it.
void drawWorkedEntryTerms(const BlockMatrix& a) {
  console::gotoxy(2, 13);
  console::printf("Entry (0,0) = ");
  for (int j = 0; j < 4; ++j) {
    console::printf(j == 0 ? "%02X*%02X" : " XOR %02X*%02X", kEntryCoefficients[j], a[j][0]);
  }
  console::printf("   (column 0, rows 0 to 3)");
  console::gotoxy(2, 14);
  console::printf("            = ");
  for (int j = 0; j < 4; ++j) {
    console::printf(j == 0 ? "   %02X" : " XOR    %02X", mul(kEntryCoefficients[j], a[j][0]));
  }
  console::printf("   (products in GF(2^8))");
}

void drawWorkedEntrySum(const BlockMatrix& a) {
  console::gotoxy(2, 15);
  console::printf("            =    %02X", a[0][0]);
}

// ---------------------------------------------------------------------------
// Screens
// ---------------------------------------------------------------------------

// The inverse cipher begins where the encryption ended: with the last
// round key.
void drawInitialKeyAdditionScreen(BlockMatrix& a, int ROUNDS, const BlockMatrix& k,
                                  std::uint8_t BC) {
  // The stage's colour is set between two clears: the window is cleared as
  // the key schedule left it, then in the walk's own colour.
  console::clrscr();
  console::textcolor(14);
  console::clrscr();
  console::printf("                 2)            START DECRYPTION\n\n");
  console::printf("                     Initial round        KEY-ADDITION \n");
  drawInitialKeyAddition(a, k, ROUNDS, BC);
  console::gotoxy(2, 18);
  console::printf("The inverse cipher starts with the last round key: this XOR between");
  console::gotoxy(2, 19);
  console::printf("every entry of matrices B[j,i] and K[%d][j,i] undoes the last", ROUNDS);
  console::gotoxy(2, 20);
  console::printf("KEY-ADDITION of the encryption,  i.e.");
  console::gotoxy(2, 21);
  console::printf("  B[j,i]  =  B[j,i] XOR K[%d][j,i] ", ROUNDS);
  drawTextRows(kInitialKeyAdditionText);
  console::waitForEnter();
}

void drawInvShiftRowScreen(BlockMatrix& a, int r, std::uint8_t BC) {
  console::clrscr();
  drawRoundHeader(r, "          INV-SHIFT-ROW \n");
  drawMatrixGrid(10, 5, a);
  console::printf("\n\n");
  drawRowRules(10);
  ShiftRow(a, 1, BC);
  console::gotoxy(28, 8);
  console::printf("InvShift(a[j]) =");
  drawMatrixGrid(45, 5, a);
  drawRowRules(45);
  drawTextRows(kInvShiftRowText);
  console::waitForEnter();
}

// The first step of the inverse substitution, worked out for entry (3,3):
// the inverse affine map of every entry, which the next screen inverts.
// The state is not changed here; t gets what the screen shows.
void drawInverseLinearTransformationScreen(const BlockMatrix& a, BlockMatrix& t) {
  BitVector y{};
  t = inverseAffine(a, y);
  console::clrscr();
  console::gotoxy(15, 1);
  console::printf("Inverse Linear Transformation LT^-1 \n\n");
  console::printf("Here is the calculation for the entry (3,3), LT^-1(B[3,3]) = LT^-1(%02X) = %02X",
                  a[3][3], t[3][3]);
  drawBitEquation('x', inverseAffineMatrix, y, inverseAffineConstant);
  drawResultBits(t[3][3]);
  console::gotoxy(30, 8);
  console::printf("LT^-1(B[j,i]) =");
  drawMatrixGrid(48, 5, t);
  drawTextRows(kInverseLinearTransformationText);
  console::waitForEnter();
}

// The second step: the multiplicative inverses of the previous screen's
// entries, which is the inverse S-box applied to the state.
void drawMultiplicativeInverseScreen(BlockMatrix& a, int r, const BlockMatrix& t, std::uint8_t BC) {
  console::clrscr();
  drawRoundHeader(r, "          INV-BYTE-SUBSTITUTION \n");
  console::gotoxy(28, 8);
  console::printf("a[j,i]^-1   =");
  drawMatrixGrid(10, 5, t);
  console::printf("\n\n");
  drawTextRows(kMultiplicativeInverseText);
  Substitution(a, Si, BC);
  drawMatrixGrid(45, 5, a);
  console::waitForEnter();
}

// Round r of the inverse cipher takes the round keys in reverse order:
// K[Nr - r].
void drawKeyAdditionScreen(BlockMatrix& a, int r, int ROUNDS, const BlockMatrix& k,
                           std::uint8_t BC) {
  const int n = ROUNDS - r;
  console::clrscr();
  drawRoundHeader(r, "          KEY-ADDITION \n");
  console::gotoxy(38, 3);
  console::printf("K[%d][j,i]", n);
  drawKeyAddition(a, k, BC);
  console::gotoxy(6, 22);
  console::printf("round[%2d].ik_add =   ", r);
  printBytes(a);
  console::gotoxy(2, 17);
  console::printf("This transformation only does an XOR between every entry of the matrix");
  console::gotoxy(2, 18);
  console::printf("B[j,i] and every entry of  K[%d][j,i] from the Key schedule.", n);
  console::gotoxy(2, 19);
  console::printf(" B[j,i] = B[j,i] XOR K[%d][j,i]. The round keys are used in reverse order:", n);
  console::gotoxy(2, 20);
  console::printf("round r adds K[%d-r], and INV-MIX-COLUMN follows to end the round.", ROUNDS);
  console::waitForEnter();
}

// Ends round r: the state is where round r + 1 starts.
void drawInvMixColumnScreen(const Walk& walk, BlockMatrix& a, int r, std::uint8_t BC) {
  console::clrscr();
  drawRoundHeader(r, "          INV-MIX-COLUMN \n");
  drawColumnBarGrid(10, 5, a);
  console::printf("\n\n");
  drawWorkedEntryTerms(a);
  if (walk.detail) {
    drawInvMixColumnDoublings(a);
  }
  InvMixColumn(a, BC);
  console::gotoxy(32, 8);
  console::printf("InvMix(a[j]) =");
  drawColumnBarGrid(48, 5, a);
  drawWorkedEntrySum(a);
  drawTextRows(kInvMixColumnText);
  console::gotoxy(2, 21);
  console::printf("This is the end of round %d: its output starts round %d.", r, r + 1);
  console::waitForEnter();
}

void drawFinalInvShiftRowScreen(BlockMatrix& a, std::uint8_t BC) {
  console::clrscr();
  drawFinalRoundHeader("Final Round ", "          INV-SHIFT-ROW \n");
  drawMatrixGrid(10, 5, a);
  console::printf("\n\n");
  ShiftRow(a, 1, BC);
  console::gotoxy(28, 8);
  console::printf("InvShift(a[j]) =");
  drawMatrixGrid(45, 5, a);
  drawTextRows(kFinalInvShiftRowText);
  console::waitForEnter();
}

// The final round shows the inverse S-box at once.
void drawFinalInvByteSubstitutionScreen(BlockMatrix& a, std::uint8_t BC) {
  console::clrscr();
  drawFinalRoundHeader("Final Round ", "          INV-BYTE-SUBSTITUTION \n");
  drawMatrixGrid(10, 5, a);
  console::printf("\n\n");
  Substitution(a, Si, BC);
  console::gotoxy(28, 8);
  console::printf("Si(a[j,i])   =");
  drawMatrixGrid(45, 5, a);
  drawTextRows(kFinalInvByteSubstitutionText);
  console::waitForEnter();
}

// The first round key undoes the initial key addition: the plaintext.
void drawFinalKeyAdditionScreen(BlockMatrix& a, const BlockMatrix& k, std::uint8_t BC,
                                int keyBits) {
  console::clrscr();
  drawFinalRoundHeader("Final Round ", "          KEY-ADDITION \n");
  console::gotoxy(38, 3);
  console::printf("K[0][j,i]");
  drawKeyAddition(a, k, BC);
  console::gotoxy(3, 20);
  console::printf("Plain Text B = ");
  printBytes(a);
  if (keyColumns(keyBits) == 4) {
    drawTextRows(kFinalKeyAdditionText);
  } else {
    drawTextRows(kFinalKeyAdditionTextLongerKey);
  }
  console::waitForEnter();
}

}  // namespace

int rijndaelInverseCipher(BlockMatrix& a, int keyBits, int /*blockBits*/, const RoundKeyArray& rk,
                          const Walk& walk) {
  constexpr int BC = 4;
  const int ROUNDS = roundsFor(keyBits);
  // What the inverse linear transformation gave, which the next screen
  // inverts.
  BlockMatrix t{};

  drawInitialKeyAdditionScreen(a, ROUNDS, rk[ROUNDS], BC);
  for (int r = 1; r < ROUNDS; ++r) {
    drawInvShiftRowScreen(a, r, BC);
    drawInverseLinearTransformationScreen(a, t);
    drawMultiplicativeInverseScreen(a, r, t, BC);
    drawKeyAdditionScreen(a, r, ROUNDS, rk[ROUNDS - r], BC);
    drawInvMixColumnScreen(walk, a, r, BC);
  }
  drawFinalInvShiftRowScreen(a, BC);
  drawFinalInvByteSubstitutionScreen(a, BC);
  drawFinalKeyAdditionScreen(a, rk[0], BC, keyBits);
  console::clrscr();
  return 0;
}
