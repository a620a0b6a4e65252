// The command line read again from its UTF-16 form (arguments.hpp).
#include <windows.h>
// After windows.h, whose types it uses.
#include <shellapi.h>

#include "walkthrough/arguments.hpp"

namespace {

// Windows passes a program at most 32767 UTF-16 units of command line: at
// most one word for every two units (a character and a blank), and each
// unit at most 3 bytes of UTF-8 (a pair of surrogates, 2 units, makes 4),
// with a NUL after each word.
constexpr int kMaxUnits = 32768;
char bytes[4 * kMaxUnits];
char* words[kMaxUnits / 2 + 2];

}  // namespace

char** argumentsAsUtf8(int& argc, char** argv) {
  int count = 0;
  wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
  if (wide == nullptr) {
    return argv;
  }
  bool whole = count >= 0 && count < kMaxUnits / 2 + 2;
  int used = 0;
  for (int n = 0; whole && n < count; ++n) {
    // -1: the word with its NUL; 0 back when it does not fit, or fails.
    const int length = WideCharToMultiByte(CP_UTF8, 0, wide[n], -1, bytes + used,
                                           static_cast<int>(sizeof bytes) - used, nullptr, nullptr);
    whole = length > 0;
    words[n] = bytes + used;
    used += length;
  }
  LocalFree(wide);
  if (!whole) {
    return argv;
  }
  words[count] = nullptr;
  argc = count;
  return words;
}
