// The terminal fitted to the window: the style sheet's fit of the first
// frame, which the page keeps; every column, and on its side every row and
// the controls, at the sizes people use, turned, on the smallest phones and
// zoomed in on a laptop.
import { describe, test } from "node:test";
import assert from "node:assert/strict";
import { assertFits, box, focused, frames, onScreenKeyboard, viewports, withPage } from "./browser.mjs";
import { appendixBAddress } from "./examples.mjs";
import { heldPage } from "./held.mjs";
import { assertScreen, screens, shown, state } from "./screens.mjs";
import { untilRun } from "./waits.mjs";

const kScreens = screens.length;

// Where the terminal is and its font's size.
const terminalPlace = (page) =>
  page.evaluate(() => {
    const box = document.getElementById("terminal");
    const { x, y, width, height } = box.getBoundingClientRect();
    return { x, y, width, height, font: getComputedStyle(box).fontSize, style: box.getAttribute("style") };
  });

// The style sheet fits the font before the first layout, from the window
// and the font's cell; the script finds it right and sets no size of its
// own, and the terminal keeps its place once the page's scripts have run
// and the rest of the page has come.
for (const [name, size] of [
  ["a laptop's window", { viewport: { width: 1366, height: 768 } }],
  ["a phone's", { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true }],
]) {
  test(`at ${name}, the first frame's terminal is fitted by the style sheet and keeps its place`, async () => {
    const { page, context, problems, release } = await heldPage("", size);
    try {
      const first = await terminalPlace(page);
      assert.equal(first.style, null, "the script set a size of its own");
      await release();
      await shown(page, 1);
      await page.locator("#own-form").waitFor();
      assert.deepEqual(await terminalPlace(page), first);
      assert.deepEqual(problems, []);
    } finally {
      await context.close();
    }
  });
}

// ---- Sizes ----

describe("it fits: every column, and on its side every row and the controls", { concurrency: true }, () => {
  for (const viewport of viewports) {
    test(`${viewport.name}, ${viewport.width} x ${viewport.height}, at the end`, () =>
      withPage({ ...viewport, address: `#screen-${kScreens}` }, async (page) => {
        await shown(page, kScreens);
        await page.keyboard.press("Enter");
        await shown(page, kScreens, true);
        await frames(page, 3); // the fit follows the controls a frame after they change
        await assertFits(page, viewport);
        assert.equal(await page.getByRole("button", { name: "Start again" }).isVisible(), true);
      }));
    test(`${viewport.name}, ${viewport.width} x ${viewport.height}`, (t) =>
      withPage({ ...viewport, address: "#screen-31" }, async (page) => {
        await assertScreen(page, 31);
        const cells = await assertFits(page, viewport);
        const font = await page.evaluate(() => parseFloat(getComputedStyle(document.getElementById("terminal")).fontSize));
        const note = await page.locator("#turn").isVisible();
        assert.equal(note, viewport.width === 390, "the note to turn the phone");
        const r = (value) => Math.round(value);
        t.diagnostic(
          `terminal at (${r(cells.left)}, ${r(cells.top)}), ${r(cells.width)} x ${r(cells.height)} px, font ${font} px`,
        );
      }));
  }

  test("turning the phone fits the terminal again", () =>
    withPage({ ...viewports[0], address: "#screen-31" }, async (page) => {
      await shown(page, 31);
      const upright = await box(page, ".rows");
      await page.setViewportSize({ width: 844, height: 390 });
      await page.waitForFunction(
        (width) => document.querySelector(".rows").getBoundingClientRect().width > width,
        upright.width,
      );
      // The fit takes a frame or more to follow the new size, and may
      // follow itself once: the rows come to rest before they are measured.
      for (let before = null, now = await box(page, ".rows"); JSON.stringify(before) !== JSON.stringify(now); ) {
        await frames(page, 2);
        [before, now] = [now, await box(page, ".rows")];
      }
      const sideways = await assertFits(page, viewports[1]);
      assert.equal(await page.locator("#turn").isVisible(), false);
      await assertScreen(page, 31);
    }));
});

// Nothing of the page reaches past the window's right edge: the
// elements shown that do, by their text.
const pastRightEdge = (page) =>
  page.evaluate(() =>
    Array.from(document.querySelectorAll("body *"))
      .filter((element) => element.offsetParent !== null && element.getBoundingClientRect().right > innerWidth + 0.5)
      .map((element) => `${element.tagName} ${element.textContent.slice(0, 30)}`),
  );

// The published example deciphered, at its initial key addition: the
// longest place of the bar, and the ciphertext's box.
const decipheredAddress =
  "#screen-29&key=000102030405060708090a0b0c0d0e0f&ciphertext=0a940bb5416ef045f1c39458c653ea5a";

