/*
 * Puts each practice question to the learner and keeps what came of it. Through ask, a question
 * either goes round settle's loop of drawing, reading and judging and is then counted, or in a
 * worksheet is printed once and listed with its answer. Both ways write into the caller's
 * Practice, which drawScore and drawAnswers only read, so these two belong after the last
 * question. The end of the input is remembered there as well, and later questions then settle as
 * shown without a read.
 */
#include "walkthrough/practice.hpp"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "console/console.hpp"

namespace {

constexpr int kSlipColour = 12;    // light red
constexpr int kRecordColour = 15;  // bright white

enum class Outcome { kRight, kShown };

// What the learner typed, once blanks are gone.
struct Answer {
  // At most 127 characters and the closing zero.
  char digits[128];
  int count;
};

// Blanks go wherever they stand, so "A0 FA FE 17" counts as eight digits. Characters past the
// 127th are dropped, which does no harm: the count is by then far from the 2 or 8 that hintFor
// accepts.
Answer withoutBlanks(const char* line) {
  Answer answer{};
  for (const char* c = line; *c != '\0'; ++c) {
    if (*c != ' ' && *c != '\t' && answer.count + 1 < static_cast<int>(sizeof answer.digits)) {
      answer.digits[answer.count++] = *c;
    }
  }
  answer.digits[answer.count] = '\0';
  return answer;
}

// Returns -1 for anything but a hex digit; hintFor relies on that to refuse an answer before
// valueOf reads it.
int hexValue(char c) {
  if (c >= '0' && c <= '9') {
    return c - '0';
  }
  if (c >= 'a' && c <= 'f') {
    return c - 'a' + 10;
  }
  if (c >= 'A' && c <= 'F') {
    return c - 'A' + 10;
  }
  return -1;
}

// The hint for an answer that is no try, or "" when it is one.
void hintFor(const Answer& answer, int digits, char* hint, std::size_t size) {
  hint[0] = '\0';
  // Tested before the single digits, or "0x9F" would be answered with a complaint about the x.
  if (answer.count >= 2 && answer.digits[0] == '0' &&
      (answer.digits[1] == 'x' || answer.digits[1] == 'X')) {
    std::snprintf(hint, size, "Type hex digits alone: 0x is not needed.");
    return;
  }
  for (int n = 0; n < answer.count; ++n) {
    if (hexValue(answer.digits[n]) < 0) {
      // Where char is signed, a byte from 0x80 up would be negative; as unsigned it fails the test
      // for printable ASCII, and only a printable character is quoted back.
      const unsigned char c = static_cast<unsigned char>(answer.digits[n]);
      if (c >= 0x20 && c < 0x7f) {
        std::snprintf(hint, size, "Type hex digits alone, 0-9 and A-F: '%c' is not one.", c);
      } else {
        std::snprintf(hint, size, "Type hex digits alone, 0-9 and A-F.");
      }
      return;
    }
  }
  // The length comes last, so it is mentioned only when every character is a hex digit.
  if (answer.count != digits) {
    std::snprintf(hint, size, "Type %d hex digits, such as %s; you typed %d.", digits,
                  digits == 2 ? "9F" : "0123ABCD", answer.count);
  }
}

// Needs an answer hintFor had nothing to say about: a -1 from hexValue would set every bit, and a
// ninth digit would push the first one out. "9F" gives 9, then 9 * 16 + 15 = 159.
std::uint32_t valueOf(const Answer& answer) {
  std::uint32_t value = 0;
  for (int n = 0; n < answer.count; ++n) {
    value = value << 4 | static_cast<std::uint32_t>(hexValue(answer.digits[n]));
  }
  return value;
}

// The first slip in order that gives value; never the right answer's.
const Slip* slipGiving(const Question& question, std::uint32_t value) {
  // With some values a mistaken step happens to give the right result, so a slip may hold the
  // answer itself.
  if (value == question.answer) {
    return nullptr;
  }
  for (int n = 0; n < question.slipCount; ++n) {
    if (question.slips[n].value == value) {
      return &question.slips[n];
    }
  }
  return nullptr;
}

void drawQuestion(const Question& question) {
  console::breakTextLine();
  console::gotoxy(2, 24);
  console::printf("%s, %d hex digits (Enter alone shows it): ", question.label, question.digits);
}

// Draws nothing for an empty verdict, as on the first asking, and puts the text colour back
// afterwards.
void drawVerdict(const char* verdict, int colour) {
  if (verdict[0] == '\0') {
    return;
  }
  const int base = console::textattribute();
  console::breakTextLine();
  console::gotoxy(2, 23);
  console::textcolor(colour);
  console::printf("%s", verdict);
  console::textcolor(base);
}

void drawRecord(const Question& question, int tries, Outcome outcome) {
  const int base = console::textattribute();
  console::breakTextLine();
  console::gotoxy(2, 24);
  console::textcolor(kRecordColour);
  // Padded with zeros to the question's digits: the byte 4 reads 04.
  console::printf("%s: %0*X, ", question.label, question.digits,
                  static_cast<unsigned>(question.answer));
  if (outcome == Outcome::kShown) {
    console::printf("shown.");
  } else if (tries == 1) {
    console::printf("right.");
  } else {
    console::printf("right at try %d.", tries);
  }
  console::textcolor(base);
}

void count(Practice& practice, QuestionKind kind, int tries, Outcome outcome) {
  Tally& tally = practice.kinds[static_cast<int>(kind)];
  // Only a kind's first question finds asked at 0, so each kind enters order once and the array
  // cannot overflow.
  if (tally.asked++ == 0) {
    practice.order[practice.kindsAsked++] = kind;
  }
  if (outcome == Outcome::kShown) {
    ++tally.shown;
  } else if (tries == 1) {
    ++tally.rightFirst;
  } else {
    ++tally.rightLater;
  }
}

// Reads answers until one is right or the answer is shown; tries counts the
// answers that were tries.
Outcome settle(Practice& practice, const Question& question, const Drawing& drawing, int& tries) {
  char verdict[96] = "";
  int colour = 0;
  // When an earlier question met the end of the input, the loop is skipped and the question counts
  // as shown, with no tries.
  while (!practice.inputEnded) {
    drawing.draw(drawing.context, true);
    const int base = console::textattribute();
    // Colour 0 stands for the screen's own colour; only a recognised slip is drawn in red.
    drawVerdict(verdict, colour == 0 ? base : colour);
    drawQuestion(question);
    char line[256];
    if (console::readAnswer(line, sizeof line, question.label, question.digits) < 0) {
      practice.inputEnded = true;
      break;
    }
    const Answer answer = withoutBlanks(line);
    if (answer.count == 0) {
      return Outcome::kShown;
    }
    // Overwrites the last verdict in any case: with a hint, or with "" when the answer is a proper
    // try.
    hintFor(answer, question.digits, verdict, sizeof verdict);
    colour = 0;
    // A mistyped answer is asked again without costing a try, so the learner can still be right at
    // the first.
    if (verdict[0] != '\0') {
      continue;
    }
    ++tries;
    const std::uint32_t value = valueOf(answer);
    if (value == question.answer) {
      return Outcome::kRight;
    }
    if (const Slip* slip = slipGiving(question, value)) {
      std::snprintf(verdict, sizeof verdict, "%s", slip->message);
      colour = kSlipColour;
    } else {
      std::snprintf(verdict, sizeof verdict, "Not quite. Try again, or Enter alone to see it.");
    }
  }
  return Outcome::kShown;
}

// The kinds' names in the score, enciphering and deciphering.
constexpr const char* kKindNames[2][static_cast<int>(QuestionKind::kCount)] = {
    {"Key schedule", "affine map", "SHIFT-ROW", "MIX-COLUMN", "KEY-ADDITION"},
    {"Key schedule", "inverse affine map", "INV-SHIFT-ROW", "INV-MIX-COLUMN", "KEY-ADDITION"},
};

// On paper: the screen asking, printed by the read, which takes no answer.
void askOnPaper(Practice& practice, const Question& question, const Drawing& drawing) {
  drawing.draw(drawing.context, true);
  drawQuestion(question);
  char line[8];
  console::readAnswer(line, sizeof line, question.label, question.digits);
  // With the list full the question is still printed, but gets no line among the answers.
  if (practice.listedCount == kMostQuestions) {
    return;
  }
  Listed& listed = practice.listed[practice.listedCount++];
  // Taken after the read, which prints the page, so that the count includes this question's own
  // page.
  listed.screen = console::pagesPrinted();
  listed.kind = question.kind;
  listed.round = question.round;
  std::snprintf(listed.label, sizeof listed.label, "%s", question.label);
  listed.digits = question.digits;
  listed.answer = question.answer;
}

constexpr int kAnswersPerPage = 24;

// What the answers list says of the question: "MIX-COLUMN, round 1,
// Entry (0,0)", or in the key schedule "Key schedule, W[4]".
int describe(const Practice& practice, const Listed& listed, char* text, std::size_t size) {
  const char* name = kKindNames[practice.deciphers ? 1 : 0][static_cast<int>(listed.kind)];
  if (listed.kind == QuestionKind::kKeySchedule) {
    return std::snprintf(text, size, "%s, %s", name, listed.label);
  }
  return std::snprintf(text, size, "%s, round %d, %s", name, listed.round, listed.label);
}

// The widths that align the list's columns: the largest screen number's
// digits, the longest description.
struct Widths {
  int screen = 1;
  int description = 0;
};

// Measured over the whole list, not page by page, so the columns stand alike on all the answer
// pages. The lengths are what snprintf returns: screen 33 makes the number 2 wide.
Widths widthsOf(const Practice& practice) {
  Widths widths;
  for (int n = 0; n < practice.listedCount; ++n) {
    const Listed& listed = practice.listed[n];
    char text[64];
    const int length = describe(practice, listed, text, sizeof text);
    widths.description = length > widths.description ? length : widths.description;
    const int digits = std::snprintf(text, sizeof text, "%d", listed.screen);
    widths.screen = digits > widths.screen ? digits : widths.screen;
  }
  return widths;
}

}  // namespace

