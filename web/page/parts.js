// The parts of a run, by their first screen: the contents, and the place
// shown and announced. How many screens each part has depends only on the
// key's size, and the program's own plan says it (plan.js, which the site's
// build reads from the program). A run is the introduction, the key
// schedule, the encryption or the decryption (the initial key addition,
// the screens of each round but the last, those of the final round), the
// avalanche where the run is compared with another, and the results.
"use strict";

const tutorialParts = (() => {
  // By the key's number of hexadecimal digits: its screens of the key
  // schedule, and the rounds of the cipher.
  const kSizes = Object.fromEntries(tutorialPlan.sizes.map((size) => [size.digits, size]));
  const kDefault = tutorialPlan.sizes[0].digits;
  // The screens a comparison adds before the results: the avalanche, round
  // by round (the plan's diffusion).
  const kComparisonScreens = tutorialPlan.diffusion;

  // The parts of a run whose key has this many digits, and its number of
  // screens. The inverse cipher has as many screens per round as the
  // cipher, so a deciphering run's parts begin where an enciphering run's
  // do; the cipher's parts are grouped under the direction's name. A run
  // compared with another has the avalanche before its results.
  function forDigits(digits, deciphers = false, compares = false) {
    const { keySchedule, rounds, screens } = kSizes[digits] ?? kSizes[kDefault];
    const { introduction, initialKeyAddition, round, finalRound } = tutorialPlan;
    const group = deciphers ? "Decryption" : "Encryption";
    const cipher = introduction + keySchedule + 1;
    const final = cipher + initialKeyAddition + round * (rounds - 1);
    const avalanche = compares ? kComparisonScreens : 0;
    const parts = [
      { first: 1, link: "Introduction", place: "Introduction" },
      { first: introduction + 1, link: "Key schedule", place: "Key schedule" },
      { first: cipher, link: "Initial key addition", place: `${group}, initial key addition`, group },
      ...Array.from({ length: rounds - 1 }, (_, n) => ({
        first: cipher + initialKeyAddition + round * n,
        link: `Round ${n + 1}`,
        place: `${group}, round ${n + 1}`,
        group,
      })),
      { first: final, link: "Final round", place: `${group}, final round`, group },
      ...(avalanche === 0 ? [] : [{ first: final + finalRound, link: "The avalanche", place: "The avalanche" }]),
      { first: final + finalRound + avalanche, link: "Results", place: "Results" },
    ];
    return { parts, screens: screens + avalanche };
  }

  // The parts of the run of an example (see address.js).
  function forExample(example) {
    const key = example.key === null ? null : tutorialAddress.compact(example.key);
    const { deciphers, compares } = tutorialAddress;
    return forDigits(key === null ? kDefault : key.length, deciphers(example), compares(example));
  }

  return { forDigits, forExample, sizes: Object.keys(kSizes).map(Number) };
})();
