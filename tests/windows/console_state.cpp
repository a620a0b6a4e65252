// console_state.exe FILE PROGRAM: sets the console to a state of its own,
// runs PROGRAM in the same console, waits for it, and writes to FILE the
// console's state before and after, and PROGRAM's exit code:
//
//   before input 0x... output 0x... attribute 0x... cursor 37 visible 0
//   after input 0x... output 0x... attribute 0x... cursor 37 visible 0
//   exit 0x...
//
// A helper of the tests under wine: what a program gives back of the
// console can only be seen in the console after it. Ctrl+C ends PROGRAM
// alone: this program's handler takes the event and goes on.
#include <windows.h>

#include <cstdio>
#include <cstring>

namespace {

BOOL WINAPI ignoreEvent(DWORD /*event*/) {
  return TRUE;
}

void writeState(std::FILE* out, const char* when, HANDLE input, HANDLE screen) {
  DWORD inputMode = 0;
  DWORD outputMode = 0;
  CONSOLE_SCREEN_BUFFER_INFO info{};
  CONSOLE_CURSOR_INFO cursor{};
  GetConsoleMode(input, &inputMode);
  GetConsoleMode(screen, &outputMode);
  GetConsoleScreenBufferInfo(screen, &info);
  GetConsoleCursorInfo(screen, &cursor);
  std::fprintf(out, "%s input 0x%lx output 0x%lx attribute 0x%x cursor %lu visible %d\n", when,
               static_cast<unsigned long>(inputMode), static_cast<unsigned long>(outputMode),
               static_cast<unsigned>(info.wAttributes), static_cast<unsigned long>(cursor.dwSize),
               cursor.bVisible ? 1 : 0);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: console_state FILE PROGRAM\n");
    return 2;
  }
  const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
  const HANDLE screen = GetStdHandle(STD_OUTPUT_HANDLE);
  SetConsoleCtrlHandler(ignoreEvent, TRUE);
  // Unlike what the tutorial sets: window and mouse input, no wrap at the
  // end of a line, yellow on blue, a half-height cursor that is hidden.
  SetConsoleMode(input, ENABLE_PROCESSED_INPUT | ENABLE_LINE_INPUT | ENABLE_ECHO_INPUT |
                            ENABLE_WINDOW_INPUT | ENABLE_MOUSE_INPUT);
  SetConsoleMode(screen, ENABLE_PROCESSED_OUTPUT);
  SetConsoleTextAttribute(
      screen, FOREGROUND_RED | FOREGROUND_GREEN | FOREGROUND_INTENSITY | BACKGROUND_BLUE);
  const CONSOLE_CURSOR_INFO halfHidden{50, FALSE};
  SetConsoleCursorInfo(screen, &halfHidden);

  std::FILE* out = std::fopen(argv[1], "wb");
  if (out == nullptr) {
    return 2;
  }
  writeState(out, "before", input, screen);
  char command[1024];
  std::snprintf(command, sizeof command, "\"%s\"", argv[2]);
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!CreateProcessA(nullptr, command, nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup,
                      &process)) {
    std::fprintf(out, "cannot run %s\n", argv[2]);
    return 2;
  }
  WaitForSingleObject(process.hProcess, INFINITE);
  DWORD code = 0;
  GetExitCodeProcess(process.hProcess, &code);
  writeState(out, "after", input, screen);
  std::fprintf(out, "exit 0x%lx\n", static_cast<unsigned long>(code));
  std::fclose(out);
  return 0;
}
