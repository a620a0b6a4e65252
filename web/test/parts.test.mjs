// The parts of a run: Previous and the contents between them, and for each
// key size the parts where the program's pauses put them.
import { describe, test } from "node:test";
import assert from "node:assert/strict";
import { draws, focused, withPage } from "./browser.mjs";
import { appendixC, appendixCPlaintext, asShown, form, shownWith } from "./examples.mjs";
import { firsts, plan } from "./plan.mjs";
import { assertScreen, golden as goldenRows, readScreen, screens, shown, state } from "./screens.mjs";

const kScreens = screens.length;

// ---- Navigation ----

// The published example's run, where the program's plan puts its parts;
// the page says it has 78 screens.
const [published] = plan.sizes;
const at = firsts(published);

// The first screen of every part after the introduction.
const partFirsts = [
  at.keySchedule,
  at.cipher,
  ...Array.from({ length: published.rounds }, (_, n) => at.round(n + 1)),
  at.results,
];

describe("Previous from the first screen of a part shows the screen before it", { concurrency: true }, () => {
  for (const first of partFirsts) {
    test(`screen ${first}`, () =>
      withPage({ address: `#screen-${first}` }, async (page) => {
        await assertScreen(page, first);
        await page.getByRole("button", { name: "Previous" }).click();
        await assertScreen(page, first - 1);
        assert.ok(page.url().endsWith(`#screen-${first - 1}`), page.url());
      }));
  }
});

const contents = [
  ["Introduction", 1, "Introduction"],
  ["Key schedule", at.keySchedule, "Key schedule"],
  ["Initial key addition", at.cipher, "Encryption, initial key addition"],
  ...Array.from({ length: published.rounds - 1 }, (_, n) => [
    `Round ${n + 1}`,
    at.round(n + 1),
    `Encryption, round ${n + 1}`,
  ]),
  ["Final round", at.final, "Encryption, final round"],
  ["Results", at.results, "Results"],
];

describe("every link of the contents shows its screen, from the middle of the run", { concurrency: true }, () => {
  for (const [link, screen, part] of contents) {
    test(link, () =>
      withPage({ address: "#screen-42" }, async (page) => {
        await shown(page, 42);
        const before = await draws(page);
        await page.getByRole("navigation", { name: "Contents" }).getByRole("link", { name: link, exact: true }).click();
        await assertScreen(page, screen);
        // Only the screen asked for is drawn; the program is answered past
        // the screens in between.
        assert.equal(await draws(page), before + 1, "draws");
        assert.equal(await page.locator("#place").textContent(), `Screen ${screen} of 78 ${part}`);
        assert.equal(await page.getByRole("status").textContent(), `Screen ${screen} of 78, ${part}`);
        assert.ok(page.url().endsWith(`#screen-${screen}`), page.url());
        assert.equal(await focused(page), "terminal", "the keyboard goes on from there");
      }));
  }
});

test("a jump to the results and back to the introduction", () =>
  withPage({}, async (page) => {
    await shown(page, 1);
    const nav = page.getByRole("navigation", { name: "Contents" });
    await nav.getByRole("link", { name: "Results" }).click();
    await assertScreen(page, kScreens);
    assert.deepEqual([(await state(page)).pauses, await draws(page)], [kScreens, 2]);
    await nav.getByRole("link", { name: "Introduction" }).click();
    await assertScreen(page, 1);
    await page.keyboard.press("Enter");
    await assertScreen(page, 2);
  }));

// ---- Each key size ----

// The heading that the first screen of each part shows, by its link, and
// the place the page names: enciphering, the results begin with the
// ciphertext; deciphering, with the plaintext.
const headings = (rounds, output, deciphers) => ({
  Introduction: [1, "Algorithm AES(Rijndael)", "Introduction"],
  "Key schedule": [1, "1)  Key schedule", "Key schedule"],
  "Initial key addition": [
    0,
    deciphers ? "START DECRYPTION" : "START ENCRYPTION",
    `${deciphers ? "Decryption" : "Encryption"}, initial key addition`,
  ],
  ...Object.fromEntries(
    Array.from({ length: rounds - 1 }, (_, n) => [
      `Round ${n + 1}`,
      [0, `Round ${n + 1} `, `${deciphers ? "Decryption" : "Encryption"}, round ${n + 1}`],
    ]),
  ),
  "Final round": [0, "Final Round", `${deciphers ? "Decryption" : "Encryption"}, final round`],
  Results: [3, deciphers ? `Plain Text  ${asShown(appendixCPlaintext)}` : `Cipher Text  ${asShown(output)}`, "Results"],
});

