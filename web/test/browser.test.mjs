// The web edition in a real browser: Debian's Chromium loads the built site
// from a server on 127.0.0.1 and a reader presses Enter through all 78
// screens. Every screen is read from the terminal emulator's buffer and
// compared, row by row, with the golden screens of the pseudo-terminal tests;
// so are the colours of its text and background and the cursor at the
// prompt. Four screens are saved as pictures for the README.
import { after, before, test } from "node:test";
import assert from "node:assert/strict";
import { readFileSync, mkdirSync } from "node:fs";
import { join } from "node:path";
import { pathToFileURL } from "node:url";
import { launch, repository, serve, siteDir } from "./site.mjs";

const goldenDir = join(repository, "tests/screens/golden");
const picturesDir = process.env.AES_TUTORIAL_SCREENSHOTS ?? join(repository, "docs/screens");
const pictures = new Set(["intro-2", "keysched-04", "encrypt-03", "results"]);

const numbered = (prefix, count) =>
  Array.from({ length: count }, (_, n) => `${prefix}-${String(n + 1).padStart(2, "0")}`);
const introScreens = Array.from({ length: 5 }, (_, n) => `intro-${n + 1}`);
const keyScheduleScreens = numbered("keysched", 23);
const encryptionScreens = numbered("encrypt", 49);
const screens = [...introScreens, ...keyScheduleScreens, ...encryptionScreens, "results"];

// Colours as the emulator reports them: a palette index, or one of these.
const kDefault = -1;
const kRgb = -2;
const kBlack = 0;
const kBrightGreen = 10;
const kBrightYellow = 11;
const kBrightWhite = 15;

// The colour of the printed text at a pause (1 ...): bright yellow and then
// bright white in the introduction, bright green in the key schedule,
// bright yellow in the encryption, bright white for the results.
function phaseColour(pause) {
  if (pause <= 2) return kBrightYellow;
  if (pause <= introScreens.length || pause === screens.length) return kBrightWhite;
  if (pause <= introScreens.length + keyScheduleScreens.length) return kBrightGreen;
  return kBrightYellow;
}

function golden(name) {
  const rows = readFileSync(join(goldenDir, `${name}.txt`), "utf8").split("\n");
  if (rows.at(-1) === "") rows.pop();
  return rows;
}

// Every cell of the emulator's window: rows of text with trailing blanks
// trimmed as the golden files have them, and per cell its character and
// colours; and the cursor, zero-based.
function readScreen(page) {
  return page.evaluate(
    ([defaultColour, rgbColour]) => {
      const terminal = window.tutorialTerminal;
      const buffer = terminal.buffer.active;
      const colour = (isDefault, isPalette, value) =>
        isDefault ? defaultColour : isPalette ? value : rgbColour;
      const screen = { rows: [], cells: [], cursor: [buffer.cursorX, buffer.cursorY] };
      for (let y = 0; y < terminal.rows; ++y) {
        const line = buffer.getLine(buffer.viewportY + y);
        screen.rows.push(line.translateToString(true).replace(/ +$/, ""));
        const row = [];
        for (let x = 0; x < terminal.cols; ++x) {
          const cell = line.getCell(x);
          row.push({
            text: cell.getChars() || " ",
            fg: colour(cell.isFgDefault(), cell.isFgPalette(), cell.getFgColor()),
            bg: colour(cell.isBgDefault(), cell.isBgPalette(), cell.getBgColor()),
          });
        }
        screen.cells.push(row);
      }
      return screen;
    },
    [kDefault, kRgb],
  );
}

// The cells whose colour is not the one the phase gives, as "column,row"
// (one-based) with what was found; at most a few.
function wrongColours(screen, pause) {
  const wrong = [];
  screen.cells.forEach((row, y) =>
    row.forEach((cell, x) => {
      // Screen 1 is drawn over the emulator's empty window, its title in the
      // terminal's own colours; from then on clrscr paints the window black.
      const title = pause === 1 && y === 1;
      const printed = cell.text !== " ";
      const fg = title ? kDefault : phaseColour(pause);
      const bg = title ? kDefault : kBlack;
      if ((printed && cell.fg !== fg) || ((printed || pause > 1) && cell.bg !== bg)) {
        wrong.push(`${x + 1},${y + 1} "${cell.text}" fg ${cell.fg} bg ${cell.bg}, not ${fg} on ${bg}`);
      }
    }),
  );
  return wrong.slice(0, 5);
}

let server;
let browser;
let page;
const problems = []; // what the browser's console and network reported

before(async () => {
  server = await serve(siteDir);
  browser = await launch();
  page = await browser.newPage();
  page.on("console", (message) => {
    if (message.type() === "error") problems.push(`console: ${message.text()}`);
  });
  page.on("pageerror", (error) => problems.push(`page error: ${error.message}`));
  page.on("requestfailed", (request) => problems.push(`request failed: ${request.url()}`));
  page.on("response", (response) => {
    if (response.status() >= 400) problems.push(`HTTP ${response.status()}: ${response.url()}`);
  });
  await page.goto(server.url);
});

after(async () => {
  await browser?.close();
  await server?.close();
});

// Resolves once the run has reached the pause and the emulator has drawn
// everything written before it.
function pause(number) {
  return page.waitForFunction((n) => window.tutorialState.pauses >= n, number, { timeout: 10000 });
}

