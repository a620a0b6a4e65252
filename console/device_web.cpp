// The console's device in a web page: a terminal emulator that the page
// hands to the program when it starts it.
//
// The page passes an object `tutorialPage` in the module's options, with
//   write(bytes)  bytes (a Uint8Array of its own) for the terminal, in order;
//   key()         a promise of the next key typed, as a character code.
// The window is 80 x 25 and the emulator, like a terminal whose output
// processing is off, moves down a row on LF without returning to column 1.
// A pause waits for a key without blocking the page: Asyncify unwinds the
// program while the promise is pending and rewinds it when it is kept.
#include <emscripten.h>

#include "console/device.hpp"

// clang-format off
EM_JS(void, pageWrite, (const char* bytes, int count), {
  Module.tutorialPage.write(HEAPU8.slice(bytes, bytes + count));
});

EM_ASYNC_JS(int, pageKey, (), {
  return await Module.tutorialPage.key();
});
// clang-format on

namespace console {
namespace device {

// The one terminal takes the control sequences and shows the printed text.
Streams openStandardStreams() {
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

// Both destinations are the one terminal, which takes every byte.
int write(Destination /*destination*/, const char* bytes, std::size_t count) {
  if (count > 0) {
    pageWrite(bytes, static_cast<int>(count));
  }
  return 0;
}

// One key per read, and the page never ends its input.
// The console's line buffer always has room for it.
long read(char* buffer, std::size_t /*size*/) {
  buffer[0] = static_cast<char>(pageKey());
  return 1;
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
