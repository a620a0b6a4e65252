// The tutorial's screens as the pseudo-terminal tests have them, and the
// same screen read from the page's emulator, cell by cell with its colours.
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { join } from "node:path";
import { repository } from "./site.mjs";

const goldenDir = join(repository, "tests/screens/golden");

const numbered = (prefix, count) =>
  Array.from({ length: count }, (_, n) => `${prefix}-${String(n + 1).padStart(2, "0")}`);
export const introScreens = Array.from({ length: 5 }, (_, n) => `intro-${n + 1}`);
export const keyScheduleScreens = numbered("keysched", 23);
export const encryptionScreens = numbered("encrypt", 49);
// The golden file of screen n (1 ...) is screens[n - 1].
export const screens = [...introScreens, ...keyScheduleScreens, ...encryptionScreens, "results"];

// Colours as the emulator reports them: a palette index, or one of these.
const kDefault = -1;
const kRgb = -2;
const kBlack = 0;
const kBrightGreen = 10;
const kBrightYellow = 11;
const kBrightWhite = 15;

// The colour of the printed text on screen n (1 ...): bright yellow and then
// bright white in the introduction, bright green in the key schedule,
// bright yellow in the encryption, bright white for the results.
function phaseColour(screen) {
  if (screen <= 2) return kBrightYellow;
  if (screen <= introScreens.length || screen === screens.length) return kBrightWhite;
  if (screen <= introScreens.length + keyScheduleScreens.length) return kBrightGreen;
  return kBrightYellow;
}

// The golden file of screen n, or the one named.
export function golden(screen, name = screens[screen - 1]) {
  const rows = readFileSync(join(goldenDir, `${name}.txt`), "utf8").split("\n");
  if (rows.at(-1) === "") rows.pop();
  return rows;
}

// Every cell of the emulator's window: rows of text with trailing blanks
// trimmed as the golden files have them, and per cell its character and
// colours; the cursor, zero-based; and the rows the page gives assistive
// technology.
export function readScreen(page) {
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
      screen.text = Array.from(document.querySelectorAll("#screen-text > div"), (row) => row.textContent);
      return screen;
    },
    [kDefault, kRgb],
  );
}

// The cells whose colour is not the one the phase gives, as "column,row"
// (one-based) with what was found; at most a few.
export function wrongColours(screen, number) {
  const wrong = [];
  screen.cells.forEach((row, y) =>
    row.forEach((cell, x) => {
      // Screen 1 is drawn over the emulator's empty window, its title in the
      // terminal's own colours; from then on clrscr paints the window black.
      const title = number === 1 && y === 1;
      const printed = cell.text !== " ";
      const fg = title ? kDefault : phaseColour(number);
      const bg = title ? kDefault : kBlack;
      if ((printed && cell.fg !== fg) || ((printed || number > 1) && cell.bg !== bg)) {
        wrong.push(`${x + 1},${y + 1} "${cell.text}" fg ${cell.fg} bg ${cell.bg}, not ${fg} on ${bg}`);
      }
    }),
  );
  return wrong.slice(0, 5);
}

// Resolves once the emulator shows screen n (or the end of the run, after
// the last screen) with every byte of it parsed.
export function shown(page, number, end = false) {
  return page.waitForFunction(
    ([n, e]) => window.tutorialState?.screen === n && window.tutorialState.end === e,
    [number, end],
    { timeout: 10000 },
  );
}

// The emulator shows screen n exactly as the pseudo-terminal does (the
// published example's, or the golden file named): every character, its
// colours, the cursor after the prompt; and the page's text of it is the
// same.
export async function assertScreen(page, number, name = screens[number - 1]) {
  await shown(page, number);
  const screen = await readScreen(page);
  const rows = golden(number, name);
  assert.deepEqual(screen.rows, rows, `screen ${number}`);
  assert.deepEqual(wrongColours(screen, number), [], `colours of screen ${number}`);
  // After "Press Enter...." at (60, 24), or "Press Enter to End" at (50, 24).
  assert.deepEqual(screen.cursor, number === screens.length ? [67, 23] : [74, 23], `cursor on screen ${number}`);
  assert.deepEqual(screen.text, rows, `text of screen ${number}`);
}

export const state = (page) => page.evaluate(() => ({ ...window.tutorialState }));
