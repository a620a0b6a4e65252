// The parts of a run, by their first screen: the contents, and the place
// shown and announced. How many screens each part has depends only on the
// key's size, so the page knows them from a table per size, which the
// browser test checks against the program's own pauses. A run is five
// screens of introduction, the key schedule, the encryption or the
// decryption (the initial key addition, five screens for each round but
// the last, three for the final round) and the results.
"use strict";

const tutorialParts = (() => {
  // By the key's number of hexadecimal digits: its screens of the key
  // schedule, and the rounds of the cipher.
  const kSizes = {
    // AES-128: the explanation, the rule, the key's screen (K[0]), then
    // for each of the ten steps of four words, W[4] ... W[43], the first
    // word and the other three.
    32: { keySchedule: 23, rounds: 10 },
    // AES-192: the explanation, the rule, the key's screen (W[0] ... W[5]),
    // then for each of the seven full steps of six words, W[6] ... W[47],
    // the first word, three words and two; the last step only W[48] and
    // W[49] ... W[51].
    48: { keySchedule: 3 + 7 * 3 + 2, rounds: 12 },
    // AES-256: the explanation, the rule, the key's screen (W[0] ... W[7]),
    // then for each of the six full steps of eight words, W[8] ... W[55],
    // the first word, three words, the S-box-only word and three words; the
    // last step only W[56] and W[57] ... W[59].
    64: { keySchedule: 3 + 6 * 4 + 2, rounds: 14 },
  };
  const kIntroduction = 5;

  // The parts of a run whose key has this many digits, and its number of
  // screens. The inverse cipher has as many screens per round as the
  // cipher, so a deciphering run's parts begin where an enciphering run's
  // do; the cipher's parts are grouped under the direction's name.
  function forDigits(digits, deciphers = false) {
    const { keySchedule, rounds } = kSizes[digits] ?? kSizes[32];
    const group = deciphers ? "Decryption" : "Encryption";
    const cipher = kIntroduction + keySchedule + 1;
    const final = cipher + 1 + 5 * (rounds - 1);
    const parts = [
      { first: 1, link: "Introduction", place: "Introduction" },
      { first: kIntroduction + 1, link: "Key schedule", place: "Key schedule" },
      { first: cipher, link: "Initial key addition", place: `${group}, initial key addition`, group },
      ...Array.from({ length: rounds - 1 }, (_, n) => ({
        first: cipher + 1 + 5 * n,
        link: `Round ${n + 1}`,
        place: `${group}, round ${n + 1}`,
        group,
      })),
      { first: final, link: "Final round", place: `${group}, final round`, group },
      { first: final + 3, link: "Results", place: "Results" },
    ];
    return { parts, screens: final + 3 };
  }

  // The parts of the run of an example (see address.js).
  function forExample(example) {
    const key = example.key === null ? null : tutorialAddress.compact(example.key);
    return forDigits(key === null ? 32 : key.length, tutorialAddress.deciphers(example));
  }

  return { forDigits, forExample, sizes: Object.keys(kSizes).map(Number) };
})();
