// Every pause of the run with Enter: its screen against its golden, the
// colour of its phase, and its prompt at its place.
#include <algorithm>
#include <string>

#include "harness.hpp"
#include "tutorial.hpp"

namespace {

using screens::Screen;
using tutorial::kPauses;

constexpr int kBlack = 0;  // SGR 40

const Screen& atPause(int pause) {
  return tutorial::runWithEnter().screens.at(static_cast<std::size_t>(pause - 1));
}

class EveryPause : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(tutorial::runWithEnter().screens.size(), kPauses + 0u); }
};

// ------------------------------------------------------------- goldens

class Golden : public EveryPause, public ::testing::WithParamInterface<int> {};

// Every screen, cell by cell, against the golden file of its pause: the
// introduction, the key schedule, the encryption and the results.
TEST_P(Golden, MatchesTheScreenOfItsPause) {
  EXPECT_TRUE(tutorial::showsScreen(atPause(GetParam()), GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Pauses, Golden, ::testing::Range(1, kPauses + 1),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return "Pause" + std::to_string(info.param);
                         });

// ------------------------------------------------------------- colours

struct Phase {
  const char* name;
  int first;  // pauses first ... last
  int last;
  int colour;
};
void PrintTo(const Phase& p, std::ostream* out) {
  *out << p.name;
}

// The title of screen 1 is in the terminal's own colour; after it the
// introduction is bright yellow, then bright white from screen 3 on; the key
// schedule bright green, the encryption bright yellow, the results bright
// white.
const Phase kPhases[] = {
    {"IntroductionInYellow", 1, 2, tutorial::kBrightYellow},
    {"IntroductionInWhite", 3, 5, tutorial::kBrightWhite},
    {"KeySchedule", 6, 28, tutorial::kBrightGreen},
    {"Encryption", 29, 77, tutorial::kBrightYellow},
    {"Results", kPauses, kPauses, tutorial::kBrightWhite},
};

class Colours : public EveryPause, public ::testing::WithParamInterface<Phase> {};

TEST_P(Colours, EveryCharacterHasThePhaseColour) {
  const Phase& phase = GetParam();
  for (int pause = phase.first; pause <= phase.last; ++pause) {
    const Screen& screen = atPause(pause);
    int inColour = 0;
    for (int y = 1; y <= screen.rows(); ++y) {
      for (int x = 1; x <= screen.columns(); ++x) {
        const screens::Cell& cell = screen.cell(x, y);
        const bool title = pause == 1 && y == 2;
        const int expected = title ? screens::kDefaultColour : phase.colour;
        if (cell.character == ' ') {
          continue;
        }
        inColour += cell.foreground == phase.colour ? 1 : 0;
        ASSERT_EQ(cell.foreground, expected) << "pause " << pause << ": '" << cell.character
                                             << "' at column " << x << ", row " << y << "\n"
                                             << screen.dump();
        ASSERT_EQ(cell.background, title ? screens::kDefaultColour : kBlack)
            << "pause " << pause << ": '" << cell.character << "' at column " << x << ", row " << y;
      }
    }
    EXPECT_GT(inColour, 0) << "pause " << pause << " shows nothing in its colour";
  }
}

// The tutorial draws on a black window of its own, so that its colours read
// the same on a light terminal theme: after each clearing every cell, blanks
// included, is black. Screen 1 is drawn over what the terminal showed.
TEST_P(Colours, WindowIsBlackBehindEveryCell) {
  const Phase& phase = GetParam();
  for (int pause = std::max(phase.first, 2); pause <= phase.last; ++pause) {
    const Screen& screen = atPause(pause);
    for (int y = 1; y <= screen.rows(); ++y) {
      for (int x = 1; x <= screen.columns(); ++x) {
        ASSERT_EQ(screen.cell(x, y).background, kBlack)
            << "pause " << pause << ": column " << x << ", row " << y;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Phases, Colours, ::testing::ValuesIn(kPhases),
                         [](const auto& info) { return std::string(info.param.name); });

// ------------------------------------------------------------- prompts

TEST_F(EveryPause, PromptStandsAtColumn60OfRow24) {
  for (int pause = 1; pause < kPauses; ++pause) {
    EXPECT_EQ(atPause(pause).textAt(tutorial::kPromptColumn, tutorial::kPromptRow, 15),
              tutorial::kPrompt)
        << "pause " << pause << "\n"
        << atPause(pause).dump();
  }
}

TEST_F(EveryPause, LastScreenEndsWithTheEndPromptAtColumn50) {
  const Screen& last = atPause(kPauses);
  EXPECT_EQ(last.textAt(tutorial::kEndPromptColumn, tutorial::kPromptRow, 18), tutorial::kEndPrompt)
      << last.dump();
  EXPECT_EQ(last.textAt(tutorial::kPromptColumn, tutorial::kPromptRow, 15).find("Press"),
            std::string::npos);
}

}  // namespace
