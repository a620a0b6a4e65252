/*
 * Draws the tutorial's screens for one cipher step at a time, in either direction, and in a
 * practice run asks for a value before showing it. A show function gets a Step with the state
 * before and after, picks the direction's texts from a two-entry table, and draws grids and
 * explanation rows. Screens that can ask go through present, which pairs a drawing function with a
 * question builder; the others draw directly, and both ways end in endStep. The right result comes
 * ready in the Step, while the wrong answers a learner may give are computed here.
 */
#include "walkthrough/steps.hpp"

#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "cipher/affine.hpp"
#include "cipher/tables.hpp"
#include "console/console.hpp"
#include "walkthrough/detail.hpp"
#include "walkthrough/difference.hpp"
#include "walkthrough/practice.hpp"
#include "walkthrough/rounds.hpp"
#include "walkthrough/screen.hpp"

namespace {

// ---------------------------------------------------------------------------
// Texts with numbers filled in: each row at (2, row), its format given the
// two numbers its fills name.

enum class Fill {
  kNone,
  kRound,      // the step's round r
  kNextRound,  // r + 1
  kKey,        // the round key it adds: K[r] enciphering, K[Nr - r] deciphering
  kRounds,     // Nr
};

// The format may hold at most two integer conversions, filled in order by first and second. Rows
// without numbers leave both at kNone.
struct FilledRow {
  int row;
  const char* format;
  Fill first = Fill::kNone;
  Fill second = Fill::kNone;
};

// A view of a table it does not own, so the table must outlive it; the tables here are namespace
// constants. The default is an empty view, for which drawRows draws nothing, so an entry can go
// without rows by giving {}.
struct Rows {
  const FilledRow* rows = nullptr;
  std::size_t count = 0;
};

// Takes the length from the array's type, so a row added to a table needs no count changed
// elsewhere.
template <std::size_t N>
constexpr Rows rows(const FilledRow (&table)[N]) {
  return {table, N};
}

// Position in the two-entry text tables below: enciphering has to stand first and deciphering
// second in each of them.
constexpr int index(Direction direction) {
  return direction == Direction::Enciphering ? 0 : 1;
}

// Rounds count up to Nr in both directions, so with a 128-bit key the last one is round 10 whether
// enciphering or deciphering.
bool isFinal(const Step& step) {
  return step.round == rounds(step.size);
}

// Deciphering takes the round keys from the end. With Nr = 10, round 3 uses K[3] when enciphering
// and K[7] when deciphering, and deciphering round 10 arrives at K[0].
int keyNumber(const Step& step) {
  return step.direction == Direction::Enciphering ? step.round : rounds(step.size) - step.round;
}

// Turns a fill into the number printed for this step. The enumerators are listed without a
// default, so a compiler that warns about unhandled ones can point out a new fill; kNone falls out
// to 0.
int valueOf(Fill fill, const Step& step) {
  switch (fill) {
    case Fill::kRound:
      return step.round;
    case Fill::kNextRound:
      return step.round + 1;
    case Fill::kKey:
      return keyNumber(step);
    case Fill::kRounds:
      return rounds(step.size);
    case Fill::kNone:
      break;
  }
  return 0;
}

// Both numbers are passed for each row, even when its format names one or none, because printf
// ignores surplus arguments. The text itself is the format, so a literal percent sign in a row has
// to be written twice.
void drawRows(const Rows& texts, const Step& step) {
  for (std::size_t n = 0; n < texts.count; ++n) {
    const FilledRow& text = texts.rows[n];
    console::gotoxy(2, text.row);
    console::printf(text.format, valueOf(text.first, step), valueOf(text.second, step));
  }
}

// A round's header, or the final round's, which names the round in words;
// the encryption's last screen has them without the trailing blank.
void drawHeader(const Step& step, const char* title, const char* finalRound = "Final Round ") {
  if (isFinal(step)) {
    drawFinalRoundHeader(finalRound, title);
  } else {
    drawRoundHeader(step.round, title);
  }
}

// ---------------------------------------------------------------------------
// The initial key addition.

constexpr FilledRow kEncipheringStart[] = {
    {18, "This transformation  applies a XOR between every entry of  "},
    {19, "matrices  B[j,i] and  K[0][j,i],  i.e."},
    {20, "  B[j,i]  =  B[j,i] XOR K[0][j,i] "},
    {21, "  "},
};

// The inverse cipher begins where the encryption ended, with the last round
// key, and the rows under it say where the walk goes from there.
constexpr FilledRow kDecipheringStart[] = {
    {18, "The inverse cipher starts with the last round key: this XOR between"},
    {19, "every entry of matrices B[j,i] and K[%d][j,i] undoes the last", Fill::kKey},
    {20, "KEY-ADDITION of the encryption,  i.e."},
    {21, "  B[j,i]  =  B[j,i] XOR K[%d][j,i] ", Fill::kKey},
    {22, "B[j,i] starts as the cipher text C, column by column. Each round but the last"},
    {23, "does INV-SHIFT-ROW, INV-BYTE-SUBSTITUTION, KEY-ADDITION and INV-MIX-COLUMN."},
};

// The opening screen's texts for one direction. The heading is printed as plain text, while the
// rows may hold fills.
struct StartTexts {
  const char* heading;
  Rows rows;
};

constexpr StartTexts kStart[] = {
    {"                 2)            START ENCRYPTION\n\n", rows(kEncipheringStart)},
    {"                 2)            START DECRYPTION\n\n", rows(kDecipheringStart)},
};

// ---------------------------------------------------------------------------
// SHIFT-ROW. The block keeps its 4 columns whatever the key, and so its
// shifts.

constexpr FilledRow kShiftRowRows[] = {
    {17, "This transformation is applied to the rows of  B[j,i], it"},
    {18, "shifts   bytes in the rows.  Row  1 is not shifted,"},
    {19, "row 2 is shifted 1 byte,  row 3 shifted 2 bytes"},
    {20, "and  row 4, 3 bytes, whatever the key: 128, 192 or 256b."},
    {21, "The block always has 4 columns, so the shifts stay the same."},
};

constexpr FilledRow kInvShiftRowRows[] = {
    {17, "This transformation is applied to the rows of  B[j,i]: it undoes"},
    {18, "SHIFT-ROW, and shifts the bytes of each row to the right."},
    {19, "Row 1 is not shifted, rows 2, 3 and 4 move 1, 2 and 3 bytes"},
    {20, "to the right. The block has 128 bits whatever the key, so these"},
    {21, "shifts are the same for keys of 128, 192 and 256 bits."},
};

// The inverse cipher's final round: why it has no column mixing.
constexpr FilledRow kFinalInvShiftRowRows[] = {
    {17, "This final round has no INV-MIX-COLUMN: the last round of the cipher has"},
    {18, "no MIX-COLUMN to undo. Both mix the columns in every round but one."},
    {19, "The rows are shifted to the right as in every other round."},
};

// final replaces round on the last round's screen. Enciphering leaves it empty, so that screen
// shows the header, the label and the grids without an explanation.
struct ShiftTexts {
  const char* title;
  const char* result;
  Rows round;
  Rows final;
};

constexpr ShiftTexts kShift[] = {
    {"          SHIFT-ROW \n", "Shift(a[j]) =", rows(kShiftRowRows), {}},
    {"          INV-SHIFT-ROW \n", "InvShift(a[j]) =", rows(kInvShiftRowRows),
     rows(kFinalInvShiftRowRows)},
};

// ---------------------------------------------------------------------------
// The substitution's two halves.

constexpr FilledRow kInverseFirstRows[] = {
    {18, "This transformation replaces every  entry  of the"},
    {19, "input B[j,i] by  the result of two operations:"},
    {20, "The first operation maps  entries to their multiplicative inverse"},
    {21, "in GF(2^8). Every entry (a byte) has a polynomial representation"},
    {22, "with the irreducible polynomial f(x)=x^8+x^4+x^3+x+1."},
    {23, "The zero is mapped to zero."},
};

constexpr FilledRow kInverseSecondRows[] = {
    {18, "The second operation of the inverse substitution maps every entry"},
    {19, "to its multiplicative inverse in GF(2^8). Every entry (a byte) has a"},
    {20, "polynomial representation with the irreducible polynomial"},
    {21, "f(x)=x^8+x^4+x^3+x+1. The zero is mapped to zero. Both operations"},
    {22, "together are the inverse S-box Si: the matrix on the right holds"},
    {23, "Si(B[j,i]) for every entry of the matrix that INV-SHIFT-ROW gave."},
};

// The multiplicative inverse is the first half of the substitution when enciphering and the second
// half when deciphering, so the two entries explain different places in the round.
struct InverseTexts {
  const char* title;
  Rows rows;
};

constexpr InverseTexts kInverse[] = {
    {"          BYTE-SUBSTITUTION \n", rows(kInverseFirstRows)},
    {"          INV-BYTE-SUBSTITUTION \n", rows(kInverseSecondRows)},
};

constexpr FilledRow kAffineMapRows[] = {
    {18, "The second opetation applies a linear transformation"},
    {19, "from GF(2^8) to GF(2^8) for every entry (byte) of the matrix."},
    {20, "The inputs are the bits x7,..,x0 in a[j,i]^-1 and the"},
    {21, "outputs are y7,..,y0, this is the new  element B[j,i]"},
    {22, "And this is the final output in the transformation SubByte"},
};

// The two forms of x in row 21 agree because M^-1 applied to 63 gives 05. The slips in
// inverseAffineMapQuestion build on the same two constants.
constexpr FilledRow kInverseAffineMapRows[] = {
    {18, "The inverse substitution undoes the two operations of SubByte in the reverse"},
    {19, "order. The first applies the inverse of SubByte's affine map (matrix M,"},
    {20, "constant 63) to every entry (byte): the inputs are the bits y7,..,y0 of"},
    {21, "B[j,i], the outputs are x7,..,x0, and x = M^-1 (y + 63) = M^-1 y + 05."},
    {22, "The next screen maps every output to its multiplicative inverse."},
};

// What the bit-equation screen needs for one direction. matrix is a reference, so an entry holds
// no copy and the matrix must outlive it. worked and workedHidden are printf formats: the first is
// given the input and the result, the second the input alone.
struct AffineTexts {
  const char* title;
  // Given entry (3,3) before and after the map.
  const char* worked;
  const char* workedHidden;  // the same, given the entry alone
  char out;                  // the output bits' name
  const BitMatrix& matrix;
  std::uint8_t constant;
  // Set for deciphering only. The result's bits then get a row of their own, and the hidden
  // drawing switches to workedHidden.
  bool showsResultBits;
  const char* result;
  Rows rows;
};

// The enciphering line has no conversions, so it prints the same whatever numbers are passed and
// gives nothing away while the result is hidden.
constexpr AffineTexts kAffine[] = {
    {"Linear Transformation LT \n\n", "Here is the calculation for the entry (3,3), LT(a[3,3]^-1)",
     "Here is the calculation for the entry (3,3), LT(a[3,3]^-1)", 'y', affineMatrix,
     affineConstant, false, "LT(a[j,i]^-1) =", rows(kAffineMapRows)},
    {"Inverse Linear Transformation LT^-1 \n\n",
     "Here is the calculation for the entry (3,3), LT^-1(B[3,3]) = LT^-1(%02X) = %02X",
     "Here is the calculation for the entry (3,3), LT^-1(B[3,3]) = LT^-1(%02X) = ??", 'x',
     inverseAffineMatrix, inverseAffineConstant, true,
     "LT^-1(B[j,i]) =", rows(kInverseAffineMapRows)},
};

// The final round's substitution at once.
constexpr FilledRow kFinalInvSubstitutionRows[] = {
    {17, "Both operations of the inverse substitution, the inverse affine map and"},
    {18, "the multiplicative inverse, are done here at once with the inverse table"},
    {19, "Si: every entry B[j,i] becomes Si(B[j,i])."},
};

// Texts for the screen that does both halves of the substitution in one go. The enciphering entry
// has no rows.
struct WholeTexts {
  const char* title;
  const char* result;
  Rows rows;
};

constexpr WholeTexts kWhole[] = {
    {"          BYTE-SUBSTITUTION \n", "S(a[j,i])   =", {}},
    {"          INV-BYTE-SUBSTITUTION \n", "Si(a[j,i])   =", rows(kFinalInvSubstitutionRows)},
};

// ---------------------------------------------------------------------------
// MIX-COLUMN.

constexpr FilledRow kMixColumnRows[] = {
    {17, "This transformation is applied to the columns of B[j,i].\n"},
    {18, "We can see each column as a polynomial  of  GF(2^8)[x] \n"},
    {19, "So Mixcolumn multiplies each column by the constant polynomial\n "},
    {20, "  c(x)=03x^3 + 01x^2 + 01x + 02,   modulus   x^4 + 1 \n"},
    {21, "The coeficients are shown in hexadecimal, and they are in GF(2^8).\n"},
};

constexpr FilledRow kInvMixColumnRows[] = {
    {17, "This transformation is applied to the columns of B[j,i]: it undoes"},
    {18, "MIX-COLUMN. Each column is a polynomial of GF(2^8)[x], multiplied by"},
    {19, "the inverse of c(x), the constant polynomial"},
    {20, "  d(x)=0Bx^3 + 0Dx^2 + 09x + 0E,   modulus   x^4 + 1 "},
    {21, "This is the end of round %d: its output starts round %d.", Fill::kRound,
     Fill::kNextRound},
};

struct MixTexts {
  const char* title;
  const char* result;
  // Row 0 of the polynomial's matrix: the coefficients that meet rows 0 to
  // 3 of a column in entry (0,0). The inverse's are always worked out.
  std::uint8_t coefficients[4];
  // Whether rows 13 to 15 work out entry (0,0), which happens with or without walk.detail.
  bool worksEntry;
  Rows rows;
};

// The enciphering coefficients are not drawn from here, but mixColumnQuestion needs them for the
// slip of deciphering with the forward polynomial. Both sets are listed in the order they meet a
// column: 0E with row 0, 0B with row 1, 0D with row 2 and 09 with row 3.
constexpr MixTexts kMix[] = {
    {"          MIX-COLUMN \n",
     "MixCol(a[j]) =",
     {0x02, 0x03, 0x01, 0x01},
     false,
     rows(kMixColumnRows)},
    {"          INV-MIX-COLUMN \n",
     "InvMix(a[j]) =",
     {0x0e, 0x0b, 0x0d, 0x09},
     true,
     rows(kInvMixColumnRows)},
};

// ---------------------------------------------------------------------------
// KEY-ADDITION.

constexpr FilledRow kKeyAdditionRows[] = {
    {17, "This transformation only does an XOR between every entry the matrix"},
    {18, "B[j,i] and every entry of  K[r][j,i] from the Key schedule."},
    {19, " B[j,i] = B[j,i] XOR K[r][j,i]."},
    {20, "This is the final of the round r, and the parcial vector test CT[r]"},
};

// The round keys come in reverse order.
constexpr FilledRow kInvKeyAdditionRows[] = {
    {17, "This transformation only does an XOR between every entry of the matrix"},
    {18, "B[j,i] and every entry of  K[%d][j,i] from the Key schedule.", Fill::kKey},
    {19, " B[j,i] = B[j,i] XOR K[%d][j,i]. The round keys are used in reverse order:", Fill::kKey},
    {20, "round r adds K[%d-r], and INV-MIX-COLUMN follows to end the round.", Fill::kRounds},
};

// K[0] is the whole key only when the key is 128 bits.
constexpr FilledRow kFinalInvKeyAdditionRows[] = {
    {17, "The last XOR uses K[0], the first round key: the cipher key K itself."},
    {18, "It undoes the initial round of the encryption, and its result is the"},
    {19, "plain text B:"},
};

constexpr FilledRow kFinalInvKeyAdditionRowsLongerKey[] = {
    {17, "The last XOR uses K[0], the first round key: the first 16 bytes of K."},
    {18, "It undoes the initial round of the encryption, and its result is the"},
    {19, "plain text B:"},
};

// The explanation rows have to leave room for the block printed under them: the round sets stop at
// row 20 and the result goes to row 22, while the final sets stop at row 19 and the result goes to
// row 20.
struct KeyTexts {
  const char* finalRound;   // the final round's header
  bool labelsKey;           // K[n][j,i] over the key's grid
  const char* roundResult;  // the round's result at (6, 22), given r
  Rows round;
  const char* finalResult;  // the walk's block at (3, 20)
  Rows final;
  // Drawn for 192-bit and 256-bit keys, where K[0] holds 16 of the 24 or 32 key bytes.
  Rows finalLongerKey;
};

constexpr KeyTexts kKey[] = {
    {"Final Round", false, "CT[%d] =   ", rows(kKeyAdditionRows), "Cipher Text CT = ", {}, {}},
    {"Final Round ", true, "round[%2d].ik_add =   ", rows(kInvKeyAdditionRows),
     "Plain Text B = ", rows(kFinalInvKeyAdditionRows), rows(kFinalInvKeyAdditionRowsLongerKey)},
};

// The worked entry (0,0) of the column mixing in the free rows under the
// grids: the input column with its coefficients, then each product in
// GF(2^8); the sum follows once the state holds it.
void drawWorkedEntryTerms(const std::uint8_t (&coefficients)[4], const BlockMatrix& a,
                          bool hidden) {
  // Rows 13 and 14 line up: a pair such as 0E*DB takes five columns, and so does its product with
  // three blanks before it, which puts the product right under the state byte it came from.
  console::gotoxy(2, 13);
  console::printf("Entry (0,0) = ");
  for (int j = 0; j < 4; ++j) {
    console::printf(j == 0 ? "%02X*%02X" : " XOR %02X*%02X", coefficients[j], a[j][0]);
  }
  console::printf("   (column 0, rows 0 to 3)");
  console::gotoxy(2, 14);
  console::printf("            = ");
  for (int j = 0; j < 4; ++j) {
    console::printf(j == 0 ? "   " : " XOR    ");
    if (hidden) {
      console::printf("??");
    } else {
      console::printf("%02X", mul(coefficients[j], a[j][0]));
    }
  }
  console::printf("   (products in GF(2^8))");
}

// Reads the sum from the result instead of adding the products again, so a must be the state after
// the step, whereas drawWorkedEntryTerms takes the state before it.
void drawWorkedEntrySum(const BlockMatrix& a, bool hidden) {
  console::gotoxy(2, 15);
  console::printf("            =    ");
  if (hidden) {
    console::printf("??");
  } else {
    console::printf("%02X", a[0][0]);
  }
}

// The worked entry's result under the equation, its bits in the order the
// equation's rows give them, so that one row of the product can be checked.
void drawResultBits(std::uint8_t x) {
  console::gotoxy(2, 16);
  console::printf("x0..x7 =");
  for (int k = 0; k < 8; ++k) {
    // The shift binds tighter than the mask, so this is (x >> k) & 1 with the lowest bit first: 05
    // prints as 1 0 1 0 0 0 0 0.
    console::printf(" %d", x >> k & 1);
  }
}

// ---------------------------------------------------------------------------
// Practice: the question each kind of screen asks, and its known slips.

using Draw = void (*)(const Walk&, const Step&, bool hidden);

// Bundles a drawing function with its arguments for a callback that carries a single untyped
// pointer. It holds references, so it is good only as long as the walk and the step it names.
struct Asked {
  const Walk& walk;
  const Step& step;
  Draw draw;
};

// The cast is unchecked: context has to be the address of an Asked, as present passes it.
void drawAsked(const void* context, bool hidden) {
  const Asked& asked = *static_cast<const Asked*>(context);
  asked.draw(asked.walk, asked.step, hidden);
}

// The pause that ends every screen of a step; compared with another run,
// the state the step ends with is counted against that run's first.
void endStep(const Step& step) {
  // otherAfter is null when no second run is compared, and then only the pause remains.
  if (step.otherAfter != nullptr) {
    drawDifference(differenceOf(step.after, *step.otherAfter));
  }
  console::waitForEnter();
}

// Draws the screen, asking its question first in a practice run, and
// pauses.
void present(const Walk& walk, const Step& step, Draw draw,
             Question (*question)(const Walk&, const Step&)) {
  // Both are needed to ask. Outside a practice run, or for a screen given no question, the screen
  // is drawn once with its result shown.
  if (walk.practice != nullptr && question != nullptr) {
    // Lives in this block only, so the pointer handed to ask must not be used after ask returns.
    const Asked asked{walk, step, draw};
    ask(*walk.practice, question(walk, step), {drawAsked, &asked});
  } else {
    draw(walk, step, false);
  }
  // Comes after ask has returned, so the comparison with the other run is not drawn while the
  // question is still open.
  endStep(step);
}

// Packs four bytes with b0 on top, so 01 02 03 04 becomes 01020304. The upper bytes are widened
// before the shift: a uint8_t alone would promote to int, where a large b0 moved up 24 bits runs
// into the sign bit.
std::uint32_t word(std::uint8_t b0, std::uint8_t b1, std::uint8_t b2, std::uint8_t b3) {
  return std::uint32_t{b0} << 24 | std::uint32_t{b1} << 16 | std::uint32_t{b2} << 8 | b3;
}

// Takes row j turned left by shift places, which must not be negative. The index wraps with % 4,
// so 3 turns the row right by one: 10 11 12 13 gives 11 12 13 10 for shift 1 and 13 10 11 12 for
// shift 3.
std::uint32_t rowWord(const BlockMatrix& m, int j, int shift) {
  const auto at = [&](int i) { return m[j][(i + shift) % 4]; };
  return word(at(0), at(1), at(2), at(3));
}

// Entry (0,i) becomes the top byte and entry (3,i) the lowest. XOR of two such words adds two
// columns byte by byte, which keyAdditionQuestion relies on.
std::uint32_t columnWord(const BlockMatrix& m, int i) {
  return word(m[0][i], m[1][i], m[2][i], m[3][i]);
}

// Bit k goes to bit 7 - k, so 13 becomes C8. Applied twice it gives the byte back.
std::uint8_t reversedBits(std::uint8_t b) {
  std::uint8_t out = 0;
  for (int k = 0; k < 8; ++k) {
    out = static_cast<std::uint8_t>(out | ((b >> k & 1) << (7 - k)));
  }
  return out;
}

// Goes through the bit form and back, so that the questions can run LT on an input other than the
// step's own.
std::uint8_t affineMapOf(std::uint8_t b) {
  return byteOf(affineMapBits(bitsOf(b)));
}

bool enciphers(const Step& step) {
  return step.direction == Direction::Enciphering;
}

// Declared ahead because affineMapQuestion hands deciphering steps over to it.
Question inverseAffineMapQuestion(const Step& step);

// Asks for entry (3,3), the one the screen's bit equation works out. The answer is read from the
// step, and each slip recomputes what one particular mistake would give, paired with the hint that
// names it.
Question affineMapQuestion(const Walk& /*walk*/, const Step& step) {
  if (!enciphers(step)) {
    return inverseAffineMapQuestion(step);
  }
  Question q;
  q.kind = QuestionKind::kAffineMap;
  std::snprintf(q.label, sizeof q.label, "LT(a[3,3]^-1)");
  q.digits = 2;
  // The state before this half already holds the inverses, so in is a[3,3]^-1. Inverting it once
  // more gives back the entry itself, and zero stays zero.
  const std::uint8_t in = step.before[3][3];
  const std::uint8_t entry = multiplicativeInverse(in);
  q.answer = step.after[3][3];
  // XOR with the constant cancels it and leaves M times the input: for in = CA the answer is ED
  // and this slip is 8E.
  addSlip(q, q.answer ^ affineConstant, "That leaves out the constant: LT adds 63 after M.");
  addSlip(q, affineMapOf(entry),
          "That maps the entry %02X itself: LT takes its inverse a[3,3]^-1 = %02X.", entry, in);
  // Reverses the bits on the way in and again on the way out, as happens when x0 and y0 are both
  // taken for the high bit.
  addSlip(q, reversedBits(affineMapOf(reversedBits(in))),
          "That takes the bits the other way round: x0 is the low bit of %02X.", in);
  return q;
}

// The inverse cipher's: LT^-1 of entry (3,3), M^-1 y + 05.
Question inverseAffineMapQuestion(const Step& step) {
  Question q;
  q.kind = QuestionKind::kAffineMap;
  std::snprintf(q.label, sizeof q.label, "LT^-1(B[3,3])");
  q.digits = 2;
  const std::uint8_t in = step.before[3][3];
  q.answer = step.after[3][3];
  // Cancels the 05 and puts 63 in its place: for in = ED the answer is CA and this slip is AC.
  addSlip(q, q.answer ^ inverseAffineConstant ^ affineConstant,
          "That adds 63: LT^-1 adds 05, which is M^-1 times LT's 63.");
  addSlip(q, q.answer ^ inverseAffineConstant,
          "That leaves out the constant: LT^-1 adds 05 after M^-1.");
  addSlip(q, affineMapOf(in), "That is the forward map LT: the inverse cipher takes LT^-1.");
  return q;
}

// Asks for the whole of row 1, packed into one word. The answer comes from the state after the
// step and the slips from the state before it. digits is not set here, unlike in the questions
// that ask for a single byte.
Question shiftRowQuestion(const Walk& /*walk*/, const Step& step) {
  Question q;
  q.kind = QuestionKind::kShiftRow;
  std::snprintf(q.label, sizeof q.label, "Row B[1,0..3]");
  q.answer = rowWord(step.after, 1, 0);
  if (!enciphers(step)) {
    addSlip(q, rowWord(step.before, 1, 1),
            "That is the row shifted left: INV-SHIFT-ROW moves row B[1] one byte right.");
    addSlip(q, rowWord(step.before, 1, 0),
            "That is the row as it was: INV-SHIFT-ROW moves row B[1] one byte right.");
    return q;
  }
  addSlip(q, rowWord(step.before, 1, 3),
          "That is the row shifted right: SHIFT-ROW moves row B[1] one byte left.");
  addSlip(q, rowWord(step.before, 1, 0),
          "That is the row as it was: SHIFT-ROW moves row B[1] one byte left.");
  return q;
}

// Doubling as a shift alone, the top bit lost.
std::uint8_t unreducedDouble(std::uint8_t b) {
  // The cast drops the bit shifted out: 80 becomes 00, where doubling in GF(2^8) gives 1B.
  return static_cast<std::uint8_t>(b << 1);
}

// Entry (0,0) with the coefficients c of a row of the polynomial's matrix,
// taken with column 0, or by mistake with row 0.
std::uint8_t entryWith(const std::uint8_t (&c)[4], const BlockMatrix& a, bool row) {
  std::uint8_t sum = 0;
  for (int n = 0; n < 4; ++n) {
    // Addition in GF(2^8) is XOR, so the sum starts at 0 and nothing carries from one term to the
    // next.
    sum ^= mul(c[n], row ? a[0][n] : a[n][0]);
  }
  return sum;
}

Question mixColumnQuestion(const Walk& /*walk*/, const Step& step) {
  Question q;
  q.kind = QuestionKind::kMixColumn;
  std::snprintf(q.label, sizeof q.label, "Entry (0,0)");
  q.digits = 2;
  const BlockMatrix& a = step.before;
  q.answer = step.after[0][0];
  if (!enciphers(step)) {
    // The two deciphering slips each change one thing: the first keeps column 0 but takes the
    // forward polynomial, the second keeps the inverse polynomial but takes row 0.
    addSlip(q, entryWith(kMix[0].coefficients, a, false),
            "That uses 02 03 01 01: INV-MIX-COLUMN takes 0E 0B 0D 09.");
    addSlip(q, entryWith(kMix[1].coefficients, a, true),
            "That takes row 0: entry (0,0) mixes column 0, B[0..3,0].");
    return q;
  }
  // Three times a byte is its double XOR the byte itself. For column DB 13 53 45 this gives B6 ^
  // 26 ^ 13 ^ 53 ^ 45 = 95, while the answer is 8E; the two differ by the missing 1B.
  addSlip(q, unreducedDouble(a[0][0]) ^ unreducedDouble(a[1][0]) ^ a[1][0] ^ a[2][0] ^ a[3][0],
          "That doubles without reducing: when the top bit is 1, xor 1B.");
  // An ordinary sum cut to one byte: the same column gives 438 + 57 + 83 + 69 = 647, which leaves
  // 87.
  addSlip(q, (2u * a[0][0] + 3u * a[1][0] + a[2][0] + a[3][0]) & 0xFF,
          "That adds integers: in GF(2^8) bytes add by XOR, and 02 times is xtime.");
  addSlip(q, mul(2, a[0][0]) ^ mul(3, a[0][1]) ^ a[0][2] ^ a[0][3],
          "That takes row 0: entry (0,0) mixes column 0, B[0..3,0].");
  return q;
}

// Asks for column 0 after the XOR, as one word. The slips redo the XOR with a neighbouring round
// key, or when deciphering also with the key the cipher uses in the round of the same number.
Question keyAdditionQuestion(const Walk& walk, const Step& step) {
  Question q;
  q.kind = QuestionKind::kKeyAddition;
  std::snprintf(q.label, sizeof q.label, "Column B[0..3,0]");
  q.answer = columnWord(step.after, 0);
  const int r = keyNumber(step);
  const bool forward = enciphers(step);
  const char* const inverse = forward ? "" : " of the inverse cipher";
  // Adds the slip of using round key other. Without a key schedule, or for a number outside 0 to
  // Nr, it adds none, so the calls below need no check at either end of the schedule.
  const auto add = [&](int other) {
    if (walk.roundKeys != nullptr && other >= 0 && other <= rounds(step.size)) {
      const BlockMatrix& k = (*walk.roundKeys)[static_cast<std::size_t>(other)];
      addSlip(q, columnWord(step.before, 0) ^ columnWord(k, 0),
              "That adds K[%d]: round %d%s adds K[%d].", other, step.round, inverse, r);
    }
  };
  // The inverse cipher's round r might take K[r], as the cipher's does.
  if (!forward) {
    add(step.round);
  }
  // The round key of the round before, then of the round after.
  add(forward ? r - 1 : r + 1);
  // With Nr = 10, deciphering round 3 uses K[7], and the slips are K[3], K[8] and K[6]. At the
  // ends one drops out: enciphering round 10 has no K[11], and deciphering round 10, which uses
  // K[0], has no K[-1].
  add(forward ? r + 1 : r - 1);
  return q;
}

// ---------------------------------------------------------------------------
// The screens that can ask, drawn with their answer hidden or shown.

// The final round's rows go without the lines between them.
void drawShiftRowScreen(const Walk& /*walk*/, const Step& step, bool hidden) {
  const ShiftTexts& texts = kShift[index(step.direction)];
  const bool ruled = !isFinal(step);
  console::clrscr();
  drawHeader(step, texts.title);
  drawGrid(10, 5, step.before, step.otherBefore);
  console::printf("\n\n");
  if (ruled) {
    drawRowRules(10);
  }
  console::gotoxy(28, 8);
  console::printf("%s", texts.result);
  // Only the result grid is hidden. The input grid stays readable, since the question is answered
  // from it.
  drawGrid(45, 5, step.after, step.otherAfter, hidden);
  if (ruled) {
    drawRowRules(45);
  }
  drawRows(ruled ? texts.round : texts.final, step);
}

void drawAffineMapScreen(const Walk& /*walk*/, const Step& step, bool hidden) {
  const AffineTexts& texts = kAffine[index(step.direction)];
  const std::uint8_t in = step.before[3][3];
  const std::uint8_t out = step.after[3][3];
  console::clrscr();
  console::gotoxy(15, 1);
  console::printf("%s", texts.title);
  if (hidden && texts.showsResultBits) {
    // The worked line names the result too: it waits with the grid.
    console::printf(texts.workedHidden, in);
  } else {
    console::printf(texts.worked, in, out);
  }
  // The equation is given the input's bits and not the result, so it can be drawn in full while
  // the answer is hidden.
  drawBitEquation(texts.out, texts.matrix, bitsOf(in), texts.constant);
  if (texts.showsResultBits && !hidden) {
    drawResultBits(out);
  }
  console::gotoxy(30, 8);
  console::printf("%s", texts.result);
  drawGrid(48, 5, step.after, step.otherAfter, hidden);
  drawRows(texts.rows, step);
}

void drawMixColumnScreen(const Walk& walk, const Step& step, bool hidden) {
  const MixTexts& texts = kMix[index(step.direction)];
  // This local hides the function of the same name for the rest of the body.
  const bool enciphers = step.direction == Direction::Enciphering;
  console::clrscr();
  drawHeader(step, texts.title);
  drawColumnBarGrid(10, 5, step.before, false, step.otherBefore);
  console::printf("\n\n");
  if (texts.worksEntry) {
    drawWorkedEntryTerms(texts.coefficients, step.before, hidden);
  }
  // walk.detail adds a longer working, a worked entry when enciphering and the doublings when
  // deciphering. Both calls are passed hidden, since they are drawn while the question is open
  // too.
  if (walk.detail && enciphers) {
    drawWorkedMixColumnEntry(step.before, hidden);
  } else if (walk.detail) {
    drawInvMixColumnDoublings(step.before, hidden);
  }
  console::gotoxy(32, 8);
  console::printf("%s", texts.result);
  drawColumnBarGrid(48, 5, step.after, hidden, step.otherAfter);
  // The sum is entry (0,0) of the result grid, so it has to be hidden together with the grid.
  if (texts.worksEntry) {
    drawWorkedEntrySum(step.after, hidden);
  }
  drawRows(texts.rows, step);
}

void drawKeyAdditionScreen(const Walk& /*walk*/, const Step& step, bool hidden) {
  const KeyTexts& texts = kKey[index(step.direction)];
  const bool final = isFinal(step);
  console::clrscr();
  drawHeader(step, "          KEY-ADDITION \n", texts.finalRound);
  if (texts.labelsKey) {
    console::gotoxy(38, 3);
    console::printf("K[%d][j,i]", keyNumber(step));
  }
  drawKeyAddition(step.before, step.key, step.after, hidden,
                  {step.otherBefore, step.otherKey, step.otherAfter});
  // Both branches leave the cursor right behind their label, and the block's bytes are printed
  // from there. drawRows moves the cursor, so it has to come after the bytes.
  if (final) {
    console::gotoxy(3, 20);
    console::printf("%s", texts.finalResult);
  } else {
    console::gotoxy(6, 22);
    console::printf(texts.roundResult, step.round);
  }
  // The hidden form leaves the other run aside: without digits there is nothing to mark.
  if (hidden) {
    printBytes(step.after, true);
  } else {
    printComparedBytes(step.after, step.otherAfter);
  }
  if (!final) {
    drawRows(texts.round, step);
  } else if (step.size == KeySize::Aes128) {
    drawRows(texts.final, step);
  } else {
    drawRows(texts.finalLongerKey, step);
  }
}

}  // namespace

