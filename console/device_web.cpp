// The console's device in a web page: the window is a grid of cells
// (grid.hpp) in the module's memory, which the page draws.
//
// The page passes an object `tutorialPage` in the module's options, with
//   draw(window)  after each write, carried out on the grid: window.cells
//                 is a Uint8Array over the grid's cells in the module's
//                 memory, two bytes a cell (its character, its PC text
//                 attribute), row by row; window.columns and window.rows
//                 its size, window.cursorX and window.cursorY the cursor,
//                 0-based. The array is the page's to read until it
//                 returns, not to keep;
//   key(asked)    a promise of the next key typed, as a character code;
//                 asked is null at a pause, or, while a line that answers
//                 a question is read, { label, length }: the question's
//                 label and the count of characters the answer takes.
// The window is 80 x 25, and like a terminal whose output processing is
// off, it moves down a row on LF without returning to column 1.
// A pause waits for a key without blocking the page: Asyncify unwinds the
// program while the promise is pending and rewinds it when it is kept.
#include <emscripten.h>

#include "console/device.hpp"
#include "console/grid.hpp"

// clang-format off
EM_JS(void, pageDraw, (const char* cells, int columns, int rows, int cursorX, int cursorY), {
  Module.tutorialPage.draw({
    cells: HEAPU8.subarray(cells, cells + 2 * columns * rows),
    columns, rows, cursorX, cursorY,
  });
});

EM_ASYNC_JS(int, pageKey, (const char* label, int length), {
  return await Module.tutorialPage.key(label ? { label: UTF8ToString(label), length } : null);
});
// clang-format on

namespace console {
namespace device {
namespace {

static_assert(sizeof(grid::Cell) == 2, "the page reads two bytes a cell");
grid::Grid window;
const char* askedLabel = nullptr;
int askedLength = 0;

}  // namespace

// The one terminal takes the control sequences and shows the printed text.
Streams openStandardStreams() {
  grid::reset(window, 80, 25);
  Streams streams;
  streams.width = 80;
  streams.height = 25;
  streams.hasControlTerminal = true;
  streams.textGoesToControlTerminal = true;
  streams.textGoesToTerminal = true;
  streams.lineBreakNeedsReturn = true;
  return streams;
}

// No signal reaches a page.
void setResetSequence(const char* /*bytes*/, std::size_t /*count*/) {}

// Both destinations are the one window, which takes every byte.
int write(Destination /*destination*/, const char* bytes, std::size_t count) {
  if (count > 0) {
    grid::write(window, bytes, count);
    pageDraw(&window.cells[0].character, window.columns, window.rows, window.cursorX,
             window.cursorY);
  }
  return 0;
}

// One key per read, and the page never ends its input.
// The console's line buffer always has room for it.
long read(char* buffer, std::size_t /*size*/) {
  buffer[0] = static_cast<char>(pageKey(askedLabel, askedLength));
  return 1;
}

// The page offers a box for the line that answers a question.
void expectLine(const char* label, int length) {
  askedLabel = label;
  askedLength = length;
}

// No key ends the input in a page, and what is typed is not echoed.
bool inputIsTerminal() {
  return false;
}

bool inputIsEchoed() {
  return false;
}

}  // namespace device
}  // namespace console
