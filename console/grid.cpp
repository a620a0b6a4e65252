// The grid carries out the control sequences console.cpp writes, and no
// others (a test of whole runs holds the console to that list):
//   CSI row ; col H   cursor position (CUP), CSI H the top left cell
//   CSI 2 J           erase the whole display (ED)
//   CSI n ; ... m     graphic rendition (SGR): 0, 5, 30-37, 90-97, 40-47
// and of the other control characters only CR and LF. Anything else
// changes nothing.
#include "console/grid.hpp"

#include <cstring>

namespace console {
namespace grid {
namespace {

using State = Grid::State;

Cell blank(const Grid& grid) {
  return Cell{' ', grid.pen};
}

void scrollUp(Grid& grid) {
  const int columns = grid.columns;
  std::memmove(grid.cells, grid.cells + columns, sizeof grid.cells[0] * columns * (grid.rows - 1));
  for (int x = 0; x < columns; ++x) {
    grid.cells[(grid.rows - 1) * columns + x] = blank(grid);
  }
}

void lineFeed(Grid& grid) {
  if (grid.cursorY == grid.rows - 1) {
    scrollUp(grid);
  } else {
    ++grid.cursorY;
  }
  grid.wrapPending = false;
}

void put(Grid& grid, char c) {
  if (grid.wrapPending) {
    grid.cursorX = 0;
    lineFeed(grid);
  }
  grid.cells[grid.cursorY * grid.columns + grid.cursorX] = Cell{c, grid.pen};
  if (grid.cursorX == grid.columns - 1) {
    grid.wrapPending = true;
  } else {
    ++grid.cursorX;
  }
}

void eraseDisplay(Grid& grid) {
  for (int n = 0; n < grid.columns * grid.rows; ++n) {
    grid.cells[n] = blank(grid);
  }
}

int clamp(int value, int low, int high) {
  return value < low ? low : value > high ? high : value;
}

void moveCursor(Grid& grid, int row, int column) {
  grid.cursorY = clamp(row, 1, grid.rows) - 1;
  grid.cursorX = clamp(column, 1, grid.columns) - 1;
  grid.wrapPending = false;
}

// SGR counts red in bit 0 and blue in bit 2; the text palette the other way
// round.
std::uint8_t pcColour(int sgr) {
  return static_cast<std::uint8_t>(((sgr & 1) << 2) | (sgr & 2) | ((sgr & 4) >> 2));
}

// The colours become the PC text attribute they were made from: 30-37 and
// 90-97 its foreground (bit 3 the bright half), 40-47 its background, 5 its
// bit 7.
void selectGraphicRendition(Grid& grid, const int* parameters, int count) {
  std::uint8_t& pen = grid.pen;
  if (count == 0) {
    pen = grid.defaultAttribute;
  }
  for (int n = 0; n < count; ++n) {
    const int p = parameters[n];
    if (p == 0) {
      pen = grid.defaultAttribute;
    } else if (p == 5) {
      pen |= 0x80;
    } else if (p >= 30 && p <= 37) {
      pen = static_cast<std::uint8_t>((pen & ~0x0F) | pcColour(p - 30));
    } else if (p >= 90 && p <= 97) {
      pen = static_cast<std::uint8_t>((pen & ~0x0F) | 0x08 | pcColour(p - 90));
    } else if (p >= 40 && p <= 47) {
      pen = static_cast<std::uint8_t>((pen & ~0x70) | (pcColour(p - 40) << 4));
    }
  }
}

void finishControlSequence(Grid& grid, char final) {
  const int* p = grid.parameters;
  const int count = grid.parameterCount;
  if (final == 'H' || final == 'f') {
    moveCursor(grid, count > 0 ? p[0] : 1, count > 1 ? p[1] : 1);
  } else if (final == 'J' && count == 1 && p[0] == 2) {
    eraseDisplay(grid);
  } else if (final == 'm') {
    selectGraphicRendition(grid, p, count);
  }
}

void interpret(Grid& grid, char c) {
  switch (grid.state) {
    case State::kGround:
      if (c == '\x1b') {
        grid.state = State::kEscape;
      } else if (c == '\r') {
        grid.cursorX = 0;
        grid.wrapPending = false;
      } else if (c == '\n') {
        lineFeed(grid);
      } else if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7f) {
        put(grid, c);
      }
      break;
    case State::kEscape:
      if (c == '[') {
        grid.state = State::kControlSequence;
        grid.parameterCount = 0;
      } else {
        grid.state = State::kGround;
      }
      break;
    case State::kControlSequence:
      if (c >= '0' && c <= '9') {
        if (grid.parameterCount == 0) {
          grid.parameters[grid.parameterCount++] = 0;
        }
        int& p = grid.parameters[grid.parameterCount - 1];
        p = p > 9999 ? p : p * 10 + (c - '0');
      } else if (c == ';') {
        if (grid.parameterCount == 0) {
          grid.parameters[grid.parameterCount++] = 0;  // an empty first parameter
        }
        if (grid.parameterCount < Grid::kMaxParameters) {
          grid.parameters[grid.parameterCount++] = 0;
        }
      } else if (c >= 0x40 && c <= 0x7e) {
        finishControlSequence(grid, c);
        grid.state = State::kGround;
      }
      break;
  }
}

}  // namespace

void reset(Grid& grid, int columns, int rows, std::uint8_t defaultAttribute) {
  grid.columns = clamp(columns, 1, kMaxColumns);
  grid.rows = clamp(rows, 1, kMaxRows);
  grid.defaultAttribute = defaultAttribute;
  grid.pen = defaultAttribute;
  eraseDisplay(grid);
  grid.cursorX = 0;
  grid.cursorY = 0;
  grid.wrapPending = false;
  grid.state = State::kGround;
  grid.parameterCount = 0;
}

void write(Grid& grid, const char* bytes, std::size_t count) {
  for (std::size_t n = 0; n < count; ++n) {
    interpret(grid, bytes[n]);
  }
}

void load(Grid& grid, const Cell* cells, int cursorX, int cursorY) {
  std::memcpy(grid.cells, cells, sizeof grid.cells[0] * grid.columns * grid.rows);
  grid.cursorX = clamp(cursorX, 0, grid.columns - 1);
  grid.cursorY = clamp(cursorY, 0, grid.rows - 1);
  grid.wrapPending = false;
}

}  // namespace grid
}  // namespace console
