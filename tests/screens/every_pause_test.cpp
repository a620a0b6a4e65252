// Every pause of the run with Enter: its screen against its golden, the
// colour of its phase, and its prompt at its place.
#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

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

// ------------------------------------------------- control sequences

// What a run writes beyond printable text: CR, LF and the three control
// sequences that console.cpp lists, CUP, ED 2 and SGR with the parameters
// the text attribute makes. The Windows device carries out these and no
// others, so a new one must be taught to it first. The empty string when
// the bytes hold nothing else, else the first stranger and where it is.
std::string strangerIn(const std::string& bytes) {
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(bytes[i]);
    if ((c >= 0x20 && c < 0x7f) || c == '\r' || c == '\n') {
      continue;
    }
    const std::string at = " at offset " + std::to_string(i);
    if (c != 0x1b || i + 1 == bytes.size() || bytes[i + 1] != '[') {
      return "byte " + std::to_string(c) + at;
    }
    std::size_t end = i + 2;
    std::vector<int> parameters;
    std::string number;
    while (end < bytes.size() &&
           (std::isdigit(static_cast<unsigned char>(bytes[end])) != 0 || bytes[end] == ';')) {
      if (bytes[end] == ';') {
        parameters.push_back(number.empty() ? 0 : std::stoi(number));
        number.clear();
      } else {
        number += bytes[end];
      }
      ++end;
    }
    if (!number.empty() || !parameters.empty()) {
      parameters.push_back(number.empty() ? 0 : std::stoi(number));
    }
    const std::string sequence = bytes.substr(i, end + 1 - i);
    const char final = end < bytes.size() ? bytes[end] : '\0';
    bool known = false;
    if (final == 'H') {
      known = parameters.empty() || parameters.size() == 2;
    } else if (final == 'J') {
      known = parameters == std::vector<int>{2};
    } else if (final == 'm') {
      known = !parameters.empty();
      for (int p : parameters) {
        known = known && (p == 0 || p == 5 || (p >= 30 && p <= 37) || (p >= 40 && p <= 47) ||
                          (p >= 90 && p <= 97));
      }
    }
    if (!known) {
      return "ESC" + sequence.substr(1) + at;
    }
    i = end;
  }
  return "";
}

TEST_F(EveryPause, RunWritesNoControlSequenceBeyondCupEdAndSgr) {
  EXPECT_EQ(strangerIn(tutorial::runWithEnter().transcript), "");
  EXPECT_EQ(strangerIn(tutorial::runOnEndedInput().transcript), "");
}

}  // namespace
