// Every screen as the page's terminal shows it, read from its rows and
// compared, cell by cell and colour by colour, with the golden screens of
// the pseudo-terminal tests; and the underscores as drawn.
import { describe, test } from "node:test";
import assert from "node:assert/strict";
import { box, draws, focused, viewports, withPage } from "./browser.mjs";
import { assertScreen, golden, readScreen, screens, shown, state } from "./screens.mjs";

const kScreens = screens.length;

// ---- Going on, and the end ----

test("every screen going on with Enter, then the end, and Enter starts again", () =>
  withPage({}, async (page) => {
    // 25 rows of 80 cells.
    assert.deepEqual(
      await page.evaluate(() => {
        const rows = document.querySelector("#terminal .rows");
        const cell = document.createElement("span");
        cell.textContent = "W".repeat(80);
        rows.children[0].append(cell);
        const sizes = [rows.querySelectorAll(".row").length, cell.offsetWidth === rows.offsetWidth];
        cell.remove();
        return sizes;
      }),
      [25, true],
    );
    assert.equal(await focused(page), "terminal", "the terminal has the keyboard on load");
    for (let number = 1; number <= kScreens; ++number) {
      await assertScreen(page, number);
      if (number === 1) {
        // The window's black, behind the rows.
        assert.equal(
          await page.evaluate(() => getComputedStyle(document.getElementById("terminal")).backgroundColor),
          "rgb(0, 0, 0)",
        );
      }
      // Each screen reached the page in one write, and was drawn once.
      const { writes, pauses } = await state(page);
      assert.deepEqual([writes, pauses, await draws(page)], [number, number, number]);
      await page.keyboard.press("Enter");
    }
    await shown(page, kScreens, true);
    const end = await state(page);
    assert.deepEqual([end.ended, end.status, end.writes], [true, 0, kScreens + 1]);
    // The console's last write: the terminal's own colours back, the cursor
    // on a line of its own, the results still there.
    const screen = await readScreen(page);
    assert.deepEqual(screen.rows, golden(kScreens));
    assert.deepEqual(screen.cursor, [0, 24]);
    assert.equal(await page.locator("#ended").isVisible(), true);
    assert.match(await page.locator("#ended").textContent(), /The tutorial has ended\./);
    assert.equal(await page.getByRole("status").textContent(), "The tutorial has ended.");
    assert.equal(await focused(page), "again", "Start again has the focus");
    await page.keyboard.press("Enter");
    await assertScreen(page, 1);
    assert.deepEqual(
      [await page.locator("#ended").isVisible(), (await state(page)).pauses, page.url().endsWith("#screen-1")],
      [false, 1, true],
    );
    assert.equal(await focused(page), "terminal");
    await page.keyboard.press("Enter");
    await assertScreen(page, 2);
  }));

test("every screen going back, from the end to the first, without running the program again", () =>
  withPage({ address: `#screen-${kScreens}` }, async (page) => {
    await assertScreen(page, kScreens);
    await page.keyboard.press("Enter");
    await shown(page, kScreens, true);
    for (let number = kScreens - 1; number >= 1; --number) {
      await page.keyboard.press("ArrowLeft");
      await assertScreen(page, number);
    }
    const { pauses, writes } = await state(page);
    assert.deepEqual([pauses, writes, await draws(page)], [kScreens, kScreens + 1, 2 + kScreens - 1]);
  }));

test("from the end, Previous shows the screen before the results and Next the results", () =>
  withPage({ address: `#screen-${kScreens}` }, async (page) => {
    await shown(page, kScreens);
    await page.getByRole("button", { name: "Next" }).click();
    await shown(page, kScreens, true);
    await page.getByRole("button", { name: "Previous" }).click();
    await assertScreen(page, kScreens - 1);
    await page.getByRole("button", { name: "Next" }).click();
    await assertScreen(page, kScreens);
    assert.equal(await page.locator("#ended").isVisible(), false);
  }));

// ---- What a learner sees ----

// The pixels of a part of the window, as the screen shows them: a
// screenshot in device pixels, decoded by the browser's own decoder.
async function pixels(page, clip) {
  const png = await page.screenshot({ clip });
  return page.evaluate(async (base64) => {
    const bytes = Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
    const image = await createImageBitmap(new Blob([bytes], { type: "image/png" }));
    const canvas = new OffscreenCanvas(image.width, image.height);
    const context = canvas.getContext("2d");
    context.drawImage(image, 0, 0);
    const { width, height, data } = context.getImageData(0, 0, image.width, image.height);
    return { width, height, data: Array.from(data) };
  }, png.toString("base64"));
}

