// The grid against a real terminal emulator: whole runs of the tutorial on
// a pseudo-terminal, every byte the terminal received read by libvterm (the
// screen harness) and carried out on a grid too, the two compared cell for
// cell, characters, colours and the cursor, at every pause and at the end.
// The input is a pipe, as in a web page: nothing typed is echoed, so the
// terminal receives the console's bytes alone.
#include "console/grid.hpp"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "harness.hpp"
#include "tutorial.hpp"

namespace {

using console::grid::Grid;

struct Case {
  const char* name;
  std::vector<std::string> arguments;
  int columns;
  int rows;
  int pauses;
};

void PrintTo(const Case& run, std::ostream* out) {
  *out << run.name;
}

// clang-format off
const Case kCases[] = {
    {"PublishedExample", {}, 80, 25, 78},
    // FIPS-197, Appendix B
    {"AppendixB", {"--key", "2b7e151628aed2a6abf7158809cf4f3c",
                   "--plaintext", "3243f6a8885a308d313198a2e0370734"}, 80, 25, 78},
    // FIPS-197, Appendix C.2
    {"Aes192", {"--key", "000102030405060708090a0b0c0d0e0f1011121314151617",
                "--plaintext", "00112233445566778899aabbccddeeff"}, 80, 25, 91},
    // FIPS-197, Appendix C.3
    {"Aes256", {"--key", "000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f",
                "--plaintext", "00112233445566778899aabbccddeeff"}, 80, 25, 104},
    // FIPS-197, Appendix B, its output deciphered
    {"AppendixBDeciphered", {"--key", "2b7e151628aed2a6abf7158809cf4f3c",
                             "--ciphertext", "3925841d02dc09fbdc118597196a0b32"}, 80, 25, 78},
    // Lines longer than the window wrap, and rows below it scroll the window.
    {"SmallWindowWrapsAndScrolls", {}, 60, 20, 78},
};
// clang-format on

// libvterm's palette numbers (0-7 SGR 30-37, 8-15 SGR 90-97) as the text
// palette's, which has red and blue the other way round; its default colours
// are the console's reset, light grey on black.
int paletteColour(int vterm, int byDefault) {
  if (vterm == screens::kDefaultColour) {
    return byDefault;
  }
  const int low = vterm & 7;
  return (vterm & 8) | ((low & 1) << 2) | (low & 2) | ((low & 4) >> 2);
}

int attributeOf(const screens::Cell& cell) {
  return paletteColour(cell.foreground, 0x07) | paletteColour(cell.background, 0x00) << 4;
}

// Where the grid and the terminal differ: empty when they show the same.
std::string differences(const Grid& grid, const screens::Screen& shown,
                        std::pair<int, int> cursor) {
  std::string found;
  int listed = 0;
  for (int y = 1; y <= shown.rows(); ++y) {
    for (int x = 1; x <= shown.columns(); ++x) {
      const console::grid::Cell& cell = grid.cells[(y - 1) * grid.columns + (x - 1)];
      const screens::Cell& expected = shown.cell(x, y);
      if ((cell.character != expected.character || cell.attribute != attributeOf(expected)) &&
          listed++ < 8) {
        found += "\n  (" + std::to_string(x) + ", " + std::to_string(y) + "): '" + cell.character +
                 "' attribute " + std::to_string(cell.attribute) + ", not '" + expected.character +
                 "' attribute " + std::to_string(attributeOf(expected));
      }
    }
  }
  if (grid.cursorX + 1 != cursor.first || grid.cursorY + 1 != cursor.second) {
    found += "\n  cursor at (" + std::to_string(grid.cursorX + 1) + ", " +
             std::to_string(grid.cursorY + 1) + "), not (" + std::to_string(cursor.first) + ", " +
             std::to_string(cursor.second) + ")";
  }
  return found.empty() ? found : found + "\n" + shown.dump();
}

class GridAgainstTerminal : public ::testing::TestWithParam<Case> {};

TEST_P(GridAgainstTerminal, ShowsWhatTheTerminalShows) {
  const Case& run = GetParam();
  screens::Options options = tutorial::options();
  options.arguments = run.arguments;
  options.columns = run.columns;
  options.rows = run.rows;
  options.input = screens::Input::Pipe;
  screens::Session session;
  ASSERT_TRUE(session.start(options));

  static Grid grid;
  console::grid::reset(grid, run.columns, run.rows);
  std::size_t fed = 0;
  const auto feed = [&] {
    const std::string& bytes = session.transcript();
    console::grid::write(grid, bytes.data() + fed, bytes.size() - fed);
    fed = bytes.size();
  };
  bool running = true;
  while (running) {
    running = session.waitForPause();
    feed();
    const std::string at =
        running ? "pause " + std::to_string(session.pauses()) : std::string("the end");
    const std::string differ = differences(grid, session.screen(), session.cursor());
    ASSERT_TRUE(differ.empty()) << at << ":" << differ;
    if (running) {
      session.type("\n");
    }
  }
  EXPECT_EQ(session.pauses(), run.pauses);
  EXPECT_EQ(screens::describeStatus(session.waitExit()), "exit 0");
}

INSTANTIATE_TEST_SUITE_P(Runs, GridAgainstTerminal, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                           return info.param.name;
                         });

// The grid's own reset, which a page uses before it draws a kept screen
// again: whatever was drawn and whatever pen was set, the window blank in
// light grey on black, the cursor home, and a sequence cut off by a write's
// end forgotten.
TEST(GridReset, BlanksTheWindowAndForgetsThePen) {
  static Grid grid;
  console::grid::reset(grid, 80, 25);
  const std::string drawn = "\x1b[0;93;44m\x1b[2J\x1b[10;20HAES\x1b[5";
  console::grid::write(grid, drawn.data(), drawn.size());
  console::grid::reset(grid, 80, 25);
  const std::string after = "m!";
  console::grid::write(grid, after.data(), after.size());
  EXPECT_EQ(grid.cells[0].character, 'm');
  EXPECT_EQ(grid.cells[1].character, '!');
  EXPECT_EQ(grid.cells[0].attribute, 0x07);
  EXPECT_EQ(grid.cells[9 * 80 + 19].character, ' ');
  EXPECT_EQ(grid.cells[9 * 80 + 19].attribute, 0x07);
  EXPECT_EQ(grid.cursorX, 2);
  EXPECT_EQ(grid.cursorY, 0);
}

}  // namespace
