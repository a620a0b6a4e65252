// The learner's side of a practice run: a screen asks for one value before
// it shows it, checks the answer, names the slip that gives a wrong one, and
// the score is kept for the results screen.
#pragma once

#include <cstdint>

// The kinds of question, each scored on its own.
enum class QuestionKind { kKeySchedule, kAffineMap, kShiftRow, kMixColumn, kKeyAddition, kCount };

struct Tally {
  int asked = 0;
  int rightFirst = 0;  // right at the first try
  int rightLater = 0;
  int shown = 0;  // Enter alone, or the input ended
};

struct Practice {
  Tally kinds[static_cast<int>(QuestionKind::kCount)];
  // The order the kinds were first asked in, for the score's lines.
  QuestionKind order[static_cast<int>(QuestionKind::kCount)] = {};
  int kindsAsked = 0;
  bool deciphers = false;   // the kinds go by their inverse names
  bool inputEnded = false;  // every later question is shown
};

// A value that a known slip gives, and what row 23 says of it.
struct Slip {
  std::uint32_t value = 0;
  char message[80] = "";
};

struct Question {
  QuestionKind kind = QuestionKind::kKeySchedule;
  char label[24] = "";
  int digits = 8;  // 2 for a byte, 8 for a word
  std::uint32_t answer = 0;
  Slip slips[5];  // in the order they are tried
  int slipCount = 0;
};

// Adds a slip with its message, formatted as printf does.
void addSlip(Question& question, std::uint32_t value, const char* format, ...)
    __attribute__((format(printf, 3, 4)));

// The screen a question stands on, drawn whole: with every cell that gives
// the answer away as ??, or as it is without the practice.
struct Drawing {
  void (*draw)(const void* context, bool hidden);
  const void* context;
};

// Asks until the question is settled, drawing the screen again whole after
// every answer line, and leaves the settled screen drawn with its record on
// row 24; the pause that follows is the caller's.
void ask(Practice& practice, const Question& question, const Drawing& drawing);

// The score on rows 19 to 21 of the results screen.
void drawScore(const Practice& practice);
