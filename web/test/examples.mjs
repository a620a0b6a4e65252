// One's own example in the page: FIPS-197's published examples and where
// their values are on the screens, the shared table of bad values, and the
// form as a learner finds it.
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { join } from "node:path";
import { firsts, plan } from "./plan.mjs";
import { repository } from "./site.mjs";
import { untilRun } from "./waits.mjs";

// FIPS-197, Appendix B: the cipher example, key 2b7e1516 28aed2a6 abf71588
// 09cf4f3c, input 3243f6a8 885a308d 313198a2 e0370734. For each round, as
// its table prints them: the state at the start of the round, after
// SubBytes, after ShiftRows, after MixColumns (none in round 10), and the
// round key.
export const appendixB = {
  key: "2b7e1516 28aed2a6 abf71588 09cf4f3c",
  plaintext: "3243f6a8 885a308d 313198a2 e0370734",
  output: "3925841d 02dc09fb dc118597 196a0b32",
  rounds: [
    [
      "193de3be a0f4e22b 9ac68d2a e9f84808",
      "d42711ae e0bf98f1 b8b45de5 1e415230",
      "d4bf5d30 e0b452ae b84111f1 1e2798e5",
      "046681e5 e0cb199a 48f8d37a 2806264c",
      "a0fafe17 88542cb1 23a33939 2a6c7605",
    ],
    [
      "a49c7ff2 689f352b 6b5bea43 026a5049",
      "49ded289 45db96f1 7f39871a 7702533b",
      "49db873b 45395389 7f02d2f1 77de961a",
      "584dcaf1 1b4b5aac dbe7caa8 1b6bb0e5",
      "f2c295f2 7a96b943 5935807a 7359f67f",
    ],
    [
      "aa8f5f03 61dde3ef 82d24ad2 6832469a",
      "ac73cf7b efc111df 13b5d6b5 45235ab8",
      "acc1d6b8 efb55a7b 1323cfdf 457311b5",
      "75ec0993 200b6333 53c0cf7c bb25d0dc",
      "3d80477d 4716fe3e 1e237e44 6d7a883b",
    ],
    [
      "486c4eee 671d9d0d 4de3b138 d65f58e7",
      "52502f28 85a45ed7 e311c807 f6cf6a94",
      "52a4c894 85116a28 e3cf2fd7 f6505e07",
      "0fd6daa9 603138bf 6fc0106b 5eb31301",
      "ef44a541 a8525b7f b671253b db0bad00",
    ],
    [
      "e0927fe8 c86363c0 d9b13550 85b8be01",
      "e14fd29b e8fbfbba 35c89653 976cae7c",
      "e1fb967c e8c8ae9b 356cd2ba 974ffb53",
      "25d1a9ad bd11d168 b63a338e 4c4cc0b0",
      "d4d1c6f8 7c839d87 caf2b8bc 11f915bc",
    ],
    [
      "f1006f55 c1924cef 7cc88b32 5db5d50c",
      "a163a8fc 784f29df 10e83d23 4cd503fe",
      "a14f3dfe 78e803fc 10d5a8df 4c632923",
      "4b868d6d 2c4a8980 339df4e8 37d218d8",
      "6d88a37a 110b3efd dbf98641 ca0093fd",
    ],
    [
      "260e2e17 3d41b77d e86472a9 fdd28b25",
      "f7ab31f0 2783a9ff 9b4340d3 54b53d3f",
      "f783403f 27433df0 9bb531ff 54aba9d3",
      "1415b5bf 461615ec 274656d7 342ad843",
      "4e54f70e 5f5fc9f3 84a64fb2 4ea6dc4f",
    ],
    [
      "5a4142b1 1949dc1f a3e01965 7a8c040c",
      "be832cc8 d43b86c0 0ae1d44d da64f2fe",
      "be3bd4fe d4e1f2c8 0a642cc0 da83864d",
      "00512fd1 b1c889ff 54766dcd fa1b99ea",
      "ead27321 b58dbad2 312bf560 7f8d292f",
    ],
    [
      "ea835cf0 0445332d 655d98ad 8596b0c5",
      "87ec4a8c f26ec3d8 4d4c4695 9790e7a6",
      "876e46a6 f24ce78c 4d904ad8 97ecc395",
      "473794ed 40d4e4a5 a3703aa6 4c9f42bc",
      "ac7766f3 19fadc21 28d12941 575c006e",
    ],
    [
      "eb40f21e 592e3884 8ba113e7 1bc342d2",
      "e9098972 cb31075f 3d327d94 af2e2cb5",
      "e9317db5 cb322c72 3d2e895f af090794",
      null,
      "d014f9a8 c9ee2589 e13f0cc8 b6630ca6",
    ],
  ],
};
export const compact = (hex) => hex.replaceAll(" ", "");
export const appendixBAddress = `&key=${compact(appendixB.key)}&plaintext=${compact(appendixB.plaintext)}`;
export const appendixBArguments = ["--key", appendixB.key, "--plaintext", appendixB.plaintext];
// Sixteen bytes as the screens print them: "D4 27 11 ...".
export const asShown = (hex) => compact(hex).toUpperCase().match(/../g).join(" ");

// A grid of bytes on the screen, in byte order as asShown writes them: the
// usual matrix, entry [j][i] at column x0 + 4 i and row y0 + 2 j, or the
// column mixing's "| XX |" strips, at x0 + 5 i + 2 (one-based).
export function gridAt(rows, x0, y0, bars = false) {
  const bytes = Array.from({ length: 16 }, (_, n) => {
    const x = bars ? x0 + 5 * Math.floor(n / 4) + 2 : x0 + 4 * Math.floor(n / 4);
    return rows[y0 + 2 * (n % 4) - 1].slice(x - 1, x + 1);
  });
  return bytes.join(" ");
}

