/*
 * Draws the pieces that the screens of a round are put together from, at fixed columns and rows.
 * The two key additions each place three grids through drawGrid, which picks between hidden
 * entries and entries marked against a second run. The bit equation is printed as running lines
 * first, and the box around the result is then set in place mark by mark.
 */
#include "walkthrough/rounds.hpp"

#include "console/console.hpp"
#include "walkthrough/screen.hpp"

namespace {

// Under the equation, a bracket from the output column to the worked entry.
constexpr const char* kBracketSides =
    "  |                                                         |\n";
constexpr const char* kBracketFoot =
    "  |_________________________________________________________|\n";

// The box around entry (3,3) of the grid at (48, 5).
struct Mark {
  int x;
  int y;
  const char* text;
};

// The entry's row is 11: bars at columns 59 and 63 run down both sides, and underscores on row 12
// close the box below.
constexpr Mark kBoxMarks[] = {
    {59, 11, "|"}, {59, 12, "|"}, {60, 12, "_"}, {61, 12, "_"},
    {62, 12, "_"}, {63, 11, "|"}, {63, 12, "|"},
};

}  // namespace

// The title follows the number directly, so it has to bring its own leading blank.
void drawRoundHeader(int r, const char* title) {
  console::gotoxy(15, 1);
  console::printf("Round ");
  console::printf("%d", r);
  console::printf("%s", title);
}

void drawFinalRoundHeader(const char* finalRound, const char* title) {
  console::gotoxy(15, 1);
  console::printf("%s", finalRound);
  console::printf("%s", title);
}

void drawGrid(int x0, int y0, const BlockMatrix& m, const BlockMatrix* other, bool hidden) {
  // Hiding comes before comparing, as a mark on a hidden entry would tell something about its
  // value.
  if (hidden) {
    drawMatrixGrid(x0, y0, m, true);
  } else {
    drawComparedGrid(x0, y0, m, other);
  }
}

// An entry is three characters wide, so a strip from x0 = 10 has its bars at 10 and 15, and the
// next strip, 5 further on, draws its left bar over that same 15.
void drawColumnBarGrid(int x0, int y0, const BlockMatrix& m, bool hidden,
                       const BlockMatrix* other) {
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 4; ++j) {
      console::gotoxy(x0 + 5 * i, y0 + 2 * j);
      console::printf("| ");
      if (hidden || other == nullptr) {
        printEntry(m[j][i], hidden);
      } else {
        printComparedEntry(m[j][i], (*other)[j][i]);
      }
      console::printf("|");
      // The bars go on through the empty line below an entry, except under the last row.
      if (j != 3) {
        console::gotoxy(x0 + 5 * i, y0 + 2 * j + 1);
        console::printf("|");
        console::gotoxy(x0 + 5 * i + 5, y0 + 2 * j + 1);
        console::printf("|");
      }
    }
  }
}

void drawRowRules(int x) {
  // The grid's rows are 5, 7, 9 and 11, so the rules fall above, between and below them.
  for (int y = 4; y <= 12; y += 2) {
    console::gotoxy(x, y);
    console::printf("--------------");
  }
}

void drawKeyAddition(const BlockMatrix& before, const BlockMatrix& k, const BlockMatrix& after,
                     bool resultHidden, const OtherKeyAddition& other) {
  drawGrid(10, 5, before, other.before);
  console::printf("\n\n");
  console::gotoxy(28, 8);
  console::printf("XOR");
  drawGrid(35, 5, k, other.key);
  console::gotoxy(52, 8);
  console::printf("=");
  // Only the sum can be hidden; the state and the round key stay readable, for the learner to work
  // from.
  drawGrid(56, 5, after, other.after, resultHidden);
}

void drawInitialKeyAddition(const BlockMatrix& before, const BlockMatrix& k, int n,
                            const BlockMatrix& after, const OtherKeyAddition& other) {
  console::gotoxy(14, 5);
  console::printf("B[j,i]");
  drawGrid(10, 8, before, other.before);
  console::printf("\n\n");
  console::gotoxy(28, 11);
  console::printf("XOR");
  console::gotoxy(38, 5);
  console::printf("K[%d][j,i]", n);
  drawGrid(35, 8, k, other.key);
  console::gotoxy(52, 11);
  console::printf("=");
  console::gotoxy(60, 5);
  console::printf("B[j,i]");
  drawGrid(56, 8, after, other.after);
}

void drawBitEquation(char out, const BitMatrix& M, const BitVector& in, std::uint8_t constant) {
  // Placed once: each line's newline leads to the next, so the bits fill rows 5 to 12 and the
  // bracket rows 13 and 14.
  console::gotoxy(1, 5);
  for (int k = 0; k < 8; ++k) {
    // The middle line carries the equals sign and the plus.
    const bool middle = k == 4;
    char row[9];
    for (int n = 0; n < 8; ++n) {
      row[n] = static_cast<char>('0' + M[k][n]);
    }
    row[8] = '\0';
    console::printf(" |%c%d|%c|%s||", out, k, middle ? '=' : ' ', row);
    console::printf("%d", in[k]);
    // The shift binds before the &, so this is bit k of the constant: 0x63 reads 1, 1, 0, 0, 0, 1,
    // 1, 0 from the top.
    console::printf("|%c|%d| \n", middle ? '+' : ' ', constant >> k & 1);
  }
  console::printf("%s", kBracketSides);
  console::printf("%s", kBracketFoot);
  for (const Mark& mark : kBoxMarks) {
    console::gotoxy(mark.x, mark.y);
    console::printf("%s", mark.text);
  }
}
