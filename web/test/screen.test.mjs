// The terminal's rows (screen.js): the first screen that the build writes
// into the page, there before any script of the page has run, for the
// addresses that open it and no other; the program's own drawing of it
// changes not a thing; and the rows as a selection copies them.
import { test } from "node:test";
import assert from "node:assert/strict";
import { accessibleText, box, server, settle, withPage } from "./browser.mjs";
import { heldPage } from "./held.mjs";
import { assertScreen, golden, readScreen, shown, wrongColours } from "./screens.mjs";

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

// The rows as a selection copies them (the other copying test, input's,
// runs in a browser of its own, with a clipboard of its own).
test("copying several rows keeps the blank rows between them", () =>
  withPage({ address: "#screen-10" }, async (page, context) => {
    await context.grantPermissions(["clipboard-read", "clipboard-write"], { origin: server.url });
    await shown(page, 10);
    const cells = await box(page, ".rows");
    const at = (x, y) => [cells.left + (x * cells.width) / 80, cells.top + ((y + 0.5) * cells.height) / 25];
    // From the start of row 5, blank, to the end of row 11.
    await page.mouse.move(...at(0.2, 4));
    await page.mouse.down();
    await page.mouse.move(...at(79.8, 10), { steps: 5 });
    await page.mouse.up();
    await page.keyboard.press("Control+C");
    await settle(page);
    const copied = await page.evaluate(() => navigator.clipboard.readText());
    assert.deepEqual(copied.split("\n"), golden(10).slice(4, 11));
    assert.deepEqual(golden(10).slice(4, 11).map((row) => row === ""), [true, false, true, true, false, true, false]);
  }));

// The bytes that differ from a compared run, which the program draws
// bright white on red (attribute 0x4F), are marked text: a mark element for
// each run of them, whatever blanks of their own colour they hold, the
// rest as ever.
test("a run of cells in bright white on red is a mark in its row, drawn in those colours", () =>
  withPage({ address: "#screen-10" }, async (page, context) => {
    await shown(page, 10);
    // " A = 12 34 56": 12 marked, 34 and the blank after it marked, in a
    // row otherwise bright yellow on black.
    const runs = [
      [" A = ", 0x0e],
      ["12", 0x4f],
      [" ", 0x0e],
      ["34 ", 0x4f],
      ["56", 0x0e],
    ];
    const markup = await page.evaluate((given) => {
      const cells = new Uint8Array(2 * 80 * 25).fill(0);
      for (let n = 0; n < 80 * 25; ++n) cells[2 * n] = 0x20;
      let x = 0;
      for (const [text, attribute] of given) {
        for (const c of text) {
          cells[2 * x] = c.charCodeAt(0);
          cells[2 * x + 1] = attribute;
          ++x;
        }
      }
      const shown = { cells, columns: 80, rows: 25, cursorX: 0, cursorY: 1 };
      tutorialScreen.draw(document.getElementById("terminal"), shown);
      return tutorialScreen.rowMarkup(cells, 80, 0);
    }, runs);
    assert.equal(
      markup,
      '<span class="f14"> A = </span><mark class="f15 b4">12</mark><span class="f14"> </span>' +
        '<mark class="f15 b4">34 </mark><span class="f14">56</span>',
    );
    const { cells } = await readScreen(page);
    const colours = cells[0].slice(0, 13).map(({ fg, bg }) => `${fg}/${bg}`);
    assert.deepEqual(colours, [
      ...Array(5).fill("14/0"),
      "15/4",
      "15/4",
      "14/0",
      "15/4",
      "15/4",
      "15/4",
      "14/0",
      "14/0",
    ]);
    const { roles } = await accessibleText(page, context, "region", "Tutorial screen");
    assert.ok(roles.has("mark"), `the marks are told apart: ${[...roles]}`);
  }));
