// The answer box of a practice run: labelled with the question the program
// asks, it has the keyboard, and its line goes to the program, which says
// its verdict on the screen; a slip is named, a right answer settles the
// screen. Values from FIPS-197 Appendix B (W[4]) and C.1 deciphered
// (round 1's InvShiftRows, row 1).
import { test } from "node:test";
import assert from "node:assert/strict";
import { focused, withPage } from "./browser.mjs";
import { readScreen, state } from "./screens.mjs";
import { appendixBAddress } from "./examples.mjs";
import { untilRun } from "./waits.mjs";

const answerBox = (page, name) => page.getByRole("textbox", { name });
const row = async (page, n) => (await readScreen(page)).rows[n - 1];

// Types a line into the box and waits for the program to have read it:
// asked again, or settled at the screen's pause.
async function answer(page, line, settled) {
  const { asked, pauses } = await state(page);
  await page.keyboard.type(line);
  await page.keyboard.press("Enter");
  await untilRun(page, settled ? { pauses: pauses + 1, question: null } : { asked: asked + 1 });
}

test("enciphering: a slip is named, and the right answer settles W[4]", () =>
  withPage({ address: `#screen-9${appendixBAddress}&practice` }, async (page) => {
    await untilRun(page, { screen: 9, question: { label: "W[4]", length: 8 }, asked: 1, pauses: 8 });
    const box = answerBox(page, "W[4], 8 hex digits (Enter alone shows it)");
    assert.equal(await box.isVisible(), true);
    assert.equal(await focused(page), "answer-line", "the box has the keyboard");
    await answer(page, "2BF491FD", false);
    assert.equal(await row(page, 23), " That is W[4] without RotWord: rotate W[3] one byte before SubWord.");
    const said = () => page.getByRole("status").textContent();
    assert.equal(await said(), "That is W[4] without RotWord: rotate W[3] one byte before SubWord.");
    assert.equal(await focused(page), "answer-line");
    await answer(page, "a0fa fe17", true);
    assert.equal((await row(page, 24)).slice(0, 58).trimEnd(), " W[4]: A0FAFE17, right at try 2.");
    assert.equal(await said(), "W[4]: A0FAFE17, right at try 2.");
    assert.equal(await box.isVisible(), false, "no question waits");
    // On to W[12], W[8] passed over on the way; back to W[4], as it was
    // settled; forward again, W[12] still waits; Next there is Enter alone, which
    // shows it.
    const record = await row(page, 24);
    const go = (screen) => page.evaluate((hash) => (location.hash = hash), `#screen-${screen}${appendixBAddress}&practice`);
    await go(13);
    await untilRun(page, { screen: 13, question: { label: "W[12]", length: 8 }, asked: 4 });
    await go(9);
    await untilRun(page, { screen: 9 });
    assert.deepEqual([await row(page, 24), await answerBox(page, /W\[/).isVisible()], [record, false]);
    await go(13);
    await untilRun(page, { screen: 13, question: { label: "W[12]", length: 8 }, asked: 4 });
    assert.equal(await answerBox(page, "W[12], 8 hex digits (Enter alone shows it)").isVisible(), true);
    await page.getByRole("button", { name: "Next" }).click();
    await untilRun(page, { screen: 13, question: null, pauses: 13 });
    assert.equal((await row(page, 24)).slice(0, 58).trimEnd(), " W[12]: 3D80477D, shown.");
  }));

test("deciphering: a jump passes the key schedule's questions, and row B[1] is answered right", () =>
  withPage(
    {
      address: "#screen-1&key=000102030405060708090a0b0c0d0e0f&ciphertext=69c4e0d86a7b0430d8cdb78070b4c55a&practice",
    },
    async (page) => {
      await untilRun(page, { screen: 1 });
      await page.getByRole("navigation", { name: "Contents" }).getByRole("link", { name: "Round 1" }).click();
      await untilRun(page, { question: { label: "Row B[1,0..3]", length: 8 } });
      const { screen, asked } = await state(page);
      assert.equal(asked, 11, "the ten words passed over, each asked once, and this");
      await page.locator("#terminal").click();
      assert.equal(await focused(page), "answer-line", "a tap on the terminal focuses the box");
      await answer(page, "9FD5EFCA", true);
      assert.equal((await row(page, 24)).slice(0, 58).trimEnd(), " Row B[1,0..3]: 9FD5EFCA, right.");
      assert.equal((await state(page)).screen, screen, "the settled screen stays");
    },
  ));

// Text typed at a question is its answer alone: kept while the question
// waits, the learner gone back and come forward again, and gone from the
// box of the next question once Next has shown this one.
test("a half-typed answer stays with its question, and the next question's box starts empty", () =>
  withPage({ address: `#screen-9${appendixBAddress}&practice` }, async (page) => {
    await untilRun(page, { screen: 9, question: { label: "W[4]", length: 8 }, asked: 1 });
    await page.keyboard.type("A0FA");
    await page.getByRole("button", { name: "Previous" }).click();
    await untilRun(page, { screen: 8 });
    await page.getByRole("button", { name: "Next" }).click();
    await untilRun(page, { screen: 9, question: { label: "W[4]", length: 8 }, asked: 1 });
    const line = page.locator("#answer-line");
    assert.equal(await line.inputValue(), "A0FA", "the same question, still waiting");
    await page.getByRole("button", { name: "Next" }).click();
    await untilRun(page, { screen: 9, question: null, pauses: 9 });
    await page.evaluate((hash) => (location.hash = hash), `#screen-13${appendixBAddress}&practice`);
    await untilRun(page, { screen: 13, question: { label: "W[12]", length: 8 } });
    assert.equal(await line.inputValue(), "", "W[12]'s box");
    await answer(page, "3D80477D", true);
    assert.equal((await row(page, 24)).slice(0, 58).trimEnd(), " W[12]: 3D80477D, right.");
  }));

// A NUL in the box (an input method or a paste can put one there) would end
// the program's line where it stands: a line that starts with one would be
// Enter alone, which shows the answer, and one after the digits right.
// It is refused as another character is, and is no try.
test("a NUL in the answer is refused as no hex digit, and is no try", () =>
  withPage({ address: `#screen-9${appendixBAddress}&practice` }, async (page) => {
    await untilRun(page, { screen: 9, question: { label: "W[4]", length: 8 }, asked: 1 });
    for (const line of ["\u0000A0FAFE17", "A0FAFE17\u0000"]) {
      const { asked } = await state(page);
      await page.keyboard.insertText(line);
      await page.keyboard.press("Enter");
      await untilRun(page, { asked: asked + 1 });
      assert.equal(await row(page, 23), " Type hex digits alone, 0-9 and A-F: '?' is not one.");
    }
    await answer(page, "A0FAFE17", true);
    assert.equal((await row(page, 24)).slice(0, 58).trimEnd(), " W[4]: A0FAFE17, right.");
  }));
