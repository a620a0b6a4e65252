// device_test.exe FILE CHECK: the Windows device as the program runs it,
// through the console, in the console this program was started in. CHECK
// is one of
//
//   errors  the errors of a failed write and the messages they give
//   tall    a screen buffer taller than its window: the screen is drawn in
//           the visible window, and nothing of the history is touched
//   echo    a character typed at a pause is echoed in the screen's colour
//   ctrlc   which outcomes of a console read are Ctrl+C's, not the end of
//           the input
//   marked  an entry marked where it differs from a compared run is bright
//           white on red in the screen buffer, and the blank after it is
//           back in the screen's colour
//
// It writes to FILE what differs from what the check expects, a line each,
// then "done". A helper of the tests under wine (wine_test.cpp); the keys
// of the echo are put into the console's input as a keyboard puts them.
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "console/console.hpp"
#include "console/device_windows.hpp"
#include "walkthrough/screen.hpp"

namespace {

std::FILE* out = nullptr;

void differs(const std::string& what) {
  std::fprintf(out, "%s\n", what.c_str());
}

// ------------------------------------------------------------ errors

struct ErrorCase {
  const char* name;
  DWORD error;
  const char* message;  // what "aes-tutorial: write error: " is followed by
};

constexpr ErrorCase kErrors[] = {
    // A pipe without a reader: Windows says ERROR_NO_DATA, wine
    // ERROR_BROKEN_PIPE, a named pipe not yet connected the third.
    {"ERROR_NO_DATA", ERROR_NO_DATA, "Broken pipe"},
    {"ERROR_BROKEN_PIPE", ERROR_BROKEN_PIPE, "Broken pipe"},
    {"ERROR_PIPE_NOT_CONNECTED", ERROR_PIPE_NOT_CONNECTED, "Broken pipe"},
    {"ERROR_DISK_FULL", ERROR_DISK_FULL, "No space left on device"},
    {"ERROR_HANDLE_DISK_FULL", ERROR_HANDLE_DISK_FULL, "No space left on device"},
    {"ERROR_INVALID_HANDLE", ERROR_INVALID_HANDLE, "Bad file descriptor"},
    {"ERROR_ACCESS_DENIED", ERROR_ACCESS_DENIED, "Input/output error"},
    {"ERROR_NOT_ENOUGH_MEMORY", ERROR_NOT_ENOUGH_MEMORY, "Input/output error"},
};

void checkErrors() {
  for (const ErrorCase& c : kErrors) {
    const char* message = std::strerror(console::device::errorOf(c.error));
    if (std::strcmp(message, c.message) != 0) {
      differs(std::string(c.name) + ": \"" + message + "\", not \"" + c.message + "\"");
    }
  }
}

// ------------------------------------------------------------ ctrlc

struct ReadCase {
  const char* name;
  bool succeeded;
  DWORD got;
  DWORD error;  // GetLastError after the read
  bool controlC;
};

// Windows ends a pending line read on Ctrl+C with nothing read and
// ERROR_OPERATION_ABORTED, before the control handler has run; wine's
// console leaves the read pending instead, so only the outcomes can be
// tried here.
constexpr ReadCase kReads[] = {
    {"nothing read, aborted", true, 0, ERROR_OPERATION_ABORTED, true},
    {"nothing read", true, 0, ERROR_SUCCESS, true},
    {"failed, aborted", false, 0, ERROR_OPERATION_ABORTED, true},
    {"a line", true, 2, ERROR_SUCCESS, false},
    {"a line, a stale error", true, 2, ERROR_OPERATION_ABORTED, false},
    {"failed, no console", false, 0, ERROR_INVALID_HANDLE, false},
    {"failed, the pipe gone", false, 0, ERROR_BROKEN_PIPE, false},
};

void checkControlC() {
  for (const ReadCase& c : kReads) {
    if (console::device::readEndedByControlC(c.succeeded, c.got, c.error) != c.controlC) {
      differs(std::string(c.name) + (c.controlC ? ": not Ctrl+C" : ": Ctrl+C"));
    }
  }
}

// ------------------------------------------------------------ the console

HANDLE screen() {
  return GetStdHandle(STD_OUTPUT_HANDLE);
}

// The characters of width cells of the screen buffer's row y from x.
std::string cells(int x, int y, int width, WORD* attributes = nullptr) {
  CHAR_INFO read[256] = {};
  SMALL_RECT area{static_cast<SHORT>(x), static_cast<SHORT>(y), static_cast<SHORT>(x + width - 1),
                  static_cast<SHORT>(y)};
  if (width > 256 || !ReadConsoleOutputA(screen(), read, COORD{static_cast<SHORT>(width), 1},
                                         COORD{0, 0}, &area)) {
    return "(unreadable)";
  }
  std::string text;
  for (int n = 0; n < width; ++n) {
    text += read[n].Char.AsciiChar;
    if (attributes != nullptr) {
      attributes[n] = read[n].Attributes;
    }
  }
  return text;
}

CONSOLE_SCREEN_BUFFER_INFO bufferInfo() {
  CONSOLE_SCREEN_BUFFER_INFO info{};
  GetConsoleScreenBufferInfo(screen(), &info);
  return info;
}

// A console with history: 300 rows of '.', its window of 80 x 25 at rows
// 100 to 124, as after a long session scrolled back. The tutorial measures
// the window, draws in it, and leaves the other rows as they were.
constexpr SHORT kBufferRows = 300;
constexpr SHORT kWindowTop = 100;

void checkTallBuffer() {
  const SMALL_RECT window{0, kWindowTop, 79, kWindowTop + 24};
  if (!SetConsoleScreenBufferSize(screen(), COORD{80, kBufferRows}) ||
      !SetConsoleWindowInfo(screen(), TRUE, &window)) {
    differs("the console's buffer cannot be made taller than its window");
    return;
  }
  DWORD written = 0;
  FillConsoleOutputCharacterA(screen(), '.', 80 * kBufferRows, COORD{0, 0}, &written);
  SetConsoleCursorPosition(screen(), COORD{0, kWindowTop + 10});

  console::attachStandardStreams();
  console::textcolor(14);
  console::clrscr();
  console::printf("top");
  console::gotoxy(1, 25);
  console::printf("bottom");
  console::flush();

  const CONSOLE_SCREEN_BUFFER_INFO info = bufferInfo();
  if (info.srWindow.Top != kWindowTop || info.srWindow.Bottom != kWindowTop + 24) {
    differs("the window moved to rows " + std::to_string(info.srWindow.Top) + " to " +
            std::to_string(info.srWindow.Bottom));
  }
  const std::string blank(77, ' ');
  const std::string dots(80, '.');
  int wrongRows = 0;
  for (int y = 0; y < kBufferRows && wrongRows < 4; ++y) {
    const std::string want = y == kWindowTop                         ? "top" + blank
                             : y == kWindowTop + 24                  ? "bottom" + blank.substr(3)
                             : y > kWindowTop && y < kWindowTop + 24 ? blank + "   "
                                                                     : dots;
    const std::string got = cells(0, y, 80);
    if (got != want) {
      differs("row " + std::to_string(y) + " of the buffer: \"" + got + "\"");
      ++wrongRows;  // the first few tell
    }
  }
  if (info.dwCursorPosition.X != 6 || info.dwCursorPosition.Y != kWindowTop + 24) {
    differs("the cursor at (" + std::to_string(info.dwCursorPosition.X) + ", " +
            std::to_string(info.dwCursorPosition.Y) + ")");
  }
}

// Keys as the keyboard puts them into the console's input: down and up.
void typeKeys(const char* keys) {
  INPUT_RECORD records[64] = {};
  DWORD count = 0;
  for (const char* key = keys; *key != '\0' && count + 2 <= 64; ++key) {
    for (const BOOL down : {TRUE, FALSE}) {
      KEY_EVENT_RECORD& event = records[count++].Event.KeyEvent;
      records[count - 1].EventType = KEY_EVENT;
      event.bKeyDown = down;
      event.wRepeatCount = 1;
      event.wVirtualKeyCode = *key == '\r' ? VK_RETURN : VkKeyScanA(*key) & 0xFF;
      event.uChar.UnicodeChar = static_cast<WCHAR>(*key);
    }
  }
  DWORD written = 0;
  WriteConsoleInputW(GetStdHandle(STD_INPUT_HANDLE), records, count, &written);
}

// The screen in bright green on black, the console's own colour yellow on
// blue: the 'x' typed after the prompt takes the screen's colour.
void checkEcho() {
  constexpr WORD kConsoleColour =
      FOREGROUND_RED | FOREGROUND_GREEN | FOREGROUND_INTENSITY | BACKGROUND_BLUE;
  constexpr WORD kBrightGreenOnBlack = FOREGROUND_GREEN | FOREGROUND_INTENSITY;
  SetConsoleTextAttribute(screen(), kConsoleColour);
  typeKeys("x\r");

  console::attachStandardStreams();
  console::textcolor(10);
  console::clrscr();
  console::waitForEnter();

  const int top = bufferInfo().srWindow.Top;
  WORD attributes[16] = {};
  const std::string prompt = cells(59, top + 23, 16, attributes);
  if (prompt != "Press Enter....x") {
    differs("row 24 from column 60: \"" + prompt + "\"");
  }
  if (attributes[0] != kBrightGreenOnBlack || attributes[15] != kBrightGreenOnBlack) {
    char line[96];
    std::snprintf(line, sizeof line, "the prompt in 0x%02x, the echo in 0x%02x, not both in 0x%02x",
                  attributes[0], attributes[15], kBrightGreenOnBlack);
    differs(line);
  }
}

// Two entries of a grid in yellow, the first differing from the compared
// run's, the second not, as a walk's screen draws them.
void checkMarked() {
  constexpr WORD kYellow = FOREGROUND_RED | FOREGROUND_GREEN | FOREGROUND_INTENSITY;
  console::attachStandardStreams();
  console::textcolor(14);
  console::clrscr();
  console::gotoxy(10, 5);
  printComparedEntry(0x83, 0x00);
  printComparedEntry(0x1D, 0x1D);
  console::flush();

  const int top = bufferInfo().srWindow.Top;
  WORD attributes[6] = {};
  const std::string entries = cells(9, top + 4, 6, attributes);
  if (entries != "83 1D ") {
    differs("row 5 from column 10: \"" + entries + "\"");
  }
  const WORD expected[6] = {kMarkedAttribute, kMarkedAttribute, kYellow, kYellow, kYellow, kYellow};
  for (int n = 0; n < 6; ++n) {
    if (attributes[n] != expected[n]) {
      char line[64];
      std::snprintf(line, sizeof line, "column %d in 0x%02x, not 0x%02x", 10 + n, attributes[n],
                    expected[n]);
      differs(line);
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: device_test FILE errors|tall|echo|ctrlc|marked\n");
    return 2;
  }
  out = std::fopen(argv[1], "wb");
  if (out == nullptr) {
    return 2;
  }
  const std::string check = argv[2];
  if (check == "errors") {
    checkErrors();
  } else if (check == "tall") {
    checkTallBuffer();
  } else if (check == "echo") {
    checkEcho();
  } else if (check == "ctrlc") {
    checkControlC();
  } else if (check == "marked") {
    checkMarked();
  } else {
    differs("no check " + check);
  }
  std::fprintf(out, "done\n");
  std::fclose(out);
  return 0;
}