// Where a round's values are on its screens: a standard round has five
// (substitution, its linear transformation, row shift, column mixing, key
// addition), the final round three; screen numbers are the page's, each
// round's first where the program's plan puts it.
const appendixBFirsts = { ...firsts(plan.sizes[0]), rounds: plan.sizes[0].rounds };
function roundValues(round, values) {
  const [start, afterSubBytes, afterShiftRows, afterMixColumns, roundKey] = values;
  const first = appendixBFirsts.round(round);
  if (round < appendixBFirsts.rounds) {
    return [
      [first, 10, 5, false, start],
      [first + 1, 48, 5, false, afterSubBytes],
      [first + 2, 45, 5, false, afterShiftRows],
      [first + 3, 48, 5, true, afterMixColumns],
      [first + 4, 35, 5, false, roundKey],
    ];
  }
  return [
    [first, 10, 5, false, start],
    [first, 45, 5, false, afterSubBytes],
    [first + 1, 45, 5, false, afterShiftRows],
    [first + 2, 35, 5, false, roundKey],
  ];
}
export const appendixBValues = appendixB.rounds.flatMap((values, n) =>
  roundValues(n + 1, values).map(([screen, x, y, bars, hex]) => ({ round: n + 1, screen, x, y, bars, hex })),
);

// The boxes of the form by their labels; only the chosen direction's block
// is shown.
export const boxLabels = { key: "Key", plaintext: "Plaintext", ciphertext: "Ciphertext" };
export const directionOf = (box) => (box === "ciphertext" ? "Decipher" : "Encipher");

// The rows of the command line's shared table of bad values whose fault a
// box of the form can hold: [name, box, what the page says, value]. The
// page says the program's line without its first words, the program's
// name and the option, which the box names.
const faultsOfBoxes = (boxes) =>
  readFileSync(join(repository, "tests/usage_errors.tsv"), "utf8")
    .split("\n")
    .filter((line) => line !== "" && !line.startsWith("#"))
    .map((line) => line.split("\t"))
    .filter(([, box]) => boxes.includes(box))
    .map(([name, box, message, option, value, ...more]) => {
      assert.deepEqual([option, more], [`--${box}`, []], `${name}: one option of the box, with its value`);
      const named = `aes-tutorial: --${box}: `;
      assert.ok(message.startsWith(named), `${name}: the message names the program and the option`);
      return [name, box, message.slice(named.length), value];
    });
// The example's own boxes, and those of what it is compared with, by their
// options' names.
export const boxFaults = faultsOfBoxes(Object.keys(boxLabels));
export const comparedFaults = faultsOfBoxes(["compare", "compare-key"]);

export const form = (page) => page.getByRole("region", { name: "Your own example" });
// A box of the example's own by its label, and one of what it is compared
// with, labelled the same, inside "Compare with".
export const ownBox = (page, label) => form(page).locator("#own-form > .field").getByLabel(label);
export const comparedWith = (page) => form(page).getByRole("group", { name: "Compare with" });
export const comparedBox = (page, label) => comparedWith(page).getByLabel(label);
// The list of published examples, and the name chosen in it.
export const choice = (page) => form(page).getByLabel("Fill in a published example");
export const chosen = (page) => choice(page).evaluate((list) => list.selectedOptions[0].textContent);
export const ownArguments = (page) => page.evaluate(() => window.tutorialState?.arguments);
// Resolves once the run on these arguments shows screen n.
export const shownWith = (page, args, number) => untilRun(page, { arguments: args, screen: number });

// FIPS-197, Appendix C: the same plaintext under keys of the three sizes,
// and what the run of each is: its screens, its rounds and its output.
export const appendixCPlaintext = "00112233445566778899aabbccddeeff";
export const appendixC = [
  ["C.1 (AES-128)", "000102030405060708090a0b0c0d0e0f", 78, 10, "69c4e0d86a7b0430d8cdb78070b4c55a"],
  ["C.2 (AES-192)", "000102030405060708090a0b0c0d0e0f1011121314151617", 91, 12, "dda97ca4864cdfe06eaf70a0ec0d7191"],
  ["C.3 (AES-256)", "000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f", 104, 14, "8ea2b7ca516745bfeafc49904b496089"],
];

// The list of published examples in the form, as the boxes show each: its
// name, its key and its plaintext in groups of eight digits, as FIPS-197
// prints them.
const inGroups = (hex) => hex.match(/.{8}/g).join(" ");
export const tutorialExample = "00010203 04050607 08090a0b 0c0d0e0f";
export const tutorialCiphertext = "0a940bb5 416ef045 f1c39458 c653ea5a";
export const publishedExamples = [
  ["The tutorial's own: 00 01 … 0F", tutorialExample, tutorialExample, tutorialCiphertext],
  ["FIPS-197, Appendix B", appendixB.key, appendixB.plaintext, appendixB.output],
  ...appendixC.map(([appendix, key, , , output]) => [
    `FIPS-197, Appendix ${appendix}`,
    inGroups(key),
    inGroups(appendixCPlaintext),
    inGroups(output),
  ]),
];

// The direction chosen in the form.
export const direction = (page) =>
  form(page)
    .getByRole("group", { name: "Direction" })
    .evaluate((group) => group.querySelector("input:checked").labels[0].textContent.trim());
export const choose = (page, name) => form(page).getByRole("radio", { name }).check();
