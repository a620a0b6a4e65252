// The tutorial's screens as the pseudo-terminal tests have them, and the
// same screen read from the page's rows as a person sees them, cell by cell
// with their colours.
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { join } from "node:path";
import { cipherScreens, plan } from "./plan.mjs";
import { repository } from "./site.mjs";
import { untilRun } from "./waits.mjs";

const goldenDir = join(repository, "tests/screens/golden");

const numbered = (prefix, count) =>
  Array.from({ length: count }, (_, n) => `${prefix}-${String(n + 1).padStart(2, "0")}`);
// The published example's run, as many screens in each part as the
// program's plan has.
const [published] = plan.sizes;
export const introScreens = Array.from({ length: plan.introduction }, (_, n) => `intro-${n + 1}`);
export const keyScheduleScreens = numbered("keysched", published.keySchedule);
export const encryptionScreens = numbered("encrypt", cipherScreens(published.rounds));
// The golden file of screen n (1 ...) is screens[n - 1].
export const screens = [...introScreens, ...keyScheduleScreens, ...encryptionScreens, "results"];

// Colours as the PC text palette numbers them (the page's CSS draws it).
const kBlack = 0;
const kLightGrey = 7;
const kBrightGreen = 10;
const kBrightYellow = 14;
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

// Every cell of the terminal as the page draws it: the rows' text, trailing
// blanks trimmed as the golden files have them; per cell its character and
// colours, each the palette colour its span is drawn in (the window's black
// where a span has no background of its own; -1 for a colour not of the
// palette); and the cursor, zero-based, where the cursor block stands. The
// one place where the tests read the screen.
export function readScreen(page) {
  return page.evaluate(() => {
    const palette = [
      "#000000", "#0000aa", "#00aa00", "#00aaaa", "#aa0000", "#aa00aa", "#aa5500", "#aaaaaa",
      "#555555", "#5555ff", "#55ff55", "#55ffff", "#ff5555", "#ff55ff", "#ffff55", "#ffffff",
    ].map((hex) => `rgb(${[1, 3, 5].map((at) => parseInt(hex.slice(at, at + 2), 16)).join(", ")})`);
    const colour = (css) => (css === "rgba(0, 0, 0, 0)" ? 0 : palette.indexOf(css));
    const box = document.getElementById("terminal");
    const screen = { rows: [], cells: [] };
    for (const row of box.querySelectorAll(".row")) {
      const cells = [];
      for (const span of row.children) {
        const style = getComputedStyle(span);
        for (const text of span.textContent) cells.push({ text, fg: colour(style.color), bg: colour(style.backgroundColor) });
      }
      while (cells.length < 80) cells.push({ text: " ", fg: 7, bg: 0 });
      screen.cells.push(cells);
      screen.rows.push(row.textContent.replace(/ +$/, ""));
    }
    const cursor = getComputedStyle(box.querySelector(".cursor"));
    screen.cursor = ["--x", "--y"].map((name) => Number(cursor.getPropertyValue(name)));
    return screen;
  });
}

// The cells whose colour is not the one the phase gives, as "column,row"
// (one-based) with what was found; at most a few.
export function wrongColours(screen, number) {
  const wrong = [];
  screen.cells.forEach((row, y) =>
    row.forEach((cell, x) => {
      // Screen 1 is drawn over the window as it starts, its title in the
      // terminal's own colours, light grey on black; from then on clrscr
      // paints the window black.
      const title = number === 1 && y === 1;
      const printed = cell.text !== " ";
      const fg = title ? kLightGrey : phaseColour(number);
      const bg = kBlack;
      if ((printed && cell.fg !== fg) || ((printed || number > 1) && cell.bg !== bg)) {
        wrong.push(`${x + 1},${y + 1} "${cell.text}" fg ${cell.fg} bg ${cell.bg}, not ${fg} on ${bg}`);
      }
    }),
  );
  return wrong.slice(0, 5);
}

// Resolves once the terminal shows screen n (or the end of the run, after
// the last screen).
export const shown = (page, number, end = false) => untilRun(page, { screen: number, end });

// The terminal shows screen n exactly as the pseudo-terminal does (the
// published example's, or the golden file named): every character, its
// colours, the cursor after the prompt.
export async function assertScreen(page, number, name = screens[number - 1]) {
  await shown(page, number);
  const screen = await readScreen(page);
  const rows = golden(number, name);
  assert.deepEqual(screen.rows, rows, `screen ${number}`);
  assert.deepEqual(wrongColours(screen, number), [], `colours of screen ${number}`);
  // After "Press Enter...." at (60, 24), or "Press Enter to End" at (50, 24).
  assert.deepEqual(screen.cursor, number === screens.length ? [67, 23] : [74, 23], `cursor on screen ${number}`);
}

export const state = (page) => page.evaluate(() => ({ ...window.tutorialState }));