describe("small phones: every column, the controls and the boxes' last digit", { concurrency: true }, () => {
  for (const viewport of [
    { width: 320, height: 568, touch: true, scale: 2 },
    { width: 360, height: 640, touch: true, scale: 3 },
  ]) {
    for (const [address, screen, boxName] of [
      ["#screen-31", 31, "plaintext"],
      [decipheredAddress, 29, "ciphertext"],
    ]) {
      test(`${viewport.width} x ${viewport.height}, screen ${screen}, the ${boxName}`, () =>
        withPage({ ...viewport, address }, async (page) => {
          await shown(page, screen);
          await frames(page, 3); // the fit follows the controls
          await assertFits(page, viewport);
          const next = await box(page, "#next");
          assert.ok(next.right <= viewport.width, `Next inside: ${next.right}`);
          assert.deepEqual(await pastRightEdge(page), []);
          // Each box holds its 32 digits in groups of eight, or a key's 64
          // on two lines, without scrolling sideways.
          const overflow = (ids) =>
            page.evaluate(
              (names) =>
                names.map((id) => {
                  const field = document.getElementById(id);
                  return [id, field.value.replace(/ /g, "").length, field.scrollWidth - field.clientWidth];
                }),
              ids,
            );
          assert.deepEqual(await overflow(["key", boxName]), [
            ["key", 32, 0],
            [boxName, 32, 0],
          ]);
          await page.locator("#key").fill("00010203 04050607 08090a0b 0c0d0e0f 10111213 14151617 18191a1b 1c1d1e1f");
          assert.deepEqual(await overflow(["key"]), [["key", 64, 0]]);
        }));
    }
  }
});

// The laptop's window zoomed: its viewport in CSS pixels, and the device
// pixels of each.
const zoomed = (zoom) => ({
  width: Math.round(1366 / zoom),
  height: Math.round(768 / zoom),
  scale: zoom,
});
const textSize = (page) =>
  page.evaluate(() => parseFloat(getComputedStyle(document.getElementById("terminal")).fontSize) * devicePixelRatio);

describe("a laptop zoomed in", { concurrency: true }, () => {
  for (const zoom of [1.1, 1.25, 1.5, 1.75, 2]) {
    test(`at ${zoom * 100} %, the text is no smaller in device pixels than at 100 %, every column inside`, async () => {
      // One page after the other: a page's turn is never held while
      // another waits for its own.
      let full;
      await withPage({ address: "#screen-31" }, async (page) => {
        await shown(page, 31);
        full = await textSize(page);
      });
      await withPage({ ...zoomed(zoom), address: "#screen-31" }, async (near) => {
        await shown(near, 31);
        await frames(near, 3);
        const size = await textSize(near);
        assert.ok(size >= full, `${size} device pixels, ${full} at 100 %`);
        const cells = await box(near, ".rows");
        assert.ok(cells.left >= 0 && cells.right <= zoomed(zoom).width, `every column: ${cells.left} ... ${cells.right}`);
        assert.deepEqual(await pastRightEdge(near), []);
      });
    });
  }

  test("at 300 %, the controls and Next within the window's width", () =>
    withPage({ ...zoomed(3), address: "#screen-31" }, async (page) => {
      await shown(page, 31);
      await frames(page, 3);
      for (const selector of [".bar", "#previous", "#place", "#next"]) {
        const part = await box(page, selector);
        assert.ok(part.left >= 0 && part.right <= zoomed(3).width, `${selector}: ${part.left} ... ${part.right}`);
      }
      const cut = await page.evaluate(() =>
        Array.from(document.querySelectorAll(".bar button"))
          .filter((button) => button.scrollWidth > button.clientWidth)
          .map((button) => button.textContent),
      );
      assert.deepEqual(cut, [], "the buttons' words whole");
      assert.deepEqual(await pastRightEdge(page), []);
    }));
});

// ---- The on-screen keyboard ----

// The terminal's question row and the answer box, each against the visual
// viewport: its top and foot from the viewport's top, and whether it is
// seen there, the element at its middle being itself, not clipped or
// covered.
const questionInSight = (page) =>
  page.evaluate(() => {
    const seen = window.visualViewport;
    const parts = {
      "row 24": document.querySelectorAll("#terminal .row")[23],
      box: document.getElementById("answer"),
    };
    const input = document.getElementById("answer-line");
    return Object.entries(parts).map(([name, part]) => {
      const r = part.getBoundingClientRect();
      const middle = name === "box" ? input.getBoundingClientRect() : r;
      const hit = document.elementFromPoint(middle.left + middle.width / 2, middle.top + middle.height / 2);
      const inside = r.top >= seen.offsetTop && r.bottom <= seen.offsetTop + seen.height;
      const [top, bottom] = [r.top - seen.offsetTop, r.bottom - seen.offsetTop];
      return { name, seen: inside && part.contains(hit), top, bottom, of: seen.height };
    });
  });

