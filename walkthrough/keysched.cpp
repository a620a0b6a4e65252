#include "walkthrough/keysched.hpp"

#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "cipher/expansion.hpp"
#include "cipher/keysize.hpp"
#include "console/console.hpp"
#include "walkthrough/detail.hpp"
#include "walkthrough/difference.hpp"
#include "walkthrough/plan.hpp"
#include "walkthrough/practice.hpp"
#include "walkthrough/screen.hpp"

namespace {

// ---------------------------------------------------------------------------
// Fixed texts. Each table is printed from (2, 2) one text after the other,
// so the line breaks inside the texts place every line.

// The explanation: what every key size shares, the sizes filled in, and
// how its own key's words begin W.
constexpr const char* kExplanationHead[] = {
    "             1)  Key schedule  \n\n\n",
    " \n",
    "     The key schedule is used to provide the sub-keys K[r] \n",
    "     Beginning with the key K, we extend it, and get the lineal array W.\n",
    "     W is an array with length  [Nb*(Nr+1)], where  Nb is the number of\n",
    "     columns  of  the matrix  B[i,j],  and  Nr  is the number of rounds.\n",
    "      \n",
    "      \n\n",
};

// Given Nr, Nr again and the words of W.
constexpr const char* kExplanationSizes =
    "     In this case Nb=4, Nr=%d, so W  have [4*(%d+1)] = %d words of 32b.\n"
    "     Every block of 4 words have 128b and it is the sub-key[r].\n";

constexpr const char* kKeyWords128[] = {
    // The blank after the break puts "of the key" in column 2.
    "     The first sub-key  is  K[0] = (W[0],W[1],W[2],W[3]), which is the copy\n ",
    "     of the key  K\n",
    "     The next sub-keys are derivated from the K[0]. The rule is shown in\n",
    "     the next screen.\n",
};

constexpr const char* kKeyWords192[] = {
    "     The key K of 192b has Nk=6 words, which are copied to W[0] ... W[5]:\n",
    "     they are K[0] = (W[0],W[1],W[2],W[3]) and the first half of K[1].\n",
    "     The next words are derivated from them, Nk=6 words at a time. The\n",
    "     rule is shown in the next screen.\n",
};

constexpr const char* kKeyWords256[] = {
    "     The key K of 256b has Nk=8 words, which are copied to W[0] ... W[7]:\n",
    "     they are K[0] = (W[0],W[1],W[2],W[3]) and K[1] = (W[4],...,W[7]).\n",
    "     The next words are derivated from them, Nk=8 words at a time. The\n",
    "     rule is shown in the next screen.\n",
};

constexpr const char* kExplanationFoot = "      \n";

// The first pass, the first word of the next, and the last words: W ends at
// W[43], the last round constant is rcon[10].
constexpr const char* kRuleTexts128[] = {
    " \n",
    " \n",
    "       The rule to derive the sub-keys is the following:\n\n\n",
    "   W[4]  =  W[0] xor temp1               \n",
    "   W[5]  =  W[1] xor W[4]          Check up the cases of W[i]\n",
    "   W[6]  =  W[2] xor W[5]         where i mod Nk <> 0, the rule is:\n",
    "   W[7]  =  W[3] xor W[6]         W[i] = W[i-Nk] xor W[i-1],\n",
    "   W[8]  =  W[4] xor temp2        with  Nk=4. \n",
    "        ...                       Where i mod Nk = 0, we have\n",
    "   W[40] =  W[36] xor temp10      W[i] = W[i-Nk] xor tempk, where\n",
    "        ...                       tempk = SubByte[S(1)(W[i-1])] xor rcon[k]\n",
    "   W[43] =  W[39] xor W[42]\n",
    "                                  SubByte is applied to W[i-1]\n",
    "                                  with a  byte shifted, and rcon[k],\n",
    "   is defined as   rcon[k] = (RC[k], 00, 00, 00), with  RC[1] = 1, \n",
    "   and RC[k]  =  X*RC[k-1] =  X^(k-1), are elements in  GF(2^8).\n",
    "   k = i/4, i = 4,8,12,...,40\n",
};

// One pass of six words, the first of the next, and the last words.
constexpr const char* kRuleTexts192[] = {
    " \n",
    " \n",
    "       The rule to derive the sub-keys is the following:\n\n\n",
    "   W[6]  =  W[0] xor temp1\n",
    "   W[7]  =  W[1] xor W[6]          Check up the cases of W[i]\n",
    "   W[8]  =  W[2] xor W[7]          where i mod Nk <> 0, the rule is:\n",
    "   W[9]  =  W[3] xor W[8]          W[i] = W[i-Nk] xor W[i-1],\n",
    "   W[10] =  W[4] xor W[9]          with  Nk=6.\n",
    "   W[11] =  W[5] xor W[10]         Where i mod Nk = 0, we have\n",
    "   W[12] =  W[6] xor temp2         W[i] = W[i-Nk] xor tempk, where\n",
    "        ...                        tempk = SubByte[S(1)(W[i-1])] xor rcon[k]\n",
    "   W[48] =  W[42] xor temp8        SubByte is applied to W[i-1]\n",
    "        ...                        with a  byte shifted, and rcon[k],\n",
    "   W[51] =  W[45] xor W[50]\n",
    "   is defined as   rcon[k] = (RC[k], 00, 00, 00), with  RC[1] = 1, \n",
    "   and RC[k]  =  X*RC[k-1] =  X^(k-1), are elements in  GF(2^8).\n",
    "   k = i/6, i = 6,12,18,...,48\n",
};

// Eight words a pass; the middle one, i mod 8 = 4, goes through the S-box
// alone.
constexpr const char* kRuleTexts256[] = {
    " \n",
    " \n",
    "       The rule to derive the sub-keys is the following:\n\n\n",
    "   W[8]  =  W[0] xor temp1\n",
    "   W[9]  =  W[1] xor W[8]             Check up the cases of W[i]\n",
    "   W[10] =  W[2] xor W[9]             where i mod 4 <> 0, the rule is:\n",
    "   W[11] =  W[3] xor W[10]            W[i] = W[i-Nk] xor W[i-1],\n",
    "   W[12] =  W[4] xor SubByte(W[11])   with  Nk=8.\n",
    "   W[13] =  W[5] xor W[12]            Where i mod Nk = 4, we have\n",
    "   W[14] =  W[6] xor W[13]            W[i] = W[i-Nk] xor SubByte(W[i-1]),\n",
    "   W[15] =  W[7] xor W[14]            with no byte shifted and no rcon.\n",
    "   W[16] =  W[8] xor temp2            Where i mod Nk = 0, we have\n",
    "        ...                           W[i] = W[i-Nk] xor tempk, where\n",
    "   W[56] =  W[48] xor temp7           tempk = SubByte[S(1)(W[i-1])] xor rcon[k]\n",
    "        ...                           SubByte is applied to W[i-1]\n",
    "   W[59] =  W[51] xor W[58]           with a  byte shifted, and rcon[k],\n",
    "   is defined as   rcon[k] = (RC[k], 00, 00, 00), with  RC[1] = 1, \n",
    "   and RC[k]  =  X*RC[k-1] =  X^(k-1), are elements in  GF(2^8).\n",
    "   k = i/8, i = 8,16,24,...,56\n",
};

// ---------------------------------------------------------------------------
// The sizes. A pass derives the next Nk words on a few screens; each screen
// completes at most one round key.

struct Texts {
  const char* const* lines;
  std::size_t count;
};

template <std::size_t N>
constexpr Texts texts(const char* const (&lines)[N]) {
  return {lines, N};
}

struct Schedule {
  Texts keyWords;  // the explanation's own rows
  Texts rule;
  // The key's own screen: its title, and below the grid the round keys the
  // key already is, on rows 18 and 20, or a note on row 20.
  const char* keyTitle;
  int keyRoundKeys;
  const char* keyNote;
  // The XOR words are those whose number is not a multiple of this.
  int xorWordsNotMultipleOf;
};

// Indexed by KeySize.
constexpr Schedule kSchedules[] = {
    {texts(kKeyWords128), texts(kRuleTexts128), "The sub-key K[0]", 0, nullptr, 4},
    {texts(kKeyWords192), texts(kRuleTexts192), "The key K = (W[0], ..., W[5])", 1,
     "W[4] and W[5] are the first half of K[1]; its other two words come next.", 6},
    {texts(kKeyWords256), texts(kRuleTexts256), "The key K = (W[0], ..., W[7])", 2, nullptr, 4},
};

// ---------------------------------------------------------------------------
// Drawing pieces.

// Byte j of a word, row j of its column.
std::uint8_t wordByte(Word w, int j) {
  return static_cast<std::uint8_t>(w >> (24 - 8 * j));
}

// The key schedule of the run compared with, null without one.
const KeyExpansion* otherExpansion(const Walk& walk) {
  return walk.compared != nullptr ? &walk.compared->expansion : nullptr;
}

// Byte j of a word as "%02X ", marked where it differs from byte j of the
// compared run's same word (null: none); hidden, "?? ".
void printWordByte(Word w, const Word* other, int j, bool hidden = false) {
  if (hidden || other == nullptr) {
    printEntry(wordByte(w, j), hidden);
  } else {
    printComparedEntry(wordByte(w, j), wordByte(*other, j));
  }
}

// Round key r, words 4r ... 4r + 3, on one line, marked where it differs
// from the compared run's K[r].
void drawRoundKeyLine(int row, int r, const RoundKeyArray& W, const Walk& walk) {
  console::gotoxy(3, row);
  console::printf("Sub-Key K[%d", r);
  console::printf("] = ");
  printComparedBytes(W[r], walk.compared != nullptr ? &walk.compared->roundKeys[r] : nullptr);
}

// The three words of an XOR: the one it gives, and the two it comes from.
struct XorWords {
  Word result;
  Word back;
  Word other;
};

// A word's derivation, one byte a row from row 9: the word it gives at
// column x, the two it comes from at column operands, marked where they
// differ from the compared run's same words (null: none). Hidden, the
// S-box's word and the result are ?? until a practice question is settled.
void drawWordXor(int x, int operands, const XorWords& words, const XorWords* compared,
                 const char* equals, bool hidden = false) {
  const auto of = [&](Word XorWords::*word) {
    return compared != nullptr ? &(compared->*word) : nullptr;
  };
  for (int j = 0; j < 4; ++j) {
    console::gotoxy(operands, 9 + 2 * j);
    printWordByte(words.back, of(&XorWords::back), j);
    console::printf(" xor ");
    printWordByte(words.other, of(&XorWords::other), j, hidden);
    console::gotoxy(x, 9 + 2 * j);
    printWordByte(words.result, of(&XorWords::result), j, hidden);
    console::printf("%s", equals);
  }
}

// ---------------------------------------------------------------------------
// The screens, in the order the stage shows them; each clears its window.

// The stage's colour is set between two clears: the window is cleared as
// the screen before left it, then in the stage's own colour.
void drawExplanationScreen(const Walk& /*walk*/, const Schedule& schedule, KeySize size) {
  console::clrscr();
  console::textcolor(10);
  console::clrscr();
  console::gotoxy(2, 2);
  printTexts(kExplanationHead);
  console::printf(kExplanationSizes, rounds(size), rounds(size),
                  kBlockColumns * (rounds(size) + 1));
  printTexts(schedule.keyWords.lines, schedule.keyWords.count);
  console::printf("%s", kExplanationFoot);
  console::waitForEnter();
}

void drawRuleScreen(const Walk& /*walk*/, const Schedule& schedule) {
  console::clrscr();
  console::gotoxy(2, 2);
  printTexts(schedule.rule.lines, schedule.rule.count);
  console::waitForEnter();
}

void drawKeyScreen(const Walk& walk, const Schedule& schedule, const KeyExpansion& e,
                   const RoundKeyArray& W) {
  const KeyExpansion* other = otherExpansion(walk);
  console::clrscr();
  console::gotoxy(14, 5);
  console::printf("%s", schedule.keyTitle);
  for (int i = 0; i < keyWords(e.size); ++i) {
    for (int j = 0; j < 4; ++j) {
      console::gotoxy(10 + 4 * i, 8 + 2 * j);
      printWordByte(e.w[i], other != nullptr ? &other->w[i] : nullptr, j);
    }
  }
  for (int r = 0; r < schedule.keyRoundKeys; ++r) {
    drawRoundKeyLine(18 + 2 * r, r, W, walk);
  }
  if (schedule.keyNote != nullptr) {
    console::gotoxy(3, 20);
    console::printf("%s", schedule.keyNote);
  }
  console::waitForEnter();
}

// The first word of a pass: the last word rotated and put through the
// S-box, then the round constant on its first byte. The screen takes the
// XOR with w[i-Nk] before the constant, the appendix after.
void drawFirstWordScreen(const ExpansionRow& row, const ExpansionRow* other, int Nk, bool hidden) {
  const int i = row.i;
  console::gotoxy(2, 2);
  console::printf("Evaluation of W[i], where i is multiple of %d, the rule is:\n", Nk);
  console::printf("          W[i] = W[i-%d] xor SubByte[S(1)(W[i-1])] xor rcon[k]", Nk);

  console::gotoxy(3, 6);
  console::printf(" W[%d", i);
  console::printf("] = ");
  console::printf(" W[%d", i - Nk);
  console::printf("] xor SubByte(S(1)(W[%d", i - 1);
  console::printf("]))");
  const Word beforeRcon = row.wBack ^ row.afterSubWord;
  XorWords compared{};
  if (other != nullptr) {
    compared = {other->wBack ^ other->afterSubWord, other->wBack, other->afterSubWord};
  }
  const XorWords* const otherWords = other != nullptr ? &compared : nullptr;
  drawWordXor(6, 11, {beforeRcon, row.wBack, row.afterSubWord}, otherWords, "=", hidden);

  console::gotoxy(4, 18);
  console::printf(" W[%d", i);
  console::printf("][0] = ");
  console::printf(" W[%d", i);
  console::printf("][0] xor rcon[%d", i / Nk);
  console::printf("]");

  console::gotoxy(16, 20);
  printWordByte(beforeRcon, otherWords != nullptr ? &compared.result : nullptr, 0, hidden);
  console::printf(" xor %02X", wordByte(row.rcon, 0));
  console::gotoxy(9, 20);
  printWordByte(row.w, other != nullptr ? &other->w : nullptr, 0, hidden);
  console::printf(" = ");
}

// The middle word of a pass of eight: the word before it through the
// S-box, with neither rotation nor round constant.
void drawSubWordScreen(const ExpansionRow& row, const ExpansionRow* other, int Nk, bool hidden) {
  const int i = row.i;
  console::gotoxy(2, 2);
  console::printf("Evaluation of W[i], where i mod %d = 4, the rule is:\n", Nk);
  console::printf("          W[i] = W[i-%d] xor SubByte(W[i-1])", Nk);

  console::gotoxy(3, 6);
  console::printf(" W[%d] =  W[%d] xor SubByte(W[%d])", i, i - Nk, i - 1);
  XorWords compared{};
  if (other != nullptr) {
    compared = {other->w, other->wBack, other->afterSubWord};
  }
  drawWordXor(6, 11, {row.w, row.wBack, row.afterSubWord}, other != nullptr ? &compared : nullptr,
              "=", hidden);

  console::gotoxy(4, 18);
  console::printf(" Here W[%d] is not shifted and no rcon[k] is added.", i - 1);
}

// Words side by side, 27 columns apart, each the one Nk places back XOR the
// one just made.
void drawXorWordsScreen(const KeyExpansion& e, const KeyExpansion* other, const Schedule& schedule,
                        int first, int count) {
  const int Nk = keyWords(e.size);
  console::gotoxy(2, 2);
  console::printf("Evaluation of W[i], where i is not a multiple of %d, the rule is:\n",
                  schedule.xorWordsNotMultipleOf);
  console::printf("                         W[i] = W[i-%d] xor W[i-1]", Nk);

  for (int m = 0; m < count; ++m) {
    const int i = first + m;
    console::gotoxy(2 + 27 * m, 6);
    console::printf(" W[%d", i);
    console::printf("] = ");
    console::printf(" W[%d", i - Nk);
    console::printf("] xor W[%d", i - 1);
    console::printf("]");
  }
  for (int m = 0; m < count; ++m) {
    const ExpansionRow& row = e.rows[first + m - Nk];
    XorWords compared{};
    if (other != nullptr) {
      const ExpansionRow& o = other->rows[first + m - Nk];
      compared = {o.w, o.wBack, o.temp};
    }
    drawWordXor(5 + 27 * m, 12 + 27 * m, {row.w, row.wBack, row.temp},
                other != nullptr ? &compared : nullptr, " =");
  }
}

// One screen of a pass, and what it is drawn from.
struct PassScreen {
  const Walk& walk;
  const KeyExpansion& e;
  const RoundKeyArray& W;
  const Schedule& schedule;
  const plan::PassScreen& screen;
  int t;
};

// The screen, and the round key its words complete, if any, whole on row
// 20; hidden, the working that gives its question's word away is ??.
void drawPass(const PassScreen& pass, bool hidden) {
  const int Nk = keyWords(pass.e.size);
  const int first = pass.t + pass.screen.first;
  const ExpansionRow& row = pass.e.rows[first - Nk];
  const KeyExpansion* other = otherExpansion(pass.walk);
  const ExpansionRow* otherRow = other != nullptr ? &other->rows[first - Nk] : nullptr;
  console::clrscr();
  switch (pass.screen.derivation) {
    case Derivation::RotSubRcon:
      drawFirstWordScreen(row, otherRow, Nk, hidden);
      break;
    case Derivation::SubWordOnly:
      drawSubWordScreen(row, otherRow, Nk, hidden);
      break;
    case Derivation::Copy:
      drawXorWordsScreen(pass.e, other, pass.schedule, first, pass.screen.count);
      break;
  }
  if (pass.walk.detail) {
    drawAppendixRows(row, Nk, hidden, otherRow);
  }
  for (int n = first; n < first + pass.screen.count; ++n) {
    if (n % kBlockColumns == kBlockColumns - 1) {
      drawRoundKeyLine(20, n / kBlockColumns, pass.W, pass.walk);
    }
  }
}

// The words a screen of a pass makes, against the compared run's.
Difference newWordsDifference(const KeyExpansion& e, const KeyExpansion& other, int first,
                              int count) {
  Difference difference;
  for (int n = first; n < first + count; ++n) {
    for (int j = 0; j < 4; ++j) {
      add(difference, wordByte(e.w[n], j), wordByte(other.w[n], j));
    }
  }
  return difference;
}

void drawPassAsked(const void* context, bool hidden) {
  drawPass(*static_cast<const PassScreen*>(context), hidden);
}

// The question of a first word, or of AES-256's S-box-only word, and the
// slips that give its other values, tried in this order.
Question wordQuestion(const KeyExpansion& e, const ExpansionRow& row) {
  const int Nk = keyWords(e.size);
  const int i = row.i;
  const int k = i / Nk;
  const Word back = row.wBack;
  const Word temp = row.temp;
  Question q;
  q.kind = QuestionKind::kKeySchedule;
  std::snprintf(q.label, sizeof q.label, "W[%d]", i);
  q.answer = row.w;
  if (row.derivation == Derivation::SubWordOnly) {
    addSlip(q, back ^ temp, "That is W[%d] without SubWord: put each byte of W[%d] through S.", i,
            i - 1);
    addSlip(q, temp ^ subWord(temp),
            "That is W[%d] from W[%d]: the xor takes W[%d], the word Nk = %d places back.", i,
            i - 1, i - Nk, Nk);
    return q;
  }
  const Word rcon = rconWord(k);
  addSlip(q, back ^ subWord(temp) ^ rcon,
          "That is W[%d] without RotWord: rotate W[%d] one byte before SubWord.", i, i - 1);
  addSlip(q, back ^ rotWord(temp) ^ rcon,
          "That is W[%d] without SubWord: put each byte of RotWord(W[%d]) through S.", i, i - 1);
  addSlip(q, back ^ subWord(rotWord(temp)),
          "That is W[%d] without the round constant: xor Rcon[%d] = %02X 00 00 00.", i, k,
          wordByte(rcon, 0));
  const int lastStep = (e.words - 1) / Nk;
  for (const int other : {k - 1, k + 1}) {
    if (other >= 1 && other <= lastStep) {
      addSlip(q, back ^ subWord(rotWord(temp)) ^ rconWord(other),
              "That is W[%d] with Rcon[%d]: this step takes Rcon[%d].", i, other, k);
    }
  }
  addSlip(q, temp ^ subWord(rotWord(temp)) ^ rcon,
          "That is W[%d] from W[%d]: the xor takes W[%d], the word Nk = %d places back.", i, i - 1,
          i - Nk, Nk);
  return q;
}

// The screen; in a practice run a word that goes through the S-box is asked
// first. Then the pause.
void drawPassScreen(const Walk& walk, const KeyExpansion& e, const RoundKeyArray& W,
                    const Schedule& schedule, const plan::PassScreen& screen, int t) {
  const PassScreen pass{walk, e, W, schedule, screen, t};
  const ExpansionRow& row = e.rows[t + screen.first - keyWords(e.size)];
  if (walk.practice != nullptr && screen.derivation != Derivation::Copy) {
    ask(*walk.practice, wordQuestion(e, row), {drawPassAsked, &pass});
  } else {
    drawPass(pass, false);
  }
  if (const KeyExpansion* other = otherExpansion(walk)) {
    drawDifference(newWordsDifference(e, *other, t + screen.first, screen.count));
  }
  console::waitForEnter();
}

}  // namespace

int rijndaelKeySched(const KeyMatrix& k, int keyBits, int /*blockBits*/, RoundKeyArray& W,
                     const Walk& walk) {
  const KeySize size = keySizeForBits(keyBits);
  const Schedule& schedule = kSchedules[static_cast<int>(size)];
  const KeyExpansion e = expandKey(size, k);
  // W past the last round key is not the schedule's to touch.
  const RoundKeyArray roundKeys = roundKeysOf(e);
  for (int r = 0; r <= rounds(size); ++r) {
    W[r] = roundKeys[r];
  }

  drawExplanationScreen(walk, schedule, size);
  drawRuleScreen(walk, schedule);
  drawKeyScreen(walk, schedule, e, W);
  // The passes of the plan of a run, the last stopping where the words end.
  const plan::Pass pass = plan::passOf(size);
  for (int t = keyWords(size); t < plan::scheduleWords(size); t += keyWords(size)) {
    for (std::size_t n = 0; n < pass.count && plan::derivesWords(size, t, pass.screens[n]); ++n) {
      drawPassScreen(walk, e, W, schedule, pass.screens[n], t);
    }
  }
  return 0;
}
