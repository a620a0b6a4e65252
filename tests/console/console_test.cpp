// The console against pipes and pseudo-terminals: what bytes reach each
// descriptor, and what a pause takes from its input.
#include "console/console.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "console/device_unix.hpp"

namespace {

// The console on descriptors of the test's own.
void attach(int inFd, int outFd, int controlFd) {
  console::attach(console::device::openDescriptors(inFd, outFd, controlFd));
}

struct Pipe {
  int read = -1;
  int write = -1;
  Pipe() {
    int fds[2];
    EXPECT_EQ(::pipe2(fds, O_CLOEXEC), 0);
    read = fds[0];
    write = fds[1];
    ::fcntl(read, F_SETFL, O_NONBLOCK);
  }
  ~Pipe() {
    closeWrite();
    ::close(read);
  }
  void closeWrite() {
    if (write >= 0) {
      ::close(write);
      write = -1;
    }
  }
  void put(const std::string& bytes) const {
    ASSERT_EQ(::write(write, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }
  std::string drain() const {
    std::string bytes;
    char chunk[4096];
    ssize_t got;
    while ((got = ::read(read, chunk, sizeof chunk)) > 0) {
      bytes.append(chunk, static_cast<std::size_t>(got));
    }
    return bytes;
  }
};

class ConsoleTest : public ::testing::Test {
 protected:
  // Park the console on /dev/null, so that nothing the process writes at
  // exit lands on a descriptor number that a test has given back.
  void TearDown() override {
    const int null = ::open("/dev/null", O_RDWR | O_CLOEXEC);
    attach(null, null, -1);
  }
};

TEST_F(ConsoleTest, PlainOutputGetsTheTextAloneAtThePause) {
  Pipe out;
  Pipe in;
  in.closeWrite();
  attach(in.read, out.write, -1);
  console::textcolor(14);
  console::clrscr();
  console::gotoxy(10, 5);
  console::printf("%02X %s\n", 0x0A, "line");
  EXPECT_EQ(out.drain(), "") << "output must wait for the pause";
  console::waitForEnter();
  EXPECT_EQ(out.drain(), "0A line\nPress Enter....");
}

TEST_F(ConsoleTest, TerminalOutputGetsControlSequencesInOrder) {
  Pipe out;
  Pipe in;
  in.closeWrite();
  attach(in.read, out.write, out.write);
  console::clrscr();
  console::gotoxy(3, 20);
  console::printf("a\nb");
  console::waitForEnter();
  EXPECT_EQ(out.drain(), "\x1b[0;37;40m\x1b[H\x1b[2J\x1b[20;3Ha\r\nb\x1b[24;60HPress Enter....");
}

TEST_F(ConsoleTest, ControlSequencesGoToTheControllingTerminal) {
  Pipe out;
  Pipe terminal;
  Pipe in;
  in.closeWrite();
  attach(in.read, out.write, terminal.write);
  console::clrscr();
  console::printf("text\n");
  console::flush();
  EXPECT_EQ(out.drain(), "text\n");
  EXPECT_EQ(terminal.drain(), "\x1b[0;37;40m\x1b[H\x1b[2J");
}

// On a terminal a line break must also bring the cursor back to column 1;
// the line discipline adds the carriage return unless output processing is
// off, and then the console writes it.
TEST_F(ConsoleTest, LineBreakOnATerminalReturnsToColumnOne) {
  for (bool processing : {true, false}) {
    int master = -1;
    int slave = -1;
    ASSERT_EQ(::openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
    termios mode{};
    ::tcgetattr(slave, &mode);
    mode.c_oflag = processing ? (mode.c_oflag | OPOST | ONLCR) : (mode.c_oflag & ~OPOST);
    ::tcsetattr(slave, TCSANOW, &mode);
    attach(-1, slave, slave);
    console::printf("a\nb");
    console::flush();
    // The terminal passes the bytes on in a moment of its own: read until
    // they have all come, or a second has gone by.
    std::string got;
    pollfd readable{master, POLLIN, 0};
    while (got.size() < 4 && ::poll(&readable, 1, 1000) == 1) {
      char bytes[16] = {};
      const ssize_t count = ::read(master, bytes, sizeof bytes);
      if (count <= 0) {
        break;
      }
      got.append(bytes, static_cast<std::size_t>(count));
    }
    EXPECT_EQ(got, "a\r\nb") << "output processing " << processing;
    ::close(slave);
    ::close(master);
  }
}

// Without a window size to read, the window is 80 x 25.
TEST_F(ConsoleTest, PositionsOutsideTheDefaultWindowAreIgnored) {
  Pipe out;
  attach(-1, out.write, out.write);
  for (auto [x, y] : std::vector<std::pair<int, int>>{{0, 1}, {1, 0}, {81, 1}, {1, 26}, {-5, -5}}) {
    console::gotoxy(x, y);
  }
  console::gotoxy(80, 25);
  console::gotoxy(1, 1);
  console::flush();
  EXPECT_EQ(out.drain(), "\x1b[25;80H\x1b[1;1H");
}

TEST_F(ConsoleTest, WindowIsMeasuredOnTheTerminal) {
  int master = -1;
  int slave = -1;
  winsize size{};
  size.ws_col = 60;
  size.ws_row = 20;
  ASSERT_EQ(::openpty(&master, &slave, nullptr, nullptr, &size), 0);
  Pipe out;
  attach(-1, out.write, slave);
  console::gotoxy(61, 1);
  console::gotoxy(1, 21);
  console::gotoxy(60, 20);
  console::flush();
  ::fcntl(master, F_SETFL, O_NONBLOCK);
  char bytes[64] = {};
  const ssize_t got = ::read(master, bytes, sizeof bytes);
  EXPECT_EQ(std::string(bytes, got > 0 ? got : 0), "\x1b[20;60H");
  ::close(slave);
  ::close(master);
}

struct ColourCase {
  int n;
  const char* sequence;
};

// The text palette numbers blue as bit 0 and red as bit 2; SGR the other
// way round. Bit 3 selects the bright half (SGR 90-97). Bits 4-6, the
// background, are black at start-up and kept by textcolor.
const ColourCase kColours[] = {
    {0, "\x1b[0;30;40m"},    {1, "\x1b[0;34;40m"},  {2, "\x1b[0;32;40m"},  {3, "\x1b[0;36;40m"},
    {4, "\x1b[0;31;40m"},    {5, "\x1b[0;35;40m"},  {6, "\x1b[0;33;40m"},  {7, "\x1b[0;37;40m"},
    {8, "\x1b[0;90;40m"},    {9, "\x1b[0;94;40m"},  {10, "\x1b[0;92;40m"}, {11, "\x1b[0;96;40m"},
    {12, "\x1b[0;91;40m"},   {13, "\x1b[0;95;40m"}, {14, "\x1b[0;93;40m"}, {15, "\x1b[0;97;40m"},
    {0x7E, "\x1b[0;93;40m"},
};

TEST_F(ConsoleTest, EachPaletteColourMapsToItsSgrForegroundOnBlack) {
  for (const ColourCase& c : kColours) {
    Pipe out;
    attach(-1, out.write, out.write);
    console::textcolor(c.n);
    console::flush();
    EXPECT_EQ(out.drain(), c.sequence) << "textcolor(" << c.n << ")";
  }
}

TEST_F(ConsoleTest, BitSevenOfTheAttributeBlinks) {
  Pipe out;
  attach(-1, out.write, out.write);
  console::textcolor(0x8E);
  console::textcolor(0x8F);
  console::textcolor(15);
  console::flush();
  EXPECT_EQ(out.drain(), "\x1b[0;5;93;40m\x1b[0;5;97;40m\x1b[0;97;40m");
}

// The background takes bits 4-6 and SGR 40-47, in the same order of colours
// as the foreground; the foreground is kept, and textcolor keeps it.
TEST_F(ConsoleTest, TheBackgroundIsSetApartFromTheForeground) {
  Pipe out;
  attach(-1, out.write, out.write);
  console::textcolor(15);
  console::textbackground(4);
  console::textcolor(14);
  console::textbackground(0x11);
  EXPECT_EQ(console::textattribute(), 0x1E);
  console::flush();
  EXPECT_EQ(out.drain(), "\x1b[0;97;40m\x1b[0;97;41m\x1b[0;93;41m\x1b[0;93;44m");
}

struct InputCase {
  const char* name;
  std::string input;
  std::vector<int> characters;  // what successive pauses take; -1 is end of input
};

const InputCase kInputs[] = {
    {"Empty", "", {-1, -1}},
    {"EnterAlone", "\n", {'\n', -1}},
    {"TypedAhead", "ab\n", {'a', 'b', '\n', -1, -1}},
    {"CrLfIsOneLineEnd", "x\r\n\r\n", {'x', '\n', '\n', -1}},
    {"LoneCrIsALineEnd", "\ry", {'\n', 'y', -1}},
    {"CrAtTheEnd", "\r", {'\n', -1}},
    {"NulAndSubstituteFromAPipeAreCharacters", std::string("\0\x1a", 2), {0, 26, -1}},
};

class ConsoleInputTest : public ConsoleTest, public ::testing::WithParamInterface<InputCase> {};

TEST_P(ConsoleInputTest, PausesTakeOneCharacterEach) {
  Pipe out;
  Pipe in;
  in.put(GetParam().input);
  in.closeWrite();
  ::fcntl(in.read, F_SETFL, 0);
  attach(in.read, out.write, -1);
  for (int expected : GetParam().characters) {
    EXPECT_EQ(console::readCharacter(), expected);
  }
}

INSTANTIATE_TEST_SUITE_P(Inputs, ConsoleInputTest, ::testing::ValuesIn(kInputs),
                         [](const auto& info) { return std::string(info.param.name); });

// A CR is the line end as soon as it arrives: the pause must not wait for
// a byte that may never come (a pipe that sends one CR per key). Should an
// LF follow, in the next read, it belongs to the same line end. The alarm
// ends a console that waits instead.
TEST_F(ConsoleTest, CrIsALineEndAtOnceAndItsLfTakesNoPause) {
  Pipe out;
  Pipe in;
  ::fcntl(in.read, F_SETFL, 0);
  attach(in.read, out.write, -1);
  in.put("a\r");
  ::alarm(5);
  EXPECT_EQ(console::readCharacter(), 'a');
  EXPECT_EQ(console::readCharacter(), '\n');
  ::alarm(0);
  in.put("\nb");
  in.closeWrite();
  EXPECT_EQ(console::readCharacter(), 'b');
  EXPECT_EQ(console::readCharacter(), -1);
}

// A descriptor left non-blocking says "not now" (EAGAIN) until a key
// comes; that is no end of input.
TEST_F(ConsoleTest, NonBlockingInputWaitsForTheKey) {
  Pipe out;
  Pipe in;  // its reading end is non-blocking
  attach(in.read, out.write, -1);
  std::thread typist([&in] {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    in.put("x");
  });
  EXPECT_EQ(console::readCharacter(), 'x');
  typist.join();
}

// A non-blocking output that fills up takes the rest once it has room:
// every byte arrives, in order.
TEST_F(ConsoleTest, NonBlockingOutputLosesNothing) {
  Pipe out;
  ::fcntl(out.write, F_SETPIPE_SZ, 4096);
  ::fcntl(out.write, F_SETFL, O_NONBLOCK);
  attach(-1, out.write, -1);
  std::string expected;
  for (int n = 0; n < 300; ++n) {
    console::printf("line %03d of a screen larger than the pipe\n", n);
    expected += "line " +
                std::string(n < 10    ? "00"
                            : n < 100 ? "0"
                                      : "") +
                std::to_string(n) + " of a screen larger than the pipe\n";
  }
  std::string received;
  std::thread reader([&] {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (received.size() < expected.size() && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
      received += out.drain();
    }
  });
  console::flush();
  reader.join();
  EXPECT_EQ(received, expected);
}

TEST_F(ConsoleTest, SubstituteTypedAtATerminalEndsInput) {
  int master = -1;
  int slave = -1;
  ASSERT_EQ(::openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
  termios mode{};
  ::tcgetattr(slave, &mode);
  mode.c_lflag &= ~(ICANON | ISIG | ECHO);  // let the character through as typed
  mode.c_cc[VMIN] = 1;
  mode.c_cc[VTIME] = 0;
  ::tcsetattr(slave, TCSANOW, &mode);
  ASSERT_EQ(::write(master,
                    "a\x1a"
                    "b",
                    3),
            3);
  Pipe out;
  attach(slave, out.write, -1);
  EXPECT_EQ(console::readCharacter(), 'a');
  EXPECT_EQ(console::readCharacter(), -1);
  EXPECT_EQ(console::readCharacter(), -1) << "the end of input is final";
  ::close(slave);
  ::close(master);
}

TEST_F(ConsoleTest, ReadErrorEndsInput) {
  Pipe out;
  attach(-1, out.write, -1);
  EXPECT_EQ(console::readCharacter(), -1);
  console::waitForEnter();
  EXPECT_EQ(out.drain(), "Press Enter....");
}

// What a failed write means is the console's to decide, from where the
// text goes: printed text lost is reported, and ends the program with
// status 1.
TEST_F(ConsoleTest, TextThatCannotBeWrittenEndsTheProgramWithStatus1) {
  EXPECT_EXIT(
      {
        const int full = ::open("/dev/full", O_WRONLY | O_CLOEXEC);
        attach(-1, full, -1);
        console::printf("text");
        console::flush();
        std::_Exit(0);
      },
      ::testing::ExitedWithCode(1), "^aes-tutorial: write error: No space left on device\n$");
}

// A terminal that hung up fails every write with EIO and no longer says it
// is a terminal; that the text went to one was known from the start, and
// the failure is no error: the program goes on, quietly.
TEST_F(ConsoleTest, TextToATerminalThatHungUpIsNoWriteError) {
  EXPECT_EXIT(
      {
        int master = -1;
        int slave = -1;
        if (::openpty(&master, &slave, nullptr, nullptr, nullptr) != 0) {
          std::_Exit(2);
        }
        attach(-1, slave, slave);
        ::close(master);
        console::printf("text\n");
        console::flush();
        std::_Exit(0);
      },
      ::testing::ExitedWithCode(0), "^$");
}

// Printing: the window goes out as a page of text at each pause, its rows
// without their trailing blanks, a form feed before every page but the
// first, and none at a pause whose screen a read already printed (a
// question's). Nothing is read: the input still holds what was typed.
TEST_F(ConsoleTest, PrinterSendsOnePageAScreenAndReadsNothing) {
  Pipe out;
  Pipe in;
  in.put("typed\n");
  EXPECT_EXIT(
      {
        ::dup2(in.read, 0);
        ::dup2(out.write, 1);
        console::attachPrinter();
        console::clrscr();
        console::gotoxy(3, 2);
        console::printf("AB  ");
        console::waitForEnter();
        console::clrscr();
        console::printf("asking");
        char line[8] = "x";
        const int got = console::readAnswer(line, sizeof line, "Q", 2);
        console::waitForEnter();
        console::endPage();
        console::clrscr();
        console::printf("end");
        console::endPage();
        const bool answered = got != -1 || line[0] != '\0' || console::readCharacter() != -1;
        std::_Exit(answered || console::pagesPrinted() != 3 ? 3 : 0);
      },
      ::testing::ExitedWithCode(0), "^$");
  const std::string blankRows(22, '\n');
  EXPECT_EQ(out.drain(), "\n  AB\n" + blankRows.substr(1) + std::string(59, ' ') +
                             "Press Enter....\n\n" + "\fasking\n" + std::string(24, '\n') +
                             "\fend\n" + std::string(24, '\n'));
  EXPECT_EQ(in.drain(), "typed\n");
}

}  // namespace
