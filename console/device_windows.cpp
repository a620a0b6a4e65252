// The console's device on Windows: the standard handles and the console,
// through the Win32 API alone.
//
// A small terminal. The console writes control sequences; a Windows console
// carries them out only in its virtual-terminal mode, which older consoles
// lack. So this device interprets them itself, on a grid (grid.hpp): it
// keeps the cells of the console's window (read at the start, so that the
// first screen draws over what was there), applies the bytes to them as a
// terminal would, and draws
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
#include <cstdint>
#include <cstdlib>

#include "console/device.hpp"
#include "console/device_windows.hpp"
#include "console/grid.hpp"

namespace console {
namespace device {
namespace {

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
// The terminal: the window's cells, the cursor and the pen (grid.hpp), and
// the console's own cells that draw them.

grid::Grid terminal;
CHAR_INFO window[grid::kMaxColumns * grid::kMaxRows];
SHORT windowLeft = 0;  // the window's place in the screen buffer
SHORT windowTop = 0;

COORD windowSize() {
  return COORD{static_cast<SHORT>(terminal.columns), static_cast<SHORT>(terminal.rows)};
}

SMALL_RECT windowRectangle() {
  return SMALL_RECT{windowLeft, windowTop, static_cast<SHORT>(windowLeft + terminal.columns - 1),
                    static_cast<SHORT>(windowTop + terminal.rows - 1)};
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
  const bool read = ReadConsoleOutputA(screen, window, windowSize(), COORD{0, 0}, &area);
  static grid::Cell cells[grid::kMaxColumns * grid::kMaxRows];
  for (int n = 0; n < terminal.columns * terminal.rows; ++n) {
    cells[n] =
        read ? grid::Cell{window[n].Char.AsciiChar, static_cast<std::uint8_t>(window[n].Attributes)}
             : grid::Cell{' ', terminal.pen};
  }
  grid::load(terminal, cells, info.dwCursorPosition.X - windowLeft,
             info.dwCursorPosition.Y - windowTop);
}

// Under drawing.
int draw() {
  for (int n = 0; n < terminal.columns * terminal.rows; ++n) {
    window[n] = CHAR_INFO{};
    window[n].Char.AsciiChar = terminal.cells[n].character;
    window[n].Attributes = terminal.cells[n].attribute;
  }
  SMALL_RECT area = windowRectangle();
  const BOOL drawn = WriteConsoleOutputA(screen, window, windowSize(), COORD{0, 0}, &area);
  SetConsoleCursorPosition(screen, COORD{static_cast<SHORT>(windowLeft + terminal.cursorX),
                                         static_cast<SHORT>(windowTop + terminal.cursorY)});
  SetConsoleTextAttribute(screen, terminal.pen);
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

// Ends the program as Windows' default handler does on Ctrl+C, once a
// screen being drawn is finished and the console given back.
void endAsControlC() {
  EnterCriticalSection(&drawing);
  ended = true;
  giveBack();
  TerminateProcess(GetCurrentProcess(), static_cast<UINT>(STATUS_CONTROL_C_EXIT));
}

// Runs on a thread of its own, which the system starts for the event.
BOOL WINAPI onControlEvent(DWORD /*event*/) {
  SetEvent(interrupted);
  endAsControlC();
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
  saved.attribute = info.wAttributes;
  grid::reset(terminal, width < 1 ? 80 : width, height < 1 ? 25 : height,
              static_cast<std::uint8_t>(info.wAttributes));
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

bool readEndedByControlC(bool succeeded, unsigned long got, unsigned long error) {
  return got == 0 && (succeeded || error == ERROR_OPERATION_ABORTED);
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
  streams.width = terminal.columns;
  streams.height = terminal.rows;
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
    grid::write(terminal, bytes, count);
    error = draw();
  }
  LeaveCriticalSection(&drawing);
  return error;
}

long read(char* buffer, std::size_t size) {
  const DWORD wanted = size > 65536 ? 65536 : static_cast<DWORD>(size);
  DWORD got = 0;
  if (inputIsConsole) {
    SetLastError(ERROR_SUCCESS);
    const BOOL ok = ReadConsoleA(input, buffer, wanted, &got, nullptr);
    if (!ok || got == 0) {
      // Ctrl+C makes a pending read return nothing, while its handler runs
      // on a thread of its own, perhaps much later: that is not the end of
      // the input, and the read ends the program as the handler would.
      if (readEndedByControlC(ok != FALSE, got, GetLastError()) ||
          WaitForSingleObject(interrupted, 1000) == WAIT_OBJECT_0) {
        endAsControlC();
      }
      return -1;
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

// The keys of a line come as typed, whatever they answer.
void expectLine(const char* /*label*/, int /*length*/) {}

bool inputIsTerminal() {
  return inputIsConsole;
}

bool inputIsEchoed() {
  return inputIsConsole;
}

}  // namespace device
}  // namespace console