// The colour is set between two clears: the window is cleared as the key
// schedule left it, then in the walk's own colour.
void showInitialKeyAddition(const Walk& /*walk*/, const Step& step) {
  const StartTexts& texts = kStart[index(step.direction)];
  console::clrscr();
  // The colour is not set back here, so it stays in force for the screens drawn after this one
  // until something changes it.
  console::textcolor(14);
  console::clrscr();
  console::printf("%s", texts.heading);
  console::printf("                     Initial round        KEY-ADDITION \n");
  drawInitialKeyAddition(step.before, step.key, keyNumber(step), step.after,
                         {step.otherBefore, step.otherKey, step.otherAfter});
  drawRows(texts.rows, step);
  // This screen asks nothing even in a practice run, so it calls endStep itself instead of going
  // through present.
  endStep(step);
}

void showShiftRow(const Walk& walk, const Step& step) {
  // The final round asks too: its shift is as any other round's.
  present(walk, step, drawShiftRowScreen, shiftRowQuestion);
}

// When enciphering this half comes before showAffineMap. When deciphering it comes after it: the
// state before is then the output of LT^-1, and the state after completes Si. No question is asked
// in either direction.
void showMultiplicativeInverse(const Walk& /*walk*/, const Step& step) {
  const InverseTexts& texts = kInverse[index(step.direction)];
  console::clrscr();
  drawHeader(step, texts.title);
  console::gotoxy(28, 8);
  console::printf("a[j,i]^-1   =");
  drawGrid(10, 5, step.before, step.otherBefore);
  console::printf("\n\n");
  drawRows(texts.rows, step);
  drawGrid(45, 5, step.after, step.otherAfter);
  endStep(step);
}

void showAffineMap(const Walk& walk, const Step& step) {
  present(walk, step, drawAffineMapScreen, affineMapQuestion);
}

void showMixColumn(const Walk& walk, const Step& step) {
  present(walk, step, drawMixColumnScreen, mixColumnQuestion);
}

// The question is what needs the walk here: keyAdditionQuestion takes the other round keys from it
// for its slips, while the drawing leaves it unused.
void showKeyAddition(const Walk& walk, const Step& step) {
  present(walk, step, drawKeyAdditionScreen, keyAdditionQuestion);
}

// Shows the substitution as a single table lookup, so the step has to span both halves: before is
// the state ahead of the first and after the state behind the second. It draws directly and asks
// nothing.
void showWholeSubstitution(const Walk& /*walk*/, const Step& step) {
  const WholeTexts& texts = kWhole[index(step.direction)];
  console::clrscr();
  drawHeader(step, texts.title);
  drawGrid(10, 5, step.before, step.otherBefore);
  console::printf("\n\n");
  console::gotoxy(28, 8);
  console::printf("%s", texts.result);
  drawGrid(45, 5, step.after, step.otherAfter);
  drawRows(texts.rows, step);
  endStep(step);
}
