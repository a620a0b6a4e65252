// What every run of the tutorial must come to, whatever its input, terminal
// or output: the robustness tests check their runs against these.
#pragma once

#include <sys/wait.h>

#include <cstring>
#include <string>

#include "harness.hpp"

namespace robustness {

constexpr int kIntroScreens = 5;
constexpr int kKeySchedScreens = 23;
constexpr int kEncryptScreens = 49;
// One pause per screen, the results screen's included.
constexpr int kPauses = kIntroScreens + kKeySchedScreens + kEncryptScreens + 1;

// The prompt of every screen but the last, and the last one's.
inline const std::string kPrompt = "Press Enter....";
inline const std::string kEndPrompt = "Press Enter to End";

inline int occurrences(const std::string& text, const std::string& what) {
  int n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos;
       at = text.find(what, at + what.size())) {
    ++n;
  }
  return n;
}

// The screens drawn in a run's output so far, counted by their prompts.
inline int screensDrawn(const std::string& output) {
  return occurrences(output, kPrompt) + occurrences(output, kEndPrompt);
}

inline std::string describeStatus(int status) {
  if (WIFEXITED(status)) {
    return "exit " + std::to_string(WEXITSTATUS(status));
  }
  if (WIFSIGNALED(status)) {
    return std::string("killed by ") + strsignal(WTERMSIG(status));
  }
  return "wait status " + std::to_string(status);
}

// A finished run: status 0, every screen drawn with its prompt, the last one
// ending the run, and the terminal's pen back at its defaults. output is
// where the printed text went (the transcript, or the file).
inline ::testing::AssertionResult completed(const screens::Session& session, int status,
                                            const std::string& output) {
  bool failed = false;
  std::string why;
  if (describeStatus(status) != "exit 0") {
    failed = true;
    why += "\n  the run ended with " + describeStatus(status) + ", not exit 0";
  }
  const int prompts = occurrences(output, kPrompt);
  const int endPrompts = occurrences(output, kEndPrompt);
  if (prompts != kPauses - 1 || endPrompts != 1) {
    failed = true;
    why += "\n  " + std::to_string(prompts) + " prompts \"" + kPrompt + "\" and " +
           std::to_string(endPrompts) + " \"" + kEndPrompt + "\", not " +
           std::to_string(kPauses - 1) + " and 1";
  } else if (output.rfind(kEndPrompt) < output.rfind(kPrompt)) {
    failed = true;
    why += "\n  a screen followed the end prompt";
  }
  if (!session.penIsDefault()) {
    failed = true;
    why += "\n  the terminal's pen was left at: " + session.pen();
  }
  if (failed) {
    return ::testing::AssertionFailure()
           << "the run did not complete cleanly:" << why << "\nthe terminal shows:\n"
           << session.screen().dump();
  }
  return ::testing::AssertionSuccess();
}

}  // namespace robustness
