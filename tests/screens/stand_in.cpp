// A stand-in for a program with screens, for the harness's own test: three
// screens, each with its prompt last, each waiting for a line of input in
// the call it was built with (STAND_IN_WAITS_IN_READ, _POLL, _SELECT or
// _PSELECT), then reading that line. Two builds sleep a moment, asleep but
// not waiting for input: STAND_IN_SLEEPS_FIRST before each read, though a
// line may be there already, and STAND_IN_DRAWS_IN_PIECES between a
// screen's text and its prompt.
#include <errno.h>
#include <poll.h>
#include <sys/select.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

namespace {

constexpr int kScreens = 3;

[[maybe_unused]] void sleepAMoment() {
  timespec moment{0, 20 * 1000 * 1000};
  while (nanosleep(&moment, &moment) < 0 && errno == EINTR) {
  }
}

// Returns once a line can be read; a read alone waits for it itself.
void waitForInput() {
#if defined(STAND_IN_SLEEPS_FIRST)
  sleepAMoment();
#elif defined(STAND_IN_WAITS_IN_POLL)
  pollfd input{STDIN_FILENO, POLLIN, 0};
  while (poll(&input, 1, -1) < 0 && errno == EINTR) {
  }
#elif defined(STAND_IN_WAITS_IN_SELECT)
  fd_set input;
  FD_ZERO(&input);
  FD_SET(STDIN_FILENO, &input);
  while (select(STDIN_FILENO + 1, &input, nullptr, nullptr, nullptr) < 0 && errno == EINTR) {
  }
#elif defined(STAND_IN_WAITS_IN_PSELECT)
  fd_set input;
  FD_ZERO(&input);
  FD_SET(STDIN_FILENO, &input);
  while (pselect(STDIN_FILENO + 1, &input, nullptr, nullptr, nullptr, nullptr) < 0 &&
         errno == EINTR) {
  }
#endif
}

bool writeAll(const char* bytes) {
  std::size_t count = std::strlen(bytes);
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
    char text[64];
    std::snprintf(text, sizeof text, "\x1b[H\x1b[2JScreen %d of %d\r\n\r\n", n, kScreens);
    const char* prompt = n < kScreens ? "Press Enter...." : "Press Enter to End";
#if defined(STAND_IN_DRAWS_IN_PIECES)
    if (!writeAll(text)) {
      return 1;
    }
    sleepAMoment();
    if (!writeAll(prompt)) {
      return 1;
    }
#else
    char screen[128];
    std::snprintf(screen, sizeof screen, "%s%s", text, prompt);
    if (!writeAll(screen)) {
      return 1;
    }
#endif
    waitForInput();
    char line[256];
    if (read(STDIN_FILENO, line, sizeof line) <= 0) {
      return 0;  // input ended: nothing left to wait for
    }
  }
  return 0;
}