// A question holds five slips; a further one is dropped, and a message too long for its buffer is
// cut short.
void addSlip(Question& question, std::uint32_t value, const char* format, ...) {
  if (question.slipCount == static_cast<int>(sizeof question.slips / sizeof question.slips[0])) {
    return;
  }
  Slip& slip = question.slips[question.slipCount++];
  slip.value = value;
  va_list arguments;
  va_start(arguments, format);
  std::vsnprintf(slip.message, sizeof slip.message, format, arguments);
  va_end(arguments);
}

void ask(Practice& practice, const Question& question, const Drawing& drawing) {
  if (practice.worksheet) {
    askOnPaper(practice, question, drawing);
    return;
  }
  int tries = 0;
  const Outcome outcome = settle(practice, question, drawing, tries);
  count(practice, question.kind, tries, outcome);
  // The screen is drawn again with its values showing before the record is added, since the record
  // shares row 24 with the question.
  drawing.draw(drawing.context, false);
  drawRecord(question, tries, outcome);
}

void drawScore(const Practice& practice) {
  Tally all{};
  for (const Tally& tally : practice.kinds) {
    all.asked += tally.asked;
    all.rightFirst += tally.rightFirst;
    all.rightLater += tally.rightLater;
    all.shown += tally.shown;
  }
  console::gotoxy(2, 19);
  console::printf("Practice: %d questions, %d right at the first try, %d right later, %d shown.",
                  all.asked, all.rightFirst, all.rightLater, all.shown);
  // The kinds in the order they were first asked, wrapped at a comma.
  constexpr int kWidth = 78;
  // Part of the last kind's text, so that it wraps along with it.
  constexpr char kEnd[] = " right at the first try.";
  int row = 20;
  int column = 0;
  console::breakTextLine();
  console::gotoxy(2, row);
  for (int n = 0; n < practice.kindsAsked; ++n) {
    const int kind = static_cast<int>(practice.order[n]);
    char part[48];
    const int length =
        std::snprintf(part, sizeof part, "%s %d of %d%s",
                      kKindNames[practice.deciphers ? 1 : 0][kind], practice.kinds[kind].rightFirst,
                      practice.kinds[kind].asked, n + 1 < practice.kindsAsked ? "," : kEnd);
    // The 1 is the blank between two parts. After "Key schedule 10 of 10,", "affine map 10 of 10,"
    // and "SHIFT-ROW 10 of 10," the column is 63; "MIX-COLUMN 9 of 9," would end at 63 + 1 + 18 =
    // 82, past 78, and starts the next row.
    if (column > 0 && column + 1 + length > kWidth) {
      console::breakTextLine();
      console::gotoxy(2, ++row);
      column = 0;
    } else if (column > 0) {
      console::printf(" ");
      ++column;
    }
    console::printf("%s", part);
    column += length;
  }
}

void drawAnswers(const Practice& practice) {
  const Widths widths = widthsOf(practice);
  // An empty list prints no page at all.
  for (int first = 0; first < practice.listedCount; first += kAnswersPerPage) {
    console::clrscr();
    console::gotoxy(1, 1);
    console::printf("ANSWERS");
    for (int n = first; n < practice.listedCount && n < first + kAnswersPerPage; ++n) {
      const Listed& listed = practice.listed[n];
      char text[64];
      describe(practice, listed, text, sizeof text);
      // Each page starts again under its heading: entry 24, the first of the second page, stands
      // on row 2 + 24 - 24 = 2.
      console::gotoxy(1, 2 + n - first);
      console::printf("screen %-*d  %-*s   %0*X", widths.screen, listed.screen, widths.description,
                      text, listed.digits, static_cast<unsigned>(listed.answer));
    }
    console::endPage();
  }
}
