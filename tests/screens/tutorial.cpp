/*
 * Supplies the screen tests with runs of the tutorial and the checks made on them. Sessions
 * started here take their settings from options(); their results are kept in function-local
 * statics and shared, while walkTo steps a caller's session from pause to pause. A pause number
 * picks the golden a screen is compared with, and completed() judges a finished run by its exit
 * status, printed text and pen.
 */
#include "tutorial.hpp"

namespace tutorial {

const char* const kGoldenDir = GOLDEN_DIR;

std::string asShown(const std::array<std::uint8_t, 16>& block) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string text;
  for (const std::uint8_t byte : block) {
    text += text.empty() ? "" : " ";
    text += kDigits[byte >> 4];
    text += kDigits[byte & 0x0F];
  }
  return text;
}

screens::Options options() {
  screens::Options options(AES_TUTORIAL_BINARY);
  options.prompts = {kPrompt, kEndPrompt};
  return options;
}

// The screens of the earlier parts are subtracted to number a part from 1. With 5, 23 and 49
// screens, pause 6 is keysched-01, pause 28 keysched-23, pause 29 encrypt-01, pause 77 encrypt-49
// and pause 78 results.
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
  // The prompt's last column must fit: 60 + 15 - 1 = 74 for the usual one, 50 + 18 - 1 = 67 for
  // the last.
  const bool placed = screen.columns() >= column + static_cast<int>(prompt.size()) - 1 &&
                      screen.rows() >= kPromptRow;
  return screens::matchesGolden(screen, kGoldenDir, goldenName(pause), placed ? "" : prompt);
}

std::string gridAt(const screens::Screen& screen, Layout layout, int x0, int y0) {
  const int step = layout == Layout::Matrix ? 4 : 5;
  const int offset = layout == Layout::Matrix ? 0 : 2;
  std::string text;
  for (int n = 0; n < 16; ++n) {
    // Byte 6 is column 1, row 2: at (x0 + 4, y0 + 4) in a matrix, (x0 + 7, y0 + 4) in column bars.
    text += screen.textAt(x0 + step * (n / 4) + offset, y0 + 2 * (n % 4), 2);
    text += n < 15 ? " " : "";
  }
  return text;
}

::testing::AssertionResult completed(int status, const std::string& output, bool penIsDefault) {
  std::string why;
  if (screens::describeStatus(status) != "exit 0") {
    why += "\n  the run ended with " + screens::describeStatus(status) + ", not exit 0";
  }
  const int prompts = screens::occurrences(output, kPrompt);
  const int endPrompts = screens::occurrences(output, kEndPrompt);
  // Neither prompt contains the other, so no text is counted twice. The order is looked at only
  // when both counts are right, so both searches find something.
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

const screens::RunResult& runWithEnter() {
  // A failed start leaves an empty result, which later calls get too, as the run is not tried
  // again.
  static const screens::RunResult run = [] {
    screens::Session session;
    if (!session.start(options())) {
      return screens::RunResult{};
    }
    return screens::runToEnd(session);
  }();
  return run;
}

::testing::AssertionResult walkTo(screens::Session& session, int pause) {
  // Enter is sent only once a pause is seen, and the last pause is left unanswered.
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
    // The size is checked first: with a shorter text the subtraction would wrap round and compare
    // would throw.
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
