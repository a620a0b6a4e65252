// A small terminal: the cells of a window, each a character and a PC text
// attribute, on which the bytes the console writes are carried out as a
// terminal carries them out, with the deferred wrap and scrolling.
//
// It takes what console.cpp writes and nothing more: printable characters,
// CR, LF, and the control sequences listed there (cursor position, erase of
// the whole display, graphic rendition). It makes no platform call: the
// devices that have no terminal beneath them, the Windows console without
// its virtual-terminal mode and the web page, draw its cells themselves.
#pragma once

#include <cstddef>
#include <cstdint>

namespace console {
namespace grid {

// The largest window a grid holds; a larger one counts as this large. Its
// cells fit the 64 KB that older Windows consoles take in one
// WriteConsoleOutput.
constexpr int kMaxColumns = 200;
constexpr int kMaxRows = 80;

// A cell: its character and its PC text attribute, bits 0-3 the foreground
// (bit 0 blue, bit 1 green, bit 2 red, bit 3 the bright half), bits 4-6 the
// background, bit 7 blinking (on a console, the bright half of the
// backgrounds).
struct Cell {
  char character;
  std::uint8_t attribute;
};

struct Grid {
  int columns = 80;
  int rows = 25;
  // Row by row from the top, columns cells to a row.
  Cell cells[kMaxColumns * kMaxRows];
  int cursorX = 0;  // 0-based
  int cursorY = 0;
  // The cursor went past the last column: the next character goes to the
  // start of the next row; a line end or a move cancels that.
  bool wrapPending = false;
  std::uint8_t defaultAttribute = 0x07;  // what SGR 0 gives back
  std::uint8_t pen = 0x07;
  // The parser's place: a control sequence that one write began may end in
  // the next.
  enum class State { kGround, kEscape, kControlSequence };
  State state = State::kGround;
  static constexpr int kMaxParameters = 16;
  int parameters[kMaxParameters];
  int parameterCount = 0;
};

// The window columns x rows (at most kMaxColumns x kMaxRows) blank in the
// default attribute, 0x07 (light grey on black) unless given, the pen at it,
// the cursor at the top left cell, no sequence begun.
void reset(Grid& grid, int columns, int rows, std::uint8_t defaultAttribute = 0x07);

// Carries out count bytes, in order.
void write(Grid& grid, const char* bytes, std::size_t count);

// Takes the window's cells (columns x rows of them, row by row) and the
// cursor, 0-based, from elsewhere: the window as a console shows it.
void load(Grid& grid, const Cell* cells, int cursorX, int cursorY);

}  // namespace grid
}  // namespace console
