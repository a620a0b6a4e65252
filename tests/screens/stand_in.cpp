// A stand-in for a program with screens, for the harness's own test: three
// screens, each written whole with its prompt last, each waiting for a line
// of input in the call it was built with (STAND_IN_WAITS_IN_POLL, _SELECT,
// _PSELECT, or a read alone), then reading that line.
#include <errno.h>
#include <poll.h>
#include <sys/select.h>
#include <unistd.h>

#include <cstdio>

namespace {

constexpr int kScreens = 3;

// Returns once a line can be read; a read alone waits for it itself.
void waitForInput() {
#if defined(STAND_IN_WAITS_IN_POLL)
  pollfd input{STDIN_FILENO, POLLIN, 0};
  while (poll(&input, 1, -1) < 0 && errno == EINTR) {
  }
#elif defined(STAND_IN_WAITS_IN_SELECT) || defined(STAND_IN_WAITS_IN_PSELECT)
  fd_set input;
  FD_ZERO(&input);
  FD_SET(STDIN_FILENO, &input);
#if defined(STAND_IN_WAITS_IN_SELECT)
  while (select(STDIN_FILENO + 1, &input, nullptr, nullptr, nullptr) < 0 && errno == EINTR) {
  }
#else
  while (pselect(STDIN_FILENO + 1, &input, nullptr, nullptr, nullptr, nullptr) < 0 &&
         errno == EINTR) {
  }
#endif
#endif
}

bool writeAll(const char* bytes, std::size_t count) {
  while (count > 0) {
    const ssize_t n = write(STDOUT_FILENO, bytes, count);
    if (n < 0 && errno == EINTR) {
      continue;
    }
    if (n <= 0) {
      return false;
    }
    bytes += n;
    count -= static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

int main() {
  for (int n = 1; n <= kScreens; ++n) {
    char screen[128];
    const int length =
        std::snprintf(screen, sizeof screen, "\x1b[H\x1b[2JScreen %d of %d\r\n\r\n%s", n, kScreens,
                      n < kScreens ? "Press Enter...." : "Press Enter to End");
    if (!writeAll(screen, static_cast<std::size_t>(length))) {
      return 1;
    }
    waitForInput();
    char line[256];
    if (read(STDIN_FILENO, line, sizeof line) <= 0) {
      return 0;  // input ended: nothing left to wait for
    }
  }
  return 0;
}
