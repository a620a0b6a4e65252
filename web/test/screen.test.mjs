// The terminal's rows (screen.js): the first screen that the build writes
// into the page, there before any script of the page has run, for the
// addresses that open it and no other; the program's own drawing of it
// changes not a thing; the rows as a selection copies them; and the bytes
// that differ from a compared run marked in them.
import { test } from "node:test";
import assert from "node:assert/strict";
import { accessibleText, box, server, settle, withPage } from "./browser.mjs";
import { heldPage } from "./held.mjs";
import { asShown, gridAt } from "./examples.mjs";
import { firsts, plan } from "./plan.mjs";
import { assertScreen, golden, readScreen, shown, wrongColours } from "./screens.mjs";
import { untilRun } from "./waits.mjs";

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

// FIPS-197 Appendix C.1 against its plaintext with the first bit flipped
// (byte 0: 00 -> 80): round 1's MIX-COLUMN screen, the state after
// ShiftRows (as C.1 prints it, round[ 1].s_row) and after MixColumns
// (round[ 1].m_col). The runs differ in byte 0 before the step and in the
// four bytes of column 0 after it, which the screen's grids mark.
const c1 = {
  key: "000102030405060708090a0b0c0d0e0f",
  plaintext: "00112233445566778899aabbccddeeff",
  compare: "80112233445566778899aabbccddeeff",
  shiftRows: "6353e08c0960e104cd70b751bacad0e7",
  mixColumns: "5f72641557f5bc92f7be3b291db9f91a",
};
const mixColumnScreen = firsts(plan.sizes[0]).round(1) + 3;

// The marks of the terminal's rows, as "column,row text" (one-based).
const marksOf = (page) =>
  page.evaluate(() =>
    Array.from(document.querySelectorAll("#terminal .row")).flatMap((row, y) => {
      let x = 1;
      const marks = [];
      for (const child of row.childNodes) {
        if (child.nodeName === "MARK") marks.push(`${x},${y + 1} ${child.textContent}`);
        x += child.textContent.length;
      }
      return marks;
    }),
  );

// The texts that assistive technology is given as marked in the terminal.
async function markedTexts(page, context) {
  const session = await context.newCDPSession(page);
  const { nodes } = await session.send("Accessibility.getFullAXTree");
  const byId = new Map(nodes.map((node) => [node.nodeId, node]));
  const textOf = (node) =>
    node.role?.value === "StaticText" ? node.name.value : (node.childIds ?? []).map((id) => textOf(byId.get(id))).join("");
  return nodes.filter((node) => !node.ignored && node.role?.value === "mark").map(textOf);
}

test("a compared run's marked bytes are marks in the rows and its count is text: C.1 one bit away, round 1's MixColumns", () =>
  withPage(
    { address: `#screen-${mixColumnScreen}&key=${c1.key}&plaintext=${c1.plaintext}&compare=${c1.compare}` },
    async (page, context) => {
      await untilRun(page, {
        arguments: ["--key", c1.key, "--plaintext", c1.plaintext, "--compare", c1.compare],
        screen: mixColumnScreen,
      });
      const { rows, cells } = await readScreen(page);
      assert.deepEqual(rows, golden(mixColumnScreen, "compare-c1-encrypt-05"), "as the terminal shows it");
      assert.equal(gridAt(rows, 10, 5, true), asShown(c1.shiftRows), "after ShiftRows");
      assert.equal(gridAt(rows, 48, 5, true), asShown(c1.mixColumns), "after MixColumns");
      // Byte 0 before, column 0 after.
      assert.deepEqual(await marksOf(page), ["12,5 63", "50,5 5F", "50,7 72", "50,9 64", "50,11 15"]);
      const red = cells.flatMap((row, y) =>
        row.flatMap(({ text, fg, bg }, x) => (bg === 4 ? [`${x + 1},${y + 1} ${text} ${fg}`] : [])),
      );
      assert.deepEqual(red, ["12,5 6 15", "13,5 3 15", "50,5 5 15", "51,5 F 15", "50,7 7 15", "51,7 2 15",
        "50,9 6 15", "51,9 4 15", "50,11 1 15", "51,11 5 15"], "bright white on red");
      assert.deepEqual(await markedTexts(page, context), ["63", "5F", "72", "64", "15"]);
      const count = "Compared: 4 of 16 bytes, 19 of 128 bits differ.";
      assert.equal(rows[23].slice(0, 58).trimEnd(), ` ${count}`);
      const { texts } = await accessibleText(page, context, "region", "Tutorial screen");
      assert.ok(texts.some((text) => text.startsWith(` ${count}  `)), `the count read as text: ${JSON.stringify(texts.slice(-3))}`);
    },
  ));
