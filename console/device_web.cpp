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

#include "console/console.hpp"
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

// Both destinations are the one terminal: it shows the printed text too.
void write(Destination /*destination*/, Output& out) {
  if (out.sent < out.length) {
    pageWrite(out.data + out.sent, static_cast<int>(out.length - out.sent));
  }
  out.sent = out.length;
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

void attachStandardStreams() {
  Terminal terminal;
  terminal.width = 80;
  terminal.height = 25;
  terminal.drawn = true;
  terminal.showsText = true;
  terminal.textOnTerminal = true;
  terminal.needsReturn = true;
  start(terminal);
}

}  // namespace console
