// The console's device on Windows: the standard handles and the console,
// through the Win32 API alone.
//
// A small terminal. The console writes control sequences; a Windows console
// carries them out only in its virtual-terminal mode, which older consoles
// lack. So this device interprets them itself: it keeps the cells of the
// console's window (read at the start, so that the first screen draws over
// what was there), applies the bytes to them as a terminal would, and draws
// each write with one WriteConsoleOutput and one cursor move. A screen
// arrives whole, on every console, with or without its virtual-terminal
// mode. The window is the console's visible window, not its whole screen
// buffer with its history.
//
// The console's input and output modes, its text attribute (which follows
// the pen, so that the echo of what is typed takes the screen's colour) and
// the cursor's size and visibility are given back at exit and on every
// control event. Ctrl+C, Ctrl+Break and the closing of the window end the
// program with STATUS_CONTROL_C_EXIT, as Windows' default handler does,
// after that, and no screen is drawn after them.
//
// Printed text that goes to a file or a pipe gets CR LF line ends, as
// Windows text files have.
#include <windows.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "console/device.hpp"
#include "console/device_windows.hpp"

namespace console {
namespace device {
namespace {

// The largest window the device keeps; a larger one counts as this large.
// Its cells fit the 64 KB that older consoles take in one WriteConsoleOutput.
constexpr int kMaxColumns = 200;
constexpr int kMaxRows = 80;

HANDLE input = nullptr;
HANDLE text = nullptr;    // where the printed text goes when not to the console
HANDLE screen = nullptr;  // the console's screen buffer, or nullptr: none
bool inputIsConsole = false;
bool screenIsText = false;  // the printed text goes to the console too

// What the console had at the start, given back at the end.
struct Saved {
  bool inputMode = false;
  DWORD inputModeValue = 0;
  bool outputMode = false;
  DWORD outputModeValue = 0;
  WORD attribute = 0x07;
  bool cursor = false;
  CONSOLE_CURSOR_INFO cursorValue{};
};
Saved saved;

// Held while the console is drawn or given back: a control event waits for
// a screen being drawn, and after it nothing more is.
CRITICAL_SECTION drawing;
bool ended = false;            // under drawing: a control event has come
HANDLE interrupted = nullptr;  // set by the control handler, first thing

// ---------------------------------------------------------------------------
// The terminal: the window's cells, the cursor and the pen.

CHAR_INFO cells[kMaxColumns * kMaxRows];
int columns = 80;
int rows = 25;
SHORT windowLeft = 0;  // the window's place in the screen buffer
SHORT windowTop = 0;
int cursorX = 0;  // 0-based, in the window
int cursorY = 0;
// The cursor went past the last column: the next character goes to the
// start of the next row, a line end or a move cancels that (deferred wrap).
bool wrapPending = false;
WORD defaultAttribute = 0x07;  // what SGR 0 gives back
WORD pen = 0x07;

void scrollUp() {
  std::memmove(cells, cells + columns, sizeof cells[0] * columns * (rows - 1));
  for (int x = 0; x < columns; ++x) {
    cells[(rows - 1) * columns + x] = CHAR_INFO{};
    cells[(rows - 1) * columns + x].Char.AsciiChar = ' ';
    cells[(rows - 1) * columns + x].Attributes = pen;
  }
}

void lineFeed() {
  if (cursorY == rows - 1) {
    scrollUp();
  } else {
    ++cursorY;
  }
  wrapPending = false;
}

void put(char c) {
  if (wrapPending) {
    cursorX = 0;
    lineFeed();
  }
  CHAR_INFO& cell = cells[cursorY * columns + cursorX];
  cell.Char.AsciiChar = c;
  cell.Attributes = pen;
  if (cursorX == columns - 1) {
    wrapPending = true;
  } else {
    ++cursorX;
  }
}

void eraseDisplay() {
  for (int n = 0; n < columns * rows; ++n) {
    cells[n].Char.AsciiChar = ' ';
    cells[n].Attributes = pen;
  }
}

void moveCursor(int row, int column) {
  cursorY = row < 1 ? 0 : row > rows ? rows - 1 : row - 1;
  cursorX = column < 1 ? 0 : column > columns ? columns - 1 : column - 1;
  wrapPending = false;
}

// SGR counts red in bit 0 and blue in bit 2; the console the other way round.
WORD pcColour(int sgr) {
  return static_cast<WORD>(((sgr & 1) << 2) | (sgr & 2) | ((sgr & 4) >> 2));
}

// The colours become the PC text attribute they were made from: 30-37 and
// 90-97 its foreground (bit 3 the bright half), 40-47 its background, 5 its
// bit 7 (on a console, the bright half of the backgrounds).
void selectGraphicRendition(const int* parameters, int count) {
  if (count == 0) {
    pen = defaultAttribute;
  }
  for (int n = 0; n < count; ++n) {
    const int p = parameters[n];
    if (p == 0) {
      pen = defaultAttribute;
    } else if (p == 5) {
      pen |= BACKGROUND_INTENSITY;
    } else if (p >= 30 && p <= 37) {
      pen = static_cast<WORD>((pen & ~0x0F) | pcColour(p - 30));
    } else if (p >= 90 && p <= 97) {
      pen = static_cast<WORD>((pen & ~0x0F) | FOREGROUND_INTENSITY | pcColour(p - 90));
    } else if (p >= 40 && p <= 47) {
      pen = static_cast<WORD>((pen & ~0x70) | (pcColour(p - 40) << 4));
    }
  }
}

// The parser. The console writes three control sequences and no others
// (console.cpp lists them; a test of the whole run holds it to that list):
//   CSI row ; col H   cursor position (CUP), CSI H the top left cell
//   CSI 2 J           erase the whole display (ED)
//   CSI n ; ... m     graphic rendition (SGR): 0, 5, 30-37, 90-97, 40-47
// and of the other control characters only CR and LF. Anything else
// changes nothing.
enum class State { kGround, kEscape, kControlSequence };
State state = State::kGround;
constexpr int kMaxParameters = 16;
int parameters[kMaxParameters];
int parameterCount = 0;

void finishControlSequence(char final) {
  if (final == 'H' || final == 'f') {
    moveCursor(parameterCount > 0 ? parameters[0] : 1, parameterCount > 1 ? parameters[1] : 1);
  } else if (final == 'J' && parameterCount == 1 && parameters[0] == 2) {
    eraseDisplay();
  } else if (final == 'm') {
    selectGraphicRendition(parameters, parameterCount);
  }
}

void interpret(char c) {
  switch (state) {
    case State::kGround:
      if (c == '\x1b') {
        state = State::kEscape;
      } else if (c == '\r') {
        cursorX = 0;
        wrapPending = false;
      } else if (c == '\n') {
        lineFeed();
      } else if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7f) {
        put(c);
      }
      break;
    case State::kEscape:
      if (c == '[') {
        state = State::kControlSequence;
        parameterCount = 0;
      } else {
        state = State::kGround;
      }
      break;
    case State::kControlSequence:
      if (c >= '0' && c <= '9') {
        if (parameterCount == 0) {
          parameters[parameterCount++] = 0;
        }
        int& p = parameters[parameterCount - 1];
        p = p > 9999 ? p : p * 10 + (c - '0');
      } else if (c == ';') {
        if (parameterCount == 0) {
          parameters[parameterCount++] = 0;  // an empty first parameter
        }
        if (parameterCount < kMaxParameters) {
          parameters[parameterCount++] = 0;
        }
      } else if (c >= 0x40 && c <= 0x7e) {
        finishControlSequence(c);
        state = State::kGround;
      }
      break;
  }
}

COORD windowSize() {
  return COORD{static_cast<SHORT>(columns), static_cast<SHORT>(rows)};
}

SMALL_RECT windowRectangle() {
  return SMALL_RECT{windowLeft, windowTop, static_cast<SHORT>(windowLeft + columns - 1),
                    static_cast<SHORT>(windowTop + rows - 1)};
}

// Takes the console's window as it is now into the cells: at the start, and
// after the console echoed a line typed at it.
void readWindow() {
  CONSOLE_SCREEN_BUFFER_INFO info{};
  if (!GetConsoleScreenBufferInfo(screen, &info)) {
    return;
  }
  windowLeft = info.srWindow.Left;
  windowTop = info.srWindow.Top;
  SMALL_RECT area = windowRectangle();
  if (!ReadConsoleOutputA(screen, cells, windowSize(), COORD{0, 0}, &area)) {
    eraseDisplay();
  }
  cursorX = info.dwCursorPosition.X - windowLeft;
  cursorY = info.dwCursorPosition.Y - windowTop;
  cursorX = cursorX < 0 ? 0 : cursorX >= columns ? columns - 1 : cursorX;
  cursorY = cursorY < 0 ? 0 : cursorY >= rows ? rows - 1 : cursorY;
  wrapPending = false;
}

// Under drawing.
int draw() {
  SMALL_RECT area = windowRectangle();
  const BOOL drawn = WriteConsoleOutputA(screen, cells, windowSize(), COORD{0, 0}, &area);
  SetConsoleCursorPosition(screen, COORD{static_cast<SHORT>(windowLeft + cursorX),
                                         static_cast<SHORT>(windowTop + cursorY)});
  SetConsoleTextAttribute(screen, pen);
  return drawn ? 0 : EIO;
}

// ---------------------------------------------------------------------------
// Giving the console back.

void giveBack() {
  if (saved.inputMode) {
    SetConsoleMode(input, saved.inputModeValue);
  }
  if (screen != nullptr) {
    if (saved.outputMode) {
      SetConsoleMode(screen, saved.outputModeValue);
    }
    SetConsoleTextAttribute(screen, saved.attribute);
    if (saved.cursor) {
      SetConsoleCursorInfo(screen, &saved.cursorValue);
    }
  }
}

void giveBackAtExit() {
  EnterCriticalSection(&drawing);
  if (!ended) {
    giveBack();
  }
  LeaveCriticalSection(&drawing);
}

// Runs on a thread of its own, which the system starts for the event.
BOOL WINAPI onControlEvent(DWORD /*event*/) {
  SetEvent(interrupted);
  EnterCriticalSection(&drawing);  // a screen being drawn is finished first
  ended = true;
  giveBack();
  TerminateProcess(GetCurrentProcess(), static_cast<UINT>(STATUS_CONTROL_C_EXIT));
  return TRUE;
}

// ---------------------------------------------------------------------------
// Opening.

bool isConsole(HANDLE handle) {
  DWORD mode = 0;
  return handle != nullptr && handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode);
}

void openConsole(HANDLE output) {
  screenIsText = isConsole(output);
  if (screenIsText) {
    screen = output;
  } else {
    const HANDLE opened =
        CreateFileA("CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                    nullptr, OPEN_EXISTING, 0, nullptr);
    screen = opened == INVALID_HANDLE_VALUE ? nullptr : opened;
  }
  if (screen == nullptr) {
    return;
  }
  CONSOLE_SCREEN_BUFFER_INFO info{};
  if (!GetConsoleScreenBufferInfo(screen, &info)) {
    screen = nullptr;
    screenIsText = false;
    return;
  }
  const int width = info.srWindow.Right - info.srWindow.Left + 1;
  const int height = info.srWindow.Bottom - info.srWindow.Top + 1;
  columns = width < 1 ? 80 : width > kMaxColumns ? kMaxColumns : width;
  rows = height < 1 ? 25 : height > kMaxRows ? kMaxRows : height;
  saved.attribute = info.wAttributes;
  defaultAttribute = info.wAttributes;
  pen = defaultAttribute;
  saved.outputMode = GetConsoleMode(screen, &saved.outputModeValue);
  saved.cursor = GetConsoleCursorInfo(screen, &saved.cursorValue);
  readWindow();
  // The echo of a typed line wraps and moves on as text does.
  SetConsoleMode(screen, ENABLE_PROCESSED_OUTPUT | ENABLE_WRAP_AT_EOL_OUTPUT);
}

void openInput() {
  inputIsConsole = isConsole(input);
  if (inputIsConsole) {
    saved.inputMode = GetConsoleMode(input, &saved.inputModeValue);
    // Lines, echoed, with Ctrl+C as an event; the other flags (quick edit,
    // insert) stay the user's.
    const DWORD lines = ENABLE_PROCESSED_INPUT | ENABLE_LINE_INPUT | ENABLE_ECHO_INPUT;
    SetConsoleMode(input, (saved.inputModeValue & ~(ENABLE_WINDOW_INPUT | ENABLE_MOUSE_INPUT |
                                                    ENABLE_VIRTUAL_TERMINAL_INPUT)) |
                              lines);
  }
}

}  // namespace

// A failed write's reason, as on Unix (device_windows.hpp).
int errorOf(DWORD error) {
  switch (error) {
    case ERROR_BROKEN_PIPE:
    case ERROR_NO_DATA:
    case ERROR_PIPE_NOT_CONNECTED:
      return EPIPE;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return ENOSPC;
    case ERROR_INVALID_HANDLE:
      return EBADF;
    default:
      return EIO;
  }
}

namespace {

int writeFile(HANDLE handle, const char* bytes, std::size_t count) {
  while (count > 0) {
    DWORD written = 0;
    const DWORD chunk = count > 65536 ? 65536 : static_cast<DWORD>(count);
    if (!WriteFile(handle, bytes, chunk, &written, nullptr)) {
      return errorOf(GetLastError());
    }
    if (written == 0) {
      return EIO;
    }
    bytes += written;
    count -= written;
  }
  return 0;
}

// The printed text to a file or a pipe, its line ends as CR LF.
int writeText(const char* bytes, std::size_t count) {
  char lines[4096];
  std::size_t length = 0;
  for (std::size_t n = 0; n < count; ++n) {
    if (length + 2 > sizeof lines) {
      if (const int error = writeFile(text, lines, length)) {
        return error;
      }
      length = 0;
    }
    if (bytes[n] == '\n') {
      lines[length++] = '\r';
    }
    lines[length++] = bytes[n];
  }
  return writeFile(text, lines, length);
}

}  // namespace

Streams openStandardStreams() {
  InitializeCriticalSection(&drawing);
  interrupted = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  input = GetStdHandle(STD_INPUT_HANDLE);
  text = GetStdHandle(STD_OUTPUT_HANDLE);
  openConsole(text);
  openInput();
  if (screen != nullptr || inputIsConsole) {
    SetConsoleCtrlHandler(onControlEvent, TRUE);
  }
  std::atexit(giveBackAtExit);

  Streams streams;
  streams.width = columns;
  streams.height = rows;
  streams.hasControlTerminal = screen != nullptr;
  streams.textGoesToControlTerminal = screenIsText;
  streams.textGoesToTerminal = screenIsText;
  streams.lineBreakNeedsReturn = true;
  return streams;
}

// Nothing is written on an event: the device gives the console back itself.
void setResetSequence(const char* /*bytes*/, std::size_t /*count*/) {}

int write(Destination destination, const char* bytes, std::size_t count) {
  if (destination == Destination::kText) {
    return writeText(bytes, count);
  }
  if (screen == nullptr) {
    return EBADF;
  }
  EnterCriticalSection(&drawing);
  int error = 0;
  if (!ended) {
    for (std::size_t n = 0; n < count; ++n) {
      interpret(bytes[n]);
    }
    error = draw();
  }
  LeaveCriticalSection(&drawing);
  return error;
}

long read(char* buffer, std::size_t size) {
  const DWORD wanted = size > 65536 ? 65536 : static_cast<DWORD>(size);
  DWORD got = 0;
  if (inputIsConsole) {
    const BOOL ok = ReadConsoleA(input, buffer, wanted, &got, nullptr);
    if (!ok || got == 0) {
      // Ctrl+C makes a pending read return nothing while its handler runs
      // on a thread of its own: that is not the end of the input, and the
      // program goes no further.
      if (WaitForSingleObject(interrupted, 1000) == WAIT_OBJECT_0) {
        Sleep(INFINITE);
      }
      return ok ? 0 : -1;
    }
    if (screen != nullptr) {
      EnterCriticalSection(&drawing);
      readWindow();  // the echo has moved the cursor
      LeaveCriticalSection(&drawing);
    }
    return static_cast<long>(got);
  }
  if (!ReadFile(input, buffer, wanted, &got, nullptr)) {
    return GetLastError() == ERROR_BROKEN_PIPE ? 0 : -1;
  }
  return static_cast<long>(got);
}

bool inputIsTerminal() {
  return inputIsConsole;
}

bool inputIsEchoed() {
  return inputIsConsole;
}

}  // namespace device
}  // namespace console
