// The terminal's rows (screen.js): the first screen that the build writes
// into the page, there before any script of the page has run, for the
// addresses that open it and no other; and the program's own drawing of it
// changes not a thing.
import { test } from "node:test";
import assert from "node:assert/strict";
import { browser, server } from "./browser.mjs";
import { assertScreen, golden, readScreen, shown, wrongColours } from "./screens.mjs";

// A page at the address whose program and page scripts are held back until
// release() lets them load.
async function heldPage(address, size = { viewport: { width: 1366, height: 768 } }) {
  const context = await browser.newContext(size);
  const page = await context.newPage();
  const problems = [];
  page.on("pageerror", (error) => problems.push(error.message));
  const held = [];
  let released = false;
  await page.route(/\/(aes-tutorial|plan|parts|address|program|form|page)\.js$/, (route) =>
    released ? route.continue() : held.push(route),
  );
  // Not until "load": the scripts the page asks for after its first frame
  // delay the load event when that frame comes first, and they are held.
  await page.goto(server.url + address, { waitUntil: "domcontentloaded" });
  // A frame painted, and the scripts asked for: the page has done all it
  // does without them.
  await page.waitForFunction(() => document.querySelectorAll("script[src]").length === 7);
  const release = async () => {
    released = true;
    for (const route of held) await route.continue();
  };
  return { page, context, problems, release };
}

const rowsMarkup = (page) => page.evaluate(() => document.querySelector("#terminal .rows").outerHTML);

for (const address of ["", "#screen-1"]) {
  test(`the first screen is in the page at its first paint${address ? ` at ${address}` : ""}, and the program draws it again unchanged`, async () => {
    const { page, context, problems, release } = await heldPage(address);
    try {
      assert.equal(await page.locator("#terminal").isVisible(), true);
      const screen = await readScreen(page);
      assert.deepEqual(screen.rows, golden(1));
      assert.deepEqual(wrongColours(screen, 1), []);
      assert.deepEqual(screen.cursor, [74, 23]);
      const before = await rowsMarkup(page);
      await release();
      await assertScreen(page, 1);
      assert.equal(await rowsMarkup(page), before, "the program's screen 1 changes no row");
      assert.deepEqual(problems, []);
    } finally {
      await context.close();
    }
  });
}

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

test("another screen's address never shows the first one, not even before the program runs", async () => {
  const { page, context, problems, release } = await heldPage("#screen-31");
  try {
    assert.equal(await page.locator("#terminal").isVisible(), true);
    assert.deepEqual((await readScreen(page)).rows, Array(25).fill(""));
    await release();
    await shown(page, 31);
    await assertScreen(page, 31);
    assert.deepEqual(problems, []);
  } finally {
    await context.close();
  }
});