const terminalHasFocus = () =>
  page.evaluate(() => document.activeElement === window.tutorialTerminal.textarea);

test("the page: an 80 x 25 terminal with the keyboard's focus, its title and its one line of help", async () => {
  await pause(1);
  assert.deepEqual(
    await page.evaluate(() => [window.tutorialTerminal.cols, window.tutorialTerminal.rows]),
    [80, 25],
  );
  assert.equal(await terminalHasFocus(), true, "focus on load");
  assert.equal(await page.locator("h1").textContent(), "AES (Rijndael), step by step");
  assert.equal(await page.locator("#hint").textContent(), "Press Enter to go on.");
  assert.equal(await page.locator("#ended").isVisible(), false);
  // The emulator's own background, and palette colour 0 (SGR 40) as drawn.
  assert.deepEqual(
    await page.evaluate(() =>
      [".xterm-viewport", ".xterm-bg-0"].map((selector) => {
        const element = window.tutorialTerminal.element.querySelector(selector);
        return element && getComputedStyle(element).backgroundColor;
      }),
    ),
    ["rgb(0, 0, 0)", "rgb(0, 0, 0)"],
  );
  // A click anywhere on the page gives the terminal the keyboard back.
  await page.evaluate(() => document.activeElement.blur());
  assert.equal(await terminalHasFocus(), false);
  await page.locator("h1").click();
  assert.equal(await terminalHasFocus(), true, "focus after a click");
});

test("every screen, as the pseudo-terminal shows it, with its colours and the cursor at the prompt", async (t) => {
  mkdirSync(picturesDir, { recursive: true });
  let stalled = false; // a pause never came: the screens after it cannot
  for (const [index, name] of screens.entries()) {
    const number = index + 1;
    await t.test(name, { skip: stalled && "the run stalled before this screen" }, async () => {
      await pause(number).catch((error) => {
        stalled = true;
        throw error;
      });
      const screen = await readScreen(page);
      assert.deepEqual(screen.rows, golden(name));
      assert.deepEqual(wrongColours(screen, number), []);
      // After "Press Enter...." at (60, 24), or "Press Enter to End" at (50, 24).
      assert.deepEqual(screen.cursor, name === "results" ? [67, 23] : [74, 23]);
      // Each screen reached the emulator in one piece.
      assert.equal(await page.evaluate(() => window.tutorialState.writes), number, "writes");
      if (pictures.has(name)) {
        await page.locator("#terminal").screenshot({ path: join(picturesDir, `${name}.png`) });
      }
    });
    if (!stalled) await page.keyboard.press("Enter");
  }
});

test("after the last screen the page says so and offers to start again", async () => {
  await page.waitForFunction(() => window.tutorialState.ended, null, { timeout: 10000 });
  assert.equal(await page.evaluate(() => window.tutorialState.status), 0);
  // One write per screen, and the last one of the console's exit: the
  // terminal's own colours back, and the cursor on a line of its own.
  assert.equal(await page.evaluate(() => window.tutorialState.writes), screens.length + 1);
  const end = await readScreen(page);
  assert.deepEqual(end.cursor, [0, 24]);
  assert.deepEqual(end.rows, golden("results"));
  assert.equal(await page.locator("#hint").isVisible(), false);
  const ended = page.locator("#ended");
  assert.equal(await ended.isVisible(), true);
  assert.match(await ended.textContent(), /The tutorial has ended\./);
  await page.getByRole("button", { name: "Start again" }).click();
  await pause(1);
  assert.deepEqual((await readScreen(page)).rows, golden("intro-1"));
  assert.equal(await page.evaluate(() => window.tutorialState.ended), false);
  assert.equal(await ended.isVisible(), false);
  assert.equal(await terminalHasFocus(), true, "focus after starting again");
  await page.keyboard.press("Enter");
  await pause(2);
  assert.deepEqual((await readScreen(page)).rows, golden("intro-2"));
});

test("any key goes on, one screen per character, a function key counting as one", async () => {
  // Where the last test left the new run: at its second screen.
  await page.keyboard.type("ab");
  await page.keyboard.press("Enter");
  await pause(5);
  assert.deepEqual((await readScreen(page)).rows, golden("intro-5"));
  await page.keyboard.press("ArrowDown"); // ESC [ B
  await pause(6);
  await new Promise((done) => setTimeout(done, 200));
  assert.equal(await page.evaluate(() => window.tutorialState.pauses), 6);
  assert.deepEqual((await readScreen(page)).rows, golden("keysched-01"));
});

test("the browser's console and the server saw no error", () => {
  assert.deepEqual(problems, []);
});

test("the site also runs opened from its folder, without a server", async () => {
  const local = await browser.newPage();
  const errors = [];
  local.on("console", (message) => message.type() === "error" && errors.push(message.text()));
  local.on("pageerror", (error) => errors.push(error.message));
  await local.goto(pathToFileURL(join(siteDir, "index.html")).href);
  await local.waitForFunction(() => window.tutorialState?.pauses >= 1, null, { timeout: 10000 });
  const rows = await local.evaluate(() => {
    const buffer = window.tutorialTerminal.buffer.active;
    return Array.from({ length: 25 }, (_, y) =>
      buffer.getLine(y).translateToString(true).replace(/ +$/, ""),
    );
  });
  assert.deepEqual(rows, golden("intro-1"));
  assert.deepEqual(errors, []);
  await local.close();
});
