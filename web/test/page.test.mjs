// The page around the terminal: its keys, touch, the fit at the sizes
// people use, screen readers, where it cannot run, and the site opened from
// its folder.
import { describe, test } from "node:test";
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { join } from "node:path";
import { pathToFileURL } from "node:url";
import { pictures, takePictures } from "../pictures.mjs";
import {
  accessibleText,
  assertFits,
  axeViolations,
  box,
  browser,
  desktop,
  draws,
  focused,
  frames,
  phone,
  server,
  settle,
  viewports,
  withPage,
} from "./browser.mjs";
import { assertScreen, golden, screens, shown, state } from "./screens.mjs";
import { siteDir } from "./site.mjs";

const kScreens = screens.length;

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

  test("a tap on the terminal puts no text field in focus", () =>
    withPage({ ...phone, address: "#screen-10" }, async (page) => {
      await shown(page, 10);
      await page.evaluate(() => document.activeElement.blur());
      await page.locator("#terminal").tap();
      await settle(page);
      const active = await page.evaluate(() => {
        const element = document.activeElement;
        return { tag: element.tagName, editable: element.isContentEditable, id: element.id };
      });
      assert.notEqual(active.tag, "TEXTAREA");
      assert.notEqual(active.tag, "INPUT");
      assert.equal(active.editable, false);
      assert.equal((await state(page)).screen, 10, "a tap moves no screen");
    }));
});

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
      const sideways = await assertFits(page, viewports[1]);
      assert.equal(await page.locator("#turn").isVisible(), false);
      await assertScreen(page, 31);
    }));
});

// ---- Accessibility ----

describe("for screen readers", { concurrency: true }, () => {
  test("the screen's rows reach the accessibility tree, and a move announces the place", () =>
    withPage({ address: "#screen-30" }, async (page, context) => {
      await shown(page, 30);
      await page.keyboard.press("Enter");
      await assertScreen(page, 31);
      const { texts, roles } = await accessibleText(page, context, "region", "Tutorial screen");
      assert.deepEqual(texts, golden(31).filter((row) => row !== ""));
      assert.ok(roles.has("main") && roles.has("navigation"), "landmarks");
      assert.equal(await page.getByRole("status").textContent(), "Screen 31 of 78, Encryption, round 1");
    }));

  for (const [size, viewport] of [
    ["desktop", desktop],
    ["phone", phone],
  ]) {
    for (const screen of [1, 39, kScreens]) {
      test(`axe finds nothing on screen ${screen}, ${size}`, () =>
        withPage({ ...viewport, address: `#screen-${screen}` }, async (page) => {
          await shown(page, screen);
          assert.deepEqual(await axeViolations(page), []);
        }));
    }
  }

  test("the focus ring is visible", () =>
    withPage({ address: "#screen-10" }, async (page) => {
      await shown(page, 10);
      await page.keyboard.press("Tab");
      const outline = await page.evaluate(() => {
        const style = getComputedStyle(document.activeElement);
        return [style.outlineStyle, parseFloat(style.outlineWidth)];
      });
      assert.equal(outline[0], "solid");
      assert.ok(outline[1] >= 2, `outline ${outline[1]} px`);
    }));
});

// ---- Where the page cannot run ----

describe("where the page cannot run, it says so", { concurrency: true }, () => {
  // Controls that cannot work are not shown.
  const controlsShown = (page) =>
    Promise.all(["#terminal", "button", "nav"].map((selector) => page.locator(selector).first().isVisible()));

  test("without JavaScript", () =>
    withPage({ javaScriptEnabled: false }, async (page) => {
      const message = page.locator("noscript p");
      assert.equal(await message.isVisible(), true);
      assert.match(await message.textContent(), /^This tutorial runs in JavaScript, which is off in this browser\./);
      assert.deepEqual(await controlsShown(page), [false, false, false]);
    }));

  test("without WebAssembly", async () => {
    const context = await browser.newContext();
    await context.addInitScript(() => delete window.WebAssembly);
    const page = await context.newPage();
    const errors = [];
    page.on("pageerror", (error) => errors.push(error.message));
    page.on("console", (message) => message.type() === "error" && errors.push(message.text()));
    await page.goto(server.url);
    await page.waitForLoadState("load");
    assert.equal(await page.locator("#no-webassembly").isVisible(), true);
    assert.match(await page.locator("#no-webassembly").textContent(), /cannot run WebAssembly/);
    assert.deepEqual(await controlsShown(page), [false, false, false]);
    assert.deepEqual(errors, []);
    await context.close();
  });
});

// ---- The site ----

test("the site also runs opened from its folder, without a server, and keeps its address", async () => {
  const context = await browser.newContext();
  const page = await context.newPage();
  const errors = [];
  page.on("console", (message) => message.type() === "error" && errors.push(message.text()));
  page.on("pageerror", (error) => errors.push(error.message));
  await page.goto(`${pathToFileURL(join(siteDir, "index.html")).href}#screen-12`);
  await assertScreen(page, 12);
  await page.keyboard.press("ArrowLeft");
  await assertScreen(page, 11);
  assert.ok(page.url().endsWith("#screen-11"), page.url());
  assert.deepEqual(errors, []);
  await context.close();
});

test("the pictures of the README, into the build folder", async () => {
  const dir = join(siteDir, "..", "pictures");
  await takePictures(browser, server.url, dir);
  for (const [name, [, { width, height, phone: onPhone }, what]] of Object.entries(pictures)) {
    const png = readFileSync(join(dir, `${name}.png`));
    assert.equal(png.toString("latin1", 1, 4), "PNG", name);
    const size = [png.readUInt32BE(16), png.readUInt32BE(20)];
    if (what === "page") assert.deepEqual(size, onPhone ? [width * 2, height * 2] : [width, height], name);
    else assert.ok(size[0] > 700 && size[1] > 400, `${name}: ${size}`);
  }
});
