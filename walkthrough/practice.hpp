// The learner's side of a practice run: what each kind of question has
// scored so far, kept for the results screen.
#pragma once

// The kinds of question, in the order a run first asks them: the key
// schedule's words, then a round's screens.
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
  bool inputEnded = false;  // every later question is shown
};
