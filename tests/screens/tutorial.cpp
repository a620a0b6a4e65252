#include "tutorial.hpp"

#include <cctype>
#include <cstdio>
#include <map>

namespace tutorial {

const char* const kGoldenDir = GOLDEN_DIR;

screens::Options options() {
  screens::Options options(AES_TUTORIAL_BINARY);
  options.prompts = {kPrompt, kEndPrompt, kSmallWindowPrompt};
  return options;
}

std::string goldenName(int pause) {
  const auto numbered = [](const char* stage, int k) {
    return std::string(stage) + (k < 10 ? "-0" : "-") + std::to_string(k);
  };
  if (pause <= kIntroScreens) {
    return "intro-" + std::to_string(pause);
  }
  if (pause <= kIntroScreens + kKeySchedScreens) {
    return numbered("keysched", pause - kIntroScreens);
  }
  if (pause < kPauses) {
    return numbered("encrypt", pause - kIntroScreens - kKeySchedScreens);
  }
  return "results";
}

::testing::AssertionResult showsScreen(const screens::Screen& screen, int pause) {
  const bool last = pause == kPauses;
  const std::string& prompt = last ? kEndPrompt : kPrompt;
  const int column = last ? kEndPromptColumn : kPromptColumn;
  const bool placed = screen.columns() >= column + static_cast<int>(prompt.size()) - 1 &&
                      screen.rows() >= kPromptRow;
  return screens::matchesGolden(screen, kGoldenDir, goldenName(pause), placed ? "" : prompt);
}

std::string gridAt(const screens::Screen& screen, Layout layout, int x0, int y0) {
  const int step = layout == Layout::Matrix ? 4 : 5;
  const int offset = layout == Layout::Matrix ? 0 : 2;
  std::string text;
  for (int n = 0; n < 16; ++n) {
    text += screen.textAt(x0 + step * (n / 4) + offset, y0 + 2 * (n % 4), 2);
    text += n < 15 ? " " : "";
  }
  return text;
}

std::string hex(int byte) {
  char digits[4];
  std::snprintf(digits, sizeof digits, "%02X", byte);
  return digits;
}

std::string shown(const BlockMatrix& m) {
  fips197::ByteString bytes{};
  for (std::size_t n = 0; n < bytes.size(); ++n) {
    bytes[n] = m[n % 4][n / 4];
  }
  return shown(bytes);
}

fips197::ByteString bytesOf(const std::string& shownBlock) {
  fips197::ByteString bytes{};
  for (std::size_t n = 0; n < bytes.size(); ++n) {
    bytes[n] = static_cast<std::uint8_t>(std::stoi(shownBlock.substr(3 * n, 2), nullptr, 16));
  }
  return bytes;
}

std::array<std::uint8_t, 4> wordOf(const RoundKeyArray& roundKeys, int n) {
  const BlockMatrix& k = roundKeys[static_cast<std::size_t>(n / 4)];
  return {k[0][n % 4], k[1][n % 4], k[2][n % 4], k[3][n % 4]};
}

std::string textAt(const screens::Screen& screen, int x, int y, const std::string& expected) {
  return screen.textAt(x, y, static_cast<int>(expected.size()));
}

bool hasTextIn(const screens::Screen& screen, int colour) {
  for (int y = 1; y <= screen.rows(); ++y) {
    for (int x = 1; x <= screen.columns(); ++x) {
      if (screen.cell(x, y).character != ' ' && screen.cell(x, y).foreground == colour) {
        return true;
      }
    }
  }
  return false;
}

void expectPartsAtTheirPauses(const screens::RunResult& run, const KeySize& size,
                              const Direction& direction) {
  ASSERT_EQ(run.screens.size(), static_cast<std::size_t>(size.pauses));
  EXPECT_EQ(screens::describeStatus(run.status), "exit 0");
  EXPECT_EQ(screens::movesOutside(run.transcript, 80, 25), "");
  const std::string printed = screens::printedText(run.transcript);
  EXPECT_EQ(screens::occurrences(printed, kPrompt), size.pauses - 1);
  EXPECT_EQ(screens::occurrences(printed, kEndPrompt), 1);
  const auto at = [&](int pause) -> const screens::Screen& { return screenAt(run, pause); };
  for (int pause = 1; pause < size.pauses; ++pause) {
    EXPECT_EQ(at(pause).textAt(kPromptColumn, kPromptRow, 15), kPrompt) << "pause " << pause << "\n"
                                                                        << at(pause).dump();
    EXPECT_EQ(hasTextIn(at(pause), kBrightGreen),
              pause >= size.keySchedule && pause < size.initialKeyAddition)
        << "pause " << pause << ": green on the key schedule's screens only";
    if (pause >= size.initialKeyAddition) {
      EXPECT_TRUE(hasTextIn(at(pause), kBrightYellow))
          << "pause " << pause << ": the walk in the encryption's yellow";
    }
  }
  EXPECT_NE(at(1).row(2).find("Algorithm AES(Rijndael)"), std::string::npos);
  EXPECT_NE(at(size.keySchedule).row(2).find("1)  Key schedule"), std::string::npos);
  EXPECT_NE(at(size.initialKeyAddition).row(1).find(direction.walkStarts), std::string::npos);
  for (int r = 1; r < size.rounds; ++r) {
    const std::string title = "Round " + std::to_string(r) + "          " + direction.firstStep;
    EXPECT_EQ(textAt(at(size.firstRound + 5 * (r - 1)), 15, 1, title), title) << "round " << r;
  }
  const std::string finalTitle = std::string("Final Round           ") + direction.firstStep;
  EXPECT_EQ(textAt(at(size.finalRound), 15, 1, finalTitle), finalTitle);
  EXPECT_EQ(at(size.results).textAt(kEndPromptColumn, kPromptRow, 18), kEndPrompt);
  EXPECT_EQ(textAt(at(size.results), 1, 4, direction.resultsRow4), direction.resultsRow4);
}

::testing::AssertionResult completed(int status, const std::string& output, bool penIsDefault) {
  std::string why;
  if (screens::describeStatus(status) != "exit 0") {
    why += "\n  the run ended with " + screens::describeStatus(status) + ", not exit 0";
  }
  const int prompts = screens::occurrences(output, kPrompt);
  const int endPrompts = screens::occurrences(output, kEndPrompt);
  if (prompts != kPauses - 1 || endPrompts != 1) {
    why += "\n  " + std::to_string(prompts) + " prompts \"" + kPrompt + "\" and " +
           std::to_string(endPrompts) + " \"" + kEndPrompt + "\", not " +
           std::to_string(kPauses - 1) + " and 1";
  } else if (output.rfind(kEndPrompt) < output.rfind(kPrompt)) {
    why += "\n  a screen followed the end prompt";
  }
  const std::string results = "    Cipher Text  " + kCiphertext + " ";
  if (screens::occurrences(output, results) != 1) {
    why += "\n  the results do not show the ciphertext " + kCiphertext;
  }
  if (!penIsDefault) {
    why += "\n  the terminal's pen was not left at its defaults";
  }
  if (why.empty()) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << "the run did not complete cleanly:" << why;
}

const screens::RunResult& runOf(const std::vector<std::string>& arguments) {
  static std::map<std::vector<std::string>, screens::RunResult> runs;
  const auto found = runs.find(arguments);
  if (found != runs.end()) {
    return found->second;
  }
  screens::Options given = options();
  given.arguments = arguments;
  screens::Session session;
  screens::RunResult run;
  if (session.start(given)) {
    run = screens::runToEnd(session);
  }
  return runs.emplace(arguments, run).first->second;
}

const screens::Screen& screenAt(const screens::RunResult& run, int pause) {
  return run.screens.at(static_cast<std::size_t>(pause - 1));
}

::testing::AssertionResult showsGolden(const screens::RunResult& run, int pauses, int pause,
                                       const std::string& golden) {
  if (run.screens.size() != static_cast<std::size_t>(pauses)) {
    return ::testing::AssertionFailure()
           << "the run paused " << run.screens.size() << " times, not " << pauses;
  }
  return screens::matchesGolden(screenAt(run, pause), kGoldenDir, golden);
}

std::string testNameOf(const std::string& golden) {
  std::string camel;
  bool upper = true;
  for (const char c : golden) {
    if (c == '-') {
      upper = true;
      continue;
    }
    camel += upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
    upper = false;
  }
  return camel;
}

const screens::RunResult& runWithEnter() {
  return runOf({});
}

::testing::AssertionResult walkTo(screens::Session& session, int pause) {
  for (int n = 1; n < pause; ++n) {
    if (!session.waitForPause()) {
      return ::testing::AssertionFailure() << "no pause " << n;
    }
    session.pressEnter();
  }
  if (!session.waitForPause()) {
    return ::testing::AssertionFailure() << "no pause " << pause;
  }
  return ::testing::AssertionSuccess();
}

const screens::RunResult& runOnEndedInput() {
  static const screens::RunResult run = [] {
    screens::Options ended = options();
    ended.input = screens::Input::DevNull;
    screens::Session session;
    if (!session.start(ended)) {
      return screens::RunResult{};
    }
    return screens::runToEnd(session);
  }();
  return run;
}

const std::string& printedText() {
  static const std::string text = [] {
    std::string shown = screens::printedText(runOnEndedInput().transcript);
    const std::string shellLine = kEndPrompt + "\n";
    if (shown.size() < shellLine.size() ||
        shown.compare(shown.size() - shellLine.size(), shellLine.size(), shellLine) != 0) {
      ADD_FAILURE() << "the shell's prompt got no line of its own after the end prompt";
      return shown;
    }
    shown.pop_back();
    return shown;
  }();
  return text;
}

}  // namespace tutorial
