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

// A question of a worksheet, as its answers list it.
struct Listed {
  int screen = 0;  // numbered from 1, as the pages are
  QuestionKind kind = QuestionKind::kKeySchedule;
  int round = 0;
  char label[24] = "";
  int digits = 8;
  std::uint32_t answer = 0;
};

// The most questions a run asks: AES-256's, 7 + 6 words of its key
// schedule, 4 steps in each of 13 rounds and 2 in the last, 67 in all.
constexpr int kMostQuestions = 80;

struct Practice {
  Tally kinds[static_cast<int>(QuestionKind::kCount)];
  // The order the kinds were first asked in, for the score's lines.
  QuestionKind order[static_cast<int>(QuestionKind::kCount)] = {};
  int kindsAsked = 0;
  bool deciphers = false;   // the kinds go by their inverse names
  bool inputEnded = false;  // every later question is shown
  // A worksheet: the run is printed, each question asked once and left
  // unanswered, and listed with its answer for the pages at the end.
  bool worksheet = false;
  Listed listed[kMostQuestions];
  int listedCount = 0;
};

// A value that a known slip gives, and what row 23 says of it.
struct Slip {
  std::uint32_t value = 0;
  char message[80] = "";
};

struct Question {
  QuestionKind kind = QuestionKind::kKeySchedule;
  int round = 0;  // the step's round; 0 in the key schedule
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
// row 24; the pause that follows is the caller's. In a worksheet the screen
// is drawn asking, once: the read prints it, answers nothing, and the
// question is listed; the caller's pause then prints no second page.
void ask(Practice& practice, const Question& question, const Drawing& drawing);

// The score on rows 19 to 21 of the results screen.
void drawScore(const Practice& practice);

// A worksheet's answers, after its last screen: pages headed ANSWERS, 24
// questions a page, one a line in aligned columns, as
//   screen 33  MIX-COLUMN, round 1, Entry (0,0)          04
//   screen 9   Key schedule, W[4]                        A0FAFE17
// the step by the name the score gives it (its inverse name deciphering),
// its round but in the key schedule, the question's label, and the answer
// as the screen shows it.
void drawAnswers(const Practice& practice);
