// aes-tutorial: a walk through the Rijndael cipher on one example, the
// first published test vector or the learner's own key and block, one
// screen at a time, enciphered or deciphered.
#include <cstring>

#include "cipher/block.hpp"
#include "cipher/keysize.hpp"
#include "console/console.hpp"
#include "walkthrough/arguments.hpp"
#include "walkthrough/context.hpp"
#include "walkthrough/decrypt.hpp"
#include "walkthrough/diffusion.hpp"
#include "walkthrough/encrypt.hpp"
#include "walkthrough/intro.hpp"
#include "walkthrough/keysched.hpp"
#include "walkthrough/options.hpp"
#include "walkthrough/table.hpp"

int main(int argc, char** argv) {
  argv = argumentsAsUtf8(argc, argv);  // on Windows, from its UTF-16 form
  // The command line is read before the console is attached: a fault, the
  // help or the version leave the terminal exactly as it was.
  Example example;
  char message[kMessageSize];
  const Request request = readArguments(argc, argv, example, message, sizeof message);
  if (request != Request::kRun) {
    return answerRequest(request, message);
  }
  // The tables alone, with nothing drawn and nothing read.
  if (example.table) {
    return answerTable(example);
  }

  // 128, 192 or 256: the key's size selects the rounds; the block is
  // always 128 bits.
  const int keyBits = 8 * example.keyBytes;
  KeyMatrix clave = keyMatrix(example);
  BlockMatrix A = example.deciphers ? example.ciphertext : example.plaintext;
  RoundKeyArray W;

  if (example.print) {
    console::attachPrinter();
  } else {
    console::attachStandardStreams();
  }
  console::noteSmallWindow();
  showIntroduction(example);

  std::memset(&W, 0, sizeof W);
  Practice practice;
  practice.deciphers = example.deciphers;
  practice.worksheet = example.print;
  // Computed before the walk: a screen may compare with any round of it.
  Comparison comparison{};
  if (compares(example)) {
    comparison = compareRun(example);
  }
  const Walk walk{&example, example.detail, example.practice ? &practice : nullptr, &W,
                  compares(example) ? &comparison : nullptr};
  rijndaelKeySched(clave, keyBits, 128, W, walk);
  if (example.deciphers) {
    rijndaelInverseCipher(A, keyBits, 128, W, walk);
  } else {
    rijndaelEncrypt(A, keyBits, 128, W, walk);
  }
  if (walk.compared != nullptr) {
    showDiffusion(*walk.compared, keySizeForBits(keyBits), example.deciphers);
  }
  showResults(A, W, keyBits, example.deciphers, walk.practice, walk.compared);
  if (walk.practice != nullptr && practice.worksheet) {
    drawAnswers(practice);
  }
  return 0;
}