// The size of the terminal's text, and where its rows are.
const terminalText = (page) =>
  page.evaluate(() => {
    const { left, top, width, height } = document.querySelector(".rows").getBoundingClientRect();
    return { font: getComputedStyle(document.getElementById("terminal")).fontSize, left, top, width, height };
  });

// A phone's keyboard with its row of suggestions takes some 40 to 45 % of
// the window upright, and half of it or more on its side; the browser
// makes the page shorter for it, or lays it over the page.
const keyboardTitle = "on a phone, the answer box brings up the keyboard, and the question row stays in sight";
describe(keyboardTitle, { concurrency: true }, () => {
  const phones = [
    { name: "small phone upright", width: 360, height: 640, touch: true, scale: 3, keyboard: 290 },
    { name: "small phone on its side", width: 640, height: 360, touch: true, scale: 3, keyboard: 190 },
    { ...viewports[0], keyboard: 336 },
    { ...viewports[1], keyboard: 200 },
  ];
  for (const { name, keyboard, ...viewport } of phones) {
    for (const resizes of [true, false]) {
      const how = resizes ? "the page made shorter" : "laid over the page";
      test(`${name}, ${viewport.width} x ${viewport.height}, a keyboard of ${keyboard} px, ${how}`, () =>
        withPage({ ...viewport, address: `#screen-9${appendixBAddress}&practice` }, async (page) => {
          await untilRun(page, { screen: 9, question: { label: "W[4]", length: 8 } });
          await frames(page, 3);
          const before = await terminalText(page);
          const phoneKeyboard = await onScreenKeyboard(page, keyboard, { resizes });
          await phoneKeyboard.shown(true);
          await frames(page, 3);
          const sight = await questionInSight(page);
          assert.deepEqual(
            sight.map(({ name, seen }) => [name, seen]),
            [["row 24", true], ["box", true]],
            JSON.stringify(sight),
          );
          assert.equal((await terminalText(page)).font, before.font, "the text as large as before the keyboard");
          // Put away, the box keeping the focus: the page as it was, and
          // then with the keyboard again as before.
          await phoneKeyboard.putAway();
          await phoneKeyboard.shown(false);
          await frames(page, 3);
          assert.deepEqual(await terminalText(page), before);
          assert.equal(await page.evaluate(() => window.scrollY), 0);
          await page.locator("#answer-line").tap();
          await phoneKeyboard.shown(true);
          await frames(page, 3);
          assert.deepEqual(await questionInSight(page), sight);
          // The answer settles the question, the box goes and the keyboard
          // with it: the page is as it was, the terminal fitted to it.
          const { pauses } = await state(page);
          await page.keyboard.type("A0FAFE17");
          await page.keyboard.press("Enter");
          await untilRun(page, { question: null, pauses: pauses + 1 });
          await phoneKeyboard.shown(false);
          await frames(page, 3);
          assert.equal(await page.evaluate(() => window.scrollY), 0);
          await assertFits(page, viewport);
        }));
    }
  }
});

// With a mouse, a window made shorter while the box has the focus is no
// keyboard: the terminal is fitted to it.
test("a laptop's window made shorter at a question fits the terminal to it", () =>
  withPage({ address: `#screen-9${appendixBAddress}&practice` }, async (page) => {
    await untilRun(page, { screen: 9, question: { label: "W[4]", length: 8 } });
    assert.equal(await focused(page), "answer-line");
    const shorter = { width: 1366, height: 500 };
    await page.setViewportSize(shorter);
    await page.waitForFunction((height) => window.visualViewport.height === height, shorter.height);
    await frames(page, 3);
    await assertFits(page, { ...shorter, landscape: true });
  }));

// Pinch zoom makes what is seen shorter too, and narrower: no keyboard, so
// the page is not moved under the learner's fingers.
test("on a phone, pinch zoom at a question is no keyboard", () =>
  withPage({ ...viewports[0], address: `#screen-9${appendixBAddress}&practice` }, async (page, context) => {
    await untilRun(page, { screen: 9, question: { label: "W[4]", length: 8 } });
    await frames(page, 3);
    const before = await terminalText(page);
    const session = await context.newCDPSession(page);
    for (const pageScaleFactor of [2, 1]) {
      await session.send("Emulation.setPageScaleFactor", { pageScaleFactor });
      await page.waitForFunction((scale) => window.visualViewport.scale === scale, pageScaleFactor);
      await frames(page, 3);
      assert.equal(await page.evaluate(() => window.scrollY), 0, `at ${pageScaleFactor * 100} %`);
    }
    assert.deepEqual(await terminalText(page), before);
  }));