describe("the parts of each key size's run, as the program pauses", { concurrency: true }, () => {
  const runs = appendixC.flatMap(([appendix, key, screens, rounds, output]) => [
    [`FIPS-197 Appendix ${appendix}`, key, screens, rounds, output, false],
    [`FIPS-197 Appendix ${appendix} deciphered`, key, screens, rounds, output, true],
  ]);
  for (const [name, key, screens, rounds, output, deciphers] of runs) {
    const example = deciphers ? `&key=${key}&ciphertext=${output}` : `&key=${key}&plaintext=${appendixCPlaintext}`;
    test(`${name}: ${screens} screens, ${rounds} rounds`, () =>
      withPage({ address: `#screen-2${example}` }, async (page) => {
        await shown(page, 2);
        const nav = page.getByRole("navigation", { name: "Contents" });
        const links = await nav
          .getByRole("link")
          .evaluateAll((all) => all.map((link) => [link.textContent, Number(link.dataset.screen)]));
        const expected = headings(rounds, output, deciphers);
        assert.deepEqual(links.map(([name]) => name), Object.keys(expected), "the contents");
        // The cipher's parts under the direction's name.
        const group = await nav.locator("#contents > li:has(ol)").evaluate((item) => item.firstChild.textContent);
        assert.equal(group, deciphers ? "Decryption" : "Encryption");
        // Each part begins where the page says, with its heading; the
        // screen before it is not one of it.
        for (const [name, first] of links) {
          const [row, heading, part] = expected[name];
          await nav.getByRole("link", { name, exact: true }).click();
          await shown(page, first);
          assert.ok((await readScreen(page)).rows[row].includes(heading), `${name} on screen ${first}`);
          assert.equal(await page.locator("#place").textContent(), `Screen ${first} of ${screens} ${part}`);
          assert.equal(await page.getByRole("status").textContent(), `Screen ${first} of ${screens}, ${part}`);
          if (first > 1) {
            await page.keyboard.press("ArrowLeft");
            await shown(page, first - 1);
            assert.ok(!(await readScreen(page)).rows[row].includes(heading), `${name} not yet on screen ${first - 1}`);
          }
        }
        // The last screen is the results: the program ends after it.
        assert.ok(page.url().endsWith(`#screen-${screens - 1}${example}`), page.url());
        await page.keyboard.press("Enter");
        await page.keyboard.press("Enter");
        await shown(page, screens, true);
        const end = await state(page);
        assert.deepEqual([end.pauses, end.ended, end.status], [screens, true, 0]);
      }));
  }
});

test("an address past screen 99 opens that screen of an AES-256 run", () =>
  withPage({ address: `#screen-101&key=${appendixC[2][1]}&plaintext=${appendixCPlaintext}` }, async (page) => {
    await shown(page, 101);
    assert.ok((await readScreen(page)).rows[0].includes("Final Round"));
    assert.equal(await page.locator("#place").textContent(), "Screen 101 of 104 Encryption, final round");
    await form(page).getByLabel("Fill in a published example").selectOption({ label: "FIPS-197, Appendix C.2 (AES-192)" });
    await form(page).getByRole("button", { name: "Start" }).click();
    const c2 = ["00010203 04050607 08090a0b 0c0d0e0f 10111213 14151617", "00112233 44556677 8899aabb ccddeeff"];
    await shownWith(page, ["--key", c2[0], "--plaintext", c2[1]], 1);
    assert.equal(await page.locator("#place").textContent(), "Screen 1 of 91 Introduction");
  }));

// ---- A compared run ----

// One screen more than the run alone, before the results: the avalanche,
// round by round, which the contents name and the place counts. FIPS-197
// C.1 against its plaintext with the first bit flipped, as the terminal
// shows it; and C.3 deciphered against a key whose last bit is flipped.
describe("a compared run has the avalanche before its results, in the contents and the place", { concurrency: true }, () => {
  const [, c1Key] = appendixC[0];
  const [, c3Key, , , c3Output] = appendixC[2];
  const c3Flipped = `${c3Key.slice(0, -2)}1e`;
  const c1Flipped = `80${appendixCPlaintext.slice(2)}`;
  for (const [name, example, args, screens, deciphers, golden] of [
    [
      "FIPS-197 C.1 one bit away",
      `&key=${c1Key}&plaintext=${appendixCPlaintext}&compare=${c1Flipped}`,
      ["--key", c1Key, "--plaintext", appendixCPlaintext, "--compare", c1Flipped],
      79,
      false,
      "c1-compared-diffusion",
    ],
    [
      "FIPS-197 C.3 deciphered, compared with a key one bit away",
      `&key=${c3Key}&ciphertext=${c3Output}&compare-key=${c3Flipped}`,
      ["--key", c3Key, "--ciphertext", c3Output, "--compare-key", c3Flipped],
      105,
      true,
      null,
    ],
  ]) {
    test(`${name}: ${screens} screens`, () =>
      withPage({ address: `#screen-2${example}` }, async (page) => {
        await shownWith(page, args, 2);
        const nav = page.getByRole("navigation", { name: "Contents" });
        const links = await nav.getByRole("link").evaluateAll((all) => all.map((link) => link.textContent));
        assert.deepEqual(links.slice(-3), ["Final round", "The avalanche", "Results"], "the contents");
        await nav.getByRole("link", { name: "The avalanche" }).click();
        await shown(page, screens - 1);
        const { rows } = await readScreen(page);
        assert.equal(rows[1], "  The avalanche: bits that differ, round by round");
        if (golden !== null) assert.deepEqual(rows, goldenRows(screens - 1, golden), "as the terminal shows it");
        const inverse = deciphers ? "ioutput" : "output";
        assert.ok(rows.some((row) => row.includes(`].${inverse}`)), `the ${inverse} row`);
        assert.equal(await page.locator("#place").textContent(), `Screen ${screens - 1} of ${screens} The avalanche`);
        assert.equal(await page.getByRole("status").textContent(), `Screen ${screens - 1} of ${screens}, The avalanche`);
        await nav.getByRole("link", { name: "Results" }).click();
        await shown(page, screens);
        assert.equal(await page.locator("#place").textContent(), `Screen ${screens} of ${screens} Results`);
        await page.keyboard.press("Enter");
        await shown(page, screens, true);
        const end = await state(page);
        assert.deepEqual([end.pauses, end.ended, end.status], [screens, true, 0]);
      }));
  }
});