// For every column of pixels, its brightest pixel as [r, g, b]: where a
// horizontal line is drawn, how strongly.
function columnPeaks({ width, height, data }) {
  return Array.from({ length: width }, (_, x) => {
    let peak = [0, 0, 0];
    for (let y = 0; y < height; ++y) {
      const at = 4 * (y * width + x);
      if (Math.min(data[at], data[at + 1]) > Math.min(peak[0], peak[1])) peak = [data[at], data[at + 1], data[at + 2]];
    }
    return peak;
  });
}

// How strongly the browser draws an underscore of the terminal's font and
// size at its best: on a canvas, on a whole device pixel, with room around
// it. The median of its columns, each red and green from 0 to 255.
const bestUnderscore = (page) =>
  page.evaluate(() => {
    const { fontSize, fontFamily } = getComputedStyle(document.getElementById("terminal"));
    const size = parseFloat(fontSize) * window.devicePixelRatio;
    const canvas = new OffscreenCanvas(Math.ceil(size * 12), Math.ceil(size * 3));
    const context = canvas.getContext("2d");
    context.fillStyle = "#000000";
    context.fillRect(0, 0, canvas.width, canvas.height);
    context.fillStyle = "#ffff55";
    context.font = `${size}px ${fontFamily}`;
    context.fillText("__________", 0, Math.round(size * 1.5));
    const { data } = context.getImageData(0, 0, canvas.width, canvas.height);
    const peaks = Array.from({ length: Math.floor(size * 5) }, (_, column) => {
      let peak = 0;
      for (let y = 0; y < canvas.height; ++y) {
        const at = 4 * (y * canvas.width + Math.floor(size) + column);
        peak = Math.max(peak, Math.min(data[at], data[at + 1]));
      }
      return peak;
    });
    return peaks.sort((a, b) => a - b)[peaks.length >> 1];
  });

// The runs of three or more underscores on screen n, as [row, first
// column, last column], zero-based.
function underscoreRuns(number) {
  return golden(number).flatMap((row, y) =>
    Array.from(row.matchAll(/_{3,}/g), (match) => [y, match.index, match.index + match[0].length - 1]),
  );
}

// The sizes of the table above, and windows at which the underscores were
// once cut off or smeared.
const glyphViewports = [
  ...viewports,
  { name: "laptop, a window", width: 1289, height: 725 },
  { name: "laptop at 200 % zoom, a window", width: 706, height: 397 },
  { name: "small laptop at 200 % zoom, a window", width: 653, height: 367 },
  { name: "laptop at 150 %", width: 1280, height: 720, scale: 1.5 },
  { name: "laptop at 150 %, a window", width: 576, height: 328, scale: 1.5 },
];

describe("every underscore drawn in its full colour, along its whole length", { concurrency: true }, () => {
  const number = 31; // "|___|" and "|____...____|" below the bytes
  const runs = underscoreRuns(number);

  test(`screen ${number} has its runs of underscores`, () => {
    assert.deepEqual(runs, [
      [11, 59, 61],
      [13, 3, 59],
    ]);
  });

  for (const viewport of glyphViewports) {
    const scale = viewport.scale ?? 1;
    test(`${viewport.name}, ${viewport.width} x ${viewport.height}${scale === 1 ? "" : ` at ${scale} x`}`, () =>
      withPage({ ...viewport, address: `#screen-${number}` }, async (page) => {
        await assertScreen(page, number);
        await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
        const cells = await box(page, ".rows");
        const [width, height] = [cells.width / 80, cells.height / 25];
        const best = await bestUnderscore(page);
        assert.ok(best >= 96, `the browser draws an underscore at all: ${best}`);
        for (const [row, first, last] of runs) {
          // The run's row, a pixel in from its ends.
          const clip = {
            x: cells.left + first * width + 1,
            y: cells.top + row * height,
            width: (last + 1 - first) * width - 2,
            height,
          };
          const peaks = columnPeaks(await pixels(page, clip));
          const where = `row ${row + 1}, columns ${first + 1} ... ${last + 1}`;
          // Bright yellow, #ffff55 as strong as the line is drawn: not
          // another colour.
          const hues = peaks.filter(([r, g, b]) => Math.abs(r - g) > 8 || Math.abs(b - r / 3) > 12);
          assert.deepEqual(hues.slice(0, 3), [], `${where}: the colour of the line`);
          // As strong as the browser draws it at best, not cut off by its
          // row nor smeared over two rows of pixels; where two underscores
          // meet, their edges may leave a slightly weaker column.
          const strengths = peaks.map(([r, g]) => Math.min(r, g));
          const median = [...strengths].sort((a, b) => a - b)[strengths.length >> 1];
          assert.ok(median >= 0.92 * best, `${where}: drawn at ${median}, at best ${best}`);
          const gaps = strengths.map((strength, x) => [x, strength]).filter(([, strength]) => strength < 0.6 * best);
          assert.deepEqual(gaps.slice(0, 3), [], `${where}: no gap along the line (at best ${best})`);
        }
      }));
  }
});
