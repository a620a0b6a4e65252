// The learner's keys and gestures: each key's move, the keys the page
// leaves to a button, to Tab and to copying, a click at a question for its
// box but one that selects, and on a phone a tap or a swipe that goes on
// or back but a stroke that selects is the selection's.
import { describe, test } from "node:test";
import assert from "node:assert/strict";
import { box, draws, focused, phone, server, settle, withPage } from "./browser.mjs";
import { appendixBAddress } from "./examples.mjs";
import { assertScreen, golden, readScreen, shown, state } from "./screens.mjs";
import { untilRun } from "./waits.mjs";

// ---- Keys ----

const keys = [
  ["Enter", 11],
  ["Space", 11],
  ["ArrowRight", 11],
  ["PageDown", 11],
  ["a", 11],
  ["Shift+Z", 11],
  ["ArrowLeft", 9],
  ["PageUp", 9],
  ["Backspace", 9],
  ["Home", 1],
  ["ArrowDown", 10],
  ["Escape", 10],
  ["Shift", 10],
];

describe("keys, from screen 10", { concurrency: true }, () => {
  for (const [key, screen] of keys) {
    test(`${key} shows screen ${screen}`, () =>
      withPage({ address: "#screen-10" }, async (page) => {
        await shown(page, 10);
        await page.keyboard.press(key);
        await assertScreen(page, screen);
        await settle(page);
        assert.equal((await state(page)).screen, screen, "one key, one move");
      }));
  }

  test("Enter on a button does what the button says, once", () =>
    withPage({ address: "#screen-10" }, async (page) => {
      await shown(page, 10);
      await page.getByRole("button", { name: "Previous" }).focus();
      await page.keyboard.press("Enter");
      await assertScreen(page, 9);
      await settle(page);
      assert.equal((await state(page)).screen, 9);
    }));

  test("Tab leaves the terminal for the controls, and Shift+Tab comes back", () =>
    withPage({ address: "#screen-10" }, async (page) => {
      await shown(page, 10);
      assert.equal(await focused(page), "terminal");
      await page.keyboard.press("Tab");
      assert.equal(await focused(page), "previous");
      await page.keyboard.press("Tab");
      assert.equal(await focused(page), "next");
      await page.keyboard.press("Tab");
      assert.equal(await focused(page), "Introduction");
      await page.keyboard.press("Shift+Tab");
      await page.keyboard.press("Shift+Tab");
      await page.keyboard.press("Shift+Tab");
      assert.equal(await focused(page), "terminal");
      await settle(page);
      assert.equal((await state(page)).screen, 10, "Tab moves no screen");
    }));

  test("copying a selection copies it and does not go on", () =>
    withPage({ address: "#screen-10" }, async (page, context) => {
      await context.grantPermissions(["clipboard-read", "clipboard-write"], { origin: server.url });
      await shown(page, 10);
      const cells = await box(page, ".rows");
      const row = 2; // "W[i] = W[i-4] xor W[i-1]" from column 26
      const y = cells.top + ((row + 0.5) * cells.height) / 25;
      // Just after the left edge of the first character, just before the
      // right edge of the last.
      const column = (x) => cells.left + (x * cells.width) / 80;
      await page.mouse.move(column(25.2), y);
      await page.mouse.down();
      await page.mouse.move(column(48.8), y, { steps: 5 });
      await page.mouse.up();
      await page.keyboard.press("Control+C");
      await settle(page);
      const selected = "W[i] = W[i-4] xor W[i-1]";
      assert.equal(golden(10)[row].slice(25, 49), selected);
      assert.equal(await page.evaluate(() => navigator.clipboard.readText()), selected);
      assert.deepEqual([(await state(page)).screen, await draws(page)], [10, 1]);
    }));
});

// While a question waits, a click on the terminal gives its box the
// keyboard; one that selects bytes (a drag, a double click) leaves them
// selected, to be copied. Alone, not beside the keys' tests: the
// browser's contexts share one clipboard.
test("at a question, bytes selected with the mouse are copied, and a click then goes to the box", () =>
  withPage({ address: `#screen-9${appendixBAddress}&practice` }, async (page, context) => {
    await context.grantPermissions(["clipboard-read", "clipboard-write"], { origin: server.url });
    await untilRun(page, { screen: 9, question: { label: "W[4]", length: 8 } });
    const cells = await box(page, ".rows");
    const rowY = (row) => cells.top + ((row + 0.5) * cells.height) / 25;
    const column = (x) => cells.left + (x * cells.width) / 80;
    const copied = () => page.evaluate(() => navigator.clipboard.readText());
    // "W[4] =  W[0] xor SubByte(S(1)(W[3]))" on row 6 from column 4.
    await page.mouse.move(column(3.2), rowY(5));
    await page.mouse.down();
    await page.mouse.move(column(38.8), rowY(5), { steps: 5 });
    await page.mouse.up();
    await page.keyboard.press("Control+C");
    assert.equal((await readScreen(page)).rows[5].slice(3, 39), "W[4] =  W[0] xor SubByte(S(1)(W[3]))");
    assert.equal(await copied(), "W[4] =  W[0] xor SubByte(S(1)(W[3]))");
    // "?? = 2B  xor ??" on row 9 from column 6: the byte 2B.
    await page.mouse.dblclick(column(10.5), rowY(8));
    await page.keyboard.press("Control+C");
    assert.equal(await copied(), "2B");
    await page.mouse.click(column(60), rowY(5));
    assert.equal(await focused(page), "answer-line");
    assert.equal((await state(page)).question.label, "W[4]", "still asked");
  }));

// ---- Touch ----

// A finger drawn across the terminal's middle row, through the browser's
// own touch input.
async function swipe(page, context, from, to, { hold = 0 } = {}) {
  const cells = await box(page, ".rows");
  const y = cells.top + cells.height / 2;
  const at = (fraction) => [{ x: cells.left + fraction * cells.width, y }];
  const session = await context.newCDPSession(page);
  await session.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: at(from) });
  if (hold > 0) await page.waitForTimeout(hold);
  for (let step = 1; step <= 5; ++step) {
    await session.send("Input.dispatchTouchEvent", { type: "touchMove", touchPoints: at(from + ((to - from) * step) / 5) });
  }
  await session.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
}

describe("touch, on a phone", { concurrency: true }, () => {
  test("Next and Previous by tap", () =>
    withPage({ ...phone, address: "#screen-10" }, async (page) => {
      await shown(page, 10);
      await page.getByRole("button", { name: "Next" }).tap();
      await assertScreen(page, 11);
      await page.getByRole("button", { name: "Previous" }).tap();
      await assertScreen(page, 10);
    }));

  test("a swipe to the left goes on, to the right goes back", () =>
    withPage({ ...phone, address: "#screen-10" }, async (page, context) => {
      await shown(page, 10);
      await swipe(page, context, 0.8, 0.2);
      await assertScreen(page, 11);
      await swipe(page, context, 0.2, 0.8);
      await assertScreen(page, 10);
      await swipe(page, context, 0.2, 0.8);
      await assertScreen(page, 9);
    }));

  test("a touch selection is no swipe: a stroke that ends with bytes selected, or a slow one", () =>
    withPage({ ...phone, address: "#screen-10" }, async (page, context) => {
      await shown(page, 10);
      // Bytes selected as a long press and its handles select them.
      await page.evaluate((bytes) => {
        const row = document.querySelectorAll("#terminal .row")[2];
        const span = Array.from(row.children).find((part) => part.textContent.includes(bytes));
        const at = span.textContent.indexOf(bytes);
        document.getSelection().setBaseAndExtent(span.firstChild, at, span.firstChild, at + bytes.length);
      }, "W[i] = W[i-4] xor W[i-1]");
      await swipe(page, context, 0.8, 0.2);
      await settle(page);
      assert.equal((await state(page)).screen, 10, "a stroke that leaves a selection moves no screen");
      assert.equal(await page.evaluate(() => document.getSelection().toString()), "W[i] = W[i-4] xor W[i-1]");
      await page.evaluate(() => document.getSelection().removeAllRanges());
      await swipe(page, context, 0.8, 0.2, { hold: 1500 });
      await settle(page);
      assert.equal((await state(page)).screen, 10, "a slow stroke moves no screen");
      await swipe(page, context, 0.8, 0.2);
      await assertScreen(page, 11);
    }));

  test("a tap on the terminal goes on, and puts no text field in focus", () =>
    withPage({ ...phone, address: "#screen-10" }, async (page) => {
      await shown(page, 10);
      await page.evaluate(() => document.activeElement.blur());
      await page.locator("#terminal").tap();
      await assertScreen(page, 11);
      await settle(page);
      const active = await page.evaluate(() => {
        const element = document.activeElement;
        return { tag: element.tagName, editable: element.isContentEditable, id: element.id };
      });
      assert.notEqual(active.tag, "TEXTAREA");
      assert.notEqual(active.tag, "INPUT");
      assert.equal(active.editable, false);
      assert.deepEqual([(await state(page)).screen, await draws(page)], [11, 2], "one tap, one screen on");
    }));
});
