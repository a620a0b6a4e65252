// The web edition in a real browser: Debian's Chromium loads the built site
// from a server on 127.0.0.1, and a learner goes through it with keys,
// buttons, touch, the contents and addresses, at the sizes people use.
// Every screen the page reaches is read from the terminal emulator's buffer
// and compared, cell by cell and colour by colour, with the golden screens
// of the pseudo-terminal tests. Each test has a fresh page of its own, and
// fails on any error in the browser's console or from the server.
import { after, before, describe, test } from "node:test";
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { createRequire } from "node:module";
import { join } from "node:path";
import { pathToFileURL } from "node:url";
import { launch, repository, serve, siteDir } from "./site.mjs";
import { assertScreen, golden, readScreen, screens, shown, state } from "./screens.mjs";
import { pictures, takePictures } from "../pictures.mjs";

const kScreens = screens.length;
const axeScript = createRequire(import.meta.url).resolve("axe-core/axe.min.js");

let server;
let browser;

before(async () => {
  server = await serve(siteDir);
  browser = await launch();
});

after(async () => {
  await browser?.close();
  await server?.close();
});

const desktop = { width: 1366, height: 768 };
const phone = { width: 390, height: 844, touch: true };

// A fresh page at the address (a fragment such as "#screen-10"), in a
// browser context of its own; the test fails if the browser's console or
// the server reports an error while it runs.
async function withPage({ address = "", width = 1366, height = 768, touch = false, scale = 1, ...more }, body) {
  const context = await browser.newContext({
    viewport: { width, height },
    deviceScaleFactor: scale,
    isMobile: touch,
    hasTouch: touch,
    ...more,
  });
  await context.addInitScript(countDraws);
  const problems = [];
  const page = await context.newPage();
  page.on("console", (message) => {
    if (message.type() === "error") problems.push(`console: ${message.text()}`);
  });
  page.on("pageerror", (error) => problems.push(`page error: ${error.message}`));
  page.on("requestfailed", (request) => problems.push(`request failed: ${request.url()}`));
  page.on("response", (response) => {
    if (response.status() >= 400) problems.push(`HTTP ${response.status()}: ${response.url()}`);
  });
  try {
    await page.goto(server.url + address);
    await body(page, context);
    assert.deepEqual(problems, [], "the browser's console and the server");
  } finally {
    await context.close();
  }
}

// Counts, from outside the page, the calls that hand the emulator bytes:
// window.draws.
function countDraws() {
  window.draws = 0;
  let terminalClass;
  Object.defineProperty(window, "Terminal", {
    configurable: true,
    get: () => terminalClass,
    set: (value) => {
      terminalClass = value;
      const write = value.prototype.write;
      value.prototype.write = function (...args) {
        window.draws += 1;
        return write.apply(this, args);
      };
    },
  });
}
const draws = (page) => page.evaluate(() => window.draws);

const focused = (page) =>
  page.evaluate(() => {
    const active = document.activeElement;
    return active.id || active.textContent.trim() || active.tagName;
  });
const box = (page, selector) =>
  page.evaluate((s) => {
    const r = document.querySelector(s).getBoundingClientRect();
    return { left: r.left, top: r.top, right: r.right, bottom: r.bottom, width: r.width, height: r.height };
  }, selector);
const settle = (page) => page.waitForTimeout(200);

// ---- Going on, and the end ----

test("every screen going on with Enter, then the end, and Enter starts again", () =>
  withPage({}, async (page) => {
    assert.deepEqual(
      await page.evaluate(() => [window.tutorialTerminal.cols, window.tutorialTerminal.rows]),
      [80, 25],
    );
    assert.equal(await focused(page), "terminal", "the terminal has the keyboard on load");
    for (let number = 1; number <= kScreens; ++number) {
      await assertScreen(page, number);
      if (number === 1) {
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
      }
      // Each screen reached the page in one write, and the emulator once.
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

// ---- Navigation ----

// The first screen of every part after the introduction.
const partFirsts = [6, 29, 30, 35, 40, 45, 50, 55, 60, 65, 70, 75, 78];

describe("Previous from the first screen of a part shows the screen before it", { concurrency: true }, () => {
  for (const first of partFirsts) {
    test(`screen ${first}`, () =>
      withPage({ address: `#screen-${first}` }, async (page) => {
        await assertScreen(page, first);
        await page.getByRole("button", { name: "Previous" }).click();
        await assertScreen(page, first - 1);
        assert.ok(page.url().endsWith(`#screen-${first - 1}`), page.url());
      }));
  }
});

const contents = [
  ["Introduction", 1, "Introduction"],
  ["Key schedule", 6, "Key schedule"],
  ["Initial key addition", 29, "Encryption, initial key addition"],
  ...Array.from({ length: 9 }, (_, n) => [`Round ${n + 1}`, 30 + 5 * n, `Encryption, round ${n + 1}`]),
  ["Final round", 75, "Encryption, final round"],
  ["Results", 78, "Results"],
];

describe("every link of the contents shows its screen, from the middle of the run", { concurrency: true }, () => {
  for (const [link, screen, part] of contents) {
    test(link, () =>
      withPage({ address: "#screen-42" }, async (page) => {
        await shown(page, 42);
        const before = await draws(page);
        await page.getByRole("navigation", { name: "Contents" }).getByRole("link", { name: link, exact: true }).click();
        await assertScreen(page, screen);
        // Only the screen asked for is drawn; the program is answered past
        // the screens in between.
        assert.equal(await draws(page), before + 1, "draws");
        assert.equal(await page.locator("#place").textContent(), `Screen ${screen} of 78 ${part}`);
        assert.equal(await page.getByRole("status").textContent(), `Screen ${screen} of 78, ${part}`);
        assert.ok(page.url().endsWith(`#screen-${screen}`), page.url());
        assert.equal(await focused(page), "terminal", "the keyboard goes on from there");
      }));
  }
});

test("a jump to the results and back to the introduction", () =>
  withPage({}, async (page) => {
    await shown(page, 1);
    const nav = page.getByRole("navigation", { name: "Contents" });
    await nav.getByRole("link", { name: "Results" }).click();
    await assertScreen(page, kScreens);
    assert.deepEqual([(await state(page)).pauses, await draws(page)], [kScreens, 2]);
    await nav.getByRole("link", { name: "Introduction" }).click();
    await assertScreen(page, 1);
    await page.keyboard.press("Enter");
    await assertScreen(page, 2);
  }));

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
      const cells = await box(page, ".xterm-screen");
      const row = 2; // "W[i] = W[i-4] xor W[i-1]" from column 26
      const y = cells.top + ((row + 0.5) * cells.height) / 25;
      const column = (x) => cells.left + ((x + 0.5) * cells.width) / 80;
      await page.mouse.move(column(25), y);
      await page.mouse.down();
      await page.mouse.move(column(49), y, { steps: 5 });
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
async function swipe(page, context, from, to) {
  const cells = await box(page, ".xterm-screen");
  const y = cells.top + cells.height / 2;
  const at = (fraction) => [{ x: cells.left + fraction * cells.width, y }];
  const session = await context.newCDPSession(page);
  await session.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: at(from) });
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

const viewports = [
  { name: "phone upright", width: 390, height: 844, touch: true, scale: 3 },
  { name: "phone on its side", width: 844, height: 390, touch: true, scale: 3, landscape: true },
  { name: "tablet upright", width: 768, height: 1024, touch: true, scale: 2 },
  { name: "small laptop", width: 1024, height: 600, landscape: true },
  { name: "laptop", width: 1366, height: 768, landscape: true },
  { name: "desktop", width: 1920, height: 1080, landscape: true },
  { name: "laptop at 200 % zoom", width: 683, height: 384, scale: 2, landscape: true },
];

// Everything a learner needs is on screen, the terminal as large as its
// place lets it be.
async function assertFits(page, { width, height, touch = false, landscape = false }) {
  const cells = await box(page, ".xterm-screen");
  const area = await box(page, ".area");
  const scrollWidth = await page.evaluate(() => document.documentElement.scrollWidth);
  assert.ok(scrollWidth <= width, `no horizontal scrolling: ${scrollWidth} > ${width}`);
  assert.ok(cells.left >= 0 && cells.right <= width, `every column inside: ${cells.left} ... ${cells.right}`);
  // Nor cut off by its place, which clips what does not fit.
  const inside = (a, b) => a.left >= b.left && a.top >= b.top && a.right <= b.right && a.bottom <= b.bottom;
  assert.ok(inside(cells, area), `inside its place: ${JSON.stringify([cells, area])}`);
  assert.ok(cells.width >= 0.9 * area.width || cells.height >= 0.85 * area.height, "it fills its place");
  if (landscape) {
    const next = await box(page, "#next");
    assert.ok(cells.top >= 0 && cells.bottom <= height, `every row inside: ${cells.top} ... ${cells.bottom}`);
    assert.ok(next.top >= 0 && next.bottom <= height, `Next on screen: ${next.top} ... ${next.bottom}`);
  }
  if (touch) {
    const small = await page.evaluate(() =>
      Array.from(document.querySelectorAll("button:not([hidden]), a"))
        .filter((control) => control.offsetParent !== null)
        .map((control) => [control.textContent.trim(), control.getBoundingClientRect()])
        .filter(([, r]) => r.width < 44 || r.height < 44)
        .map(([name, r]) => `${name} ${r.width} x ${r.height}`),
    );
    assert.deepEqual(small, [], "controls of at least 44 x 44 px");
  }
  return cells;
}

describe("it fits: every column, and on its side every row and the controls", { concurrency: true }, () => {
  for (const viewport of viewports) {
    test(`${viewport.name}, ${viewport.width} x ${viewport.height}, at the end`, () =>
      withPage({ ...viewport, address: `#screen-${kScreens}` }, async (page) => {
        await shown(page, kScreens);
        await page.keyboard.press("Enter");
        await shown(page, kScreens, true);
        await page.waitForTimeout(100); // a frame for the fit to follow the controls
        await assertFits(page, viewport);
        assert.equal(await page.getByRole("button", { name: "Start again" }).isVisible(), true);
      }));
    test(`${viewport.name}, ${viewport.width} x ${viewport.height}`, (t) =>
      withPage({ ...viewport, address: "#screen-31" }, async (page) => {
        await assertScreen(page, 31);
        const cells = await assertFits(page, viewport);
        const font = await page.evaluate(() => window.tutorialTerminal.options.fontSize);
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
      const upright = await box(page, ".xterm-screen");
      await page.setViewportSize({ width: 844, height: 390 });
      await page.waitForFunction(
        (width) => document.querySelector(".xterm-screen").getBoundingClientRect().width > width,
        upright.width,
      );
      const sideways = await assertFits(page, viewports[1]);
      assert.equal(await page.locator("#turn").isVisible(), false);
      await assertScreen(page, 31);
    }));
});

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
    const { fontSize, fontFamily } = window.tutorialTerminal.options;
    const size = fontSize * window.devicePixelRatio;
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
        const cells = await box(page, ".xterm-screen");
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

// ---- Addresses ----

describe("addresses", { concurrency: true }, () => {
  test("the address follows the screen, without a history entry each; a reload stays", () =>
    withPage({}, async (page) => {
      await shown(page, 1);
      const entries = await page.evaluate(() => history.length);
      for (let n = 0; n < 3; ++n) await page.keyboard.press("Enter");
      await shown(page, 4);
      assert.ok(page.url().endsWith("#screen-4"), page.url());
      assert.equal(await page.evaluate(() => history.length), entries);
      await page.reload();
      await assertScreen(page, 4);
    }));

  test("an address opened anew opens its screen", () =>
    withPage({ address: "#screen-31" }, async (page) => {
      await assertScreen(page, 31);
      assert.equal(await page.locator("#place").textContent(), "Screen 31 of 78 Encryption, round 1");
    }));

  test("an address typed into the open page goes to its screen", () =>
    withPage({ address: "#screen-31" }, async (page) => {
      await shown(page, 31);
      await page.evaluate(() => {
        location.hash = "#screen-50";
      });
      await assertScreen(page, 50);
    }));

  for (const address of ["#screen-0", "#screen-79", "#screen-", "#screen-031", "#intro", "#screen-1x"]) {
    test(`${address} names no screen: screen 1, quietly`, () =>
      withPage({ address }, async (page) => {
        await assertScreen(page, 1);
        assert.ok(page.url().endsWith("#screen-1"), page.url());
        assert.equal(await page.locator("#place").textContent(), "Screen 1 of 78 Introduction");
        assert.equal(await page.locator(".failure").isVisible(), false);
        assert.equal(await page.locator("#address-fault").isVisible(), false);
      }));
  }
});

// ---- One's own example ----

// FIPS-197, Appendix B: the cipher example, key 2b7e1516 28aed2a6 abf71588
// 09cf4f3c, input 3243f6a8 885a308d 313198a2 e0370734. For each round, as
// its table prints them: the state at the start of the round, after
// SubBytes, after ShiftRows, after MixColumns (none in round 10), and the
// round key.
const appendixB = {
  key: "2b7e1516 28aed2a6 abf71588 09cf4f3c",
  plaintext: "3243f6a8 885a308d 313198a2 e0370734",
  output: "3925841d 02dc09fb dc118597 196a0b32",
  rounds: [
    [
      "193de3be a0f4e22b 9ac68d2a e9f84808",
      "d42711ae e0bf98f1 b8b45de5 1e415230",
      "d4bf5d30 e0b452ae b84111f1 1e2798e5",
      "046681e5 e0cb199a 48f8d37a 2806264c",
      "a0fafe17 88542cb1 23a33939 2a6c7605",
    ],
    [
      "a49c7ff2 689f352b 6b5bea43 026a5049",
      "49ded289 45db96f1 7f39871a 7702533b",
      "49db873b 45395389 7f02d2f1 77de961a",
      "584dcaf1 1b4b5aac dbe7caa8 1b6bb0e5",
      "f2c295f2 7a96b943 5935807a 7359f67f",
    ],
    [
      "aa8f5f03 61dde3ef 82d24ad2 6832469a",
      "ac73cf7b efc111df 13b5d6b5 45235ab8",
      "acc1d6b8 efb55a7b 1323cfdf 457311b5",
      "75ec0993 200b6333 53c0cf7c bb25d0dc",
      "3d80477d 4716fe3e 1e237e44 6d7a883b",
    ],
    [
      "486c4eee 671d9d0d 4de3b138 d65f58e7",
      "52502f28 85a45ed7 e311c807 f6cf6a94",
      "52a4c894 85116a28 e3cf2fd7 f6505e07",
      "0fd6daa9 603138bf 6fc0106b 5eb31301",
      "ef44a541 a8525b7f b671253b db0bad00",
    ],
    [
      "e0927fe8 c86363c0 d9b13550 85b8be01",
      "e14fd29b e8fbfbba 35c89653 976cae7c",
      "e1fb967c e8c8ae9b 356cd2ba 974ffb53",
      "25d1a9ad bd11d168 b63a338e 4c4cc0b0",
      "d4d1c6f8 7c839d87 caf2b8bc 11f915bc",
    ],
    [
      "f1006f55 c1924cef 7cc88b32 5db5d50c",
      "a163a8fc 784f29df 10e83d23 4cd503fe",
      "a14f3dfe 78e803fc 10d5a8df 4c632923",
      "4b868d6d 2c4a8980 339df4e8 37d218d8",
      "6d88a37a 110b3efd dbf98641 ca0093fd",
    ],
    [
      "260e2e17 3d41b77d e86472a9 fdd28b25",
      "f7ab31f0 2783a9ff 9b4340d3 54b53d3f",
      "f783403f 27433df0 9bb531ff 54aba9d3",
      "1415b5bf 461615ec 274656d7 342ad843",
      "4e54f70e 5f5fc9f3 84a64fb2 4ea6dc4f",
    ],
    [
      "5a4142b1 1949dc1f a3e01965 7a8c040c",
      "be832cc8 d43b86c0 0ae1d44d da64f2fe",
      "be3bd4fe d4e1f2c8 0a642cc0 da83864d",
      "00512fd1 b1c889ff 54766dcd fa1b99ea",
      "ead27321 b58dbad2 312bf560 7f8d292f",
    ],
    [
      "ea835cf0 0445332d 655d98ad 8596b0c5",
      "87ec4a8c f26ec3d8 4d4c4695 9790e7a6",
      "876e46a6 f24ce78c 4d904ad8 97ecc395",
      "473794ed 40d4e4a5 a3703aa6 4c9f42bc",
      "ac7766f3 19fadc21 28d12941 575c006e",
    ],
    [
      "eb40f21e 592e3884 8ba113e7 1bc342d2",
      "e9098972 cb31075f 3d327d94 af2e2cb5",
      "e9317db5 cb322c72 3d2e895f af090794",
      null,
      "d014f9a8 c9ee2589 e13f0cc8 b6630ca6",
    ],
  ],
};
const compact = (hex) => hex.replaceAll(" ", "");
const appendixBAddress = `&key=${compact(appendixB.key)}&plaintext=${compact(appendixB.plaintext)}`;
const appendixBArguments = ["--key", appendixB.key, "--plaintext", appendixB.plaintext];
// Sixteen bytes as the screens print them: "D4 27 11 ...".
const asShown = (hex) => compact(hex).toUpperCase().match(/../g).join(" ");

// A grid of bytes on the screen, in byte order as asShown writes them: the
// usual matrix, entry [j][i] at column x0 + 4 i and row y0 + 2 j, or the
// column mixing's "| XX |" strips, at x0 + 5 i + 2 (one-based).
function gridAt(rows, x0, y0, bars = false) {
  const bytes = Array.from({ length: 16 }, (_, n) => {
    const x = bars ? x0 + 5 * Math.floor(n / 4) + 2 : x0 + 4 * Math.floor(n / 4);
    return rows[y0 + 2 * (n % 4) - 1].slice(x - 1, x + 1);
  });
  return bytes.join(" ");
}

// Where a round's values are on its screens: a standard round has five
// (substitution, its linear transformation, row shift, column mixing, key
// addition), the final round three; screen numbers are the page's.
function roundValues(round, values) {
  const [start, afterSubBytes, afterShiftRows, afterMixColumns, roundKey] = values;
  const first = 30 + 5 * (round - 1);
  if (round < 10) {
    return [
      [first, 10, 5, false, start],
      [first + 1, 48, 5, false, afterSubBytes],
      [first + 2, 45, 5, false, afterShiftRows],
      [first + 3, 48, 5, true, afterMixColumns],
      [first + 4, 35, 5, false, roundKey],
    ];
  }
  return [
    [75, 10, 5, false, start],
    [75, 45, 5, false, afterSubBytes],
    [76, 45, 5, false, afterShiftRows],
    [77, 35, 5, false, roundKey],
  ];
}
const appendixBValues = appendixB.rounds.flatMap((values, n) =>
  roundValues(n + 1, values).map(([screen, x, y, bars, hex]) => ({ round: n + 1, screen, x, y, bars, hex })),
);

// The rows of the command line's shared table of bad values whose fault a
// box of the form can hold: [name, box, message, value].
const boxFaults = readFileSync(join(repository, "tests/usage_errors.tsv"), "utf8")
  .split("\n")
  .filter((line) => line !== "" && !line.startsWith("#"))
  .map((line) => line.split("\t"))
  .filter(([, box]) => box === "key" || box === "plaintext")
  .map(([name, box, message, option, value, ...more]) => {
    assert.deepEqual([option, more], [`--${box}`, []], `${name}: one option of the box, with its value`);
    return [name, box, message, value];
  });

const form = (page) => page.getByRole("region", { name: "Your own example" });
const ownArguments = (page) => page.evaluate(() => window.tutorialState?.arguments);
// Resolves once the run on these arguments shows screen n.
const shownWith = (page, args, number) =>
  page.waitForFunction(
    ([a, n]) => JSON.stringify(window.tutorialState?.arguments) === JSON.stringify(a) && window.tutorialState.screen === n,
    [args, number],
    { timeout: 10000 },
  );

describe("one's own example", { concurrency: true }, () => {
  test("FIPS-197 Appendix B from the form: screen 5, every round's values, the results", () =>
    withPage({ address: "#screen-10" }, async (page) => {
      await shown(page, 10);
      await form(page).getByLabel("Fill in a published example").selectOption({ label: "FIPS-197, Appendix B" });
      assert.deepEqual(
        [await form(page).getByLabel("Key").inputValue(), await form(page).getByLabel("Plaintext").inputValue()],
        [appendixB.key, appendixB.plaintext],
      );
      await form(page).getByRole("button", { name: "Start" }).click();
      await shownWith(page, appendixBArguments, 1);
      assert.equal(await focused(page), "terminal", "the keyboard goes on in the terminal");
      assert.ok(page.url().endsWith(`#screen-1${appendixBAddress}`), page.url());
      for (let number = 2; number <= 5; ++number) await page.keyboard.press("Enter");
      await assertScreen(page, 5, "appendix-b-intro-5");
      let at = 5;
      for (const { round, screen, x, y, bars, hex } of appendixBValues) {
        while (at < screen) {
          await page.keyboard.press("Enter");
          at += 1;
        }
        await shown(page, screen);
        const { rows } = await readScreen(page);
        assert.equal(gridAt(rows, x, y, bars), asShown(hex), `round ${round}, screen ${screen}, at ${x}, ${y}`);
      }
      await page.keyboard.press("Enter");
      await assertScreen(page, kScreens, "appendix-b-results");
      assert.ok(golden(kScreens, "appendix-b-results").some((row) => row.includes(asShown(appendixB.output))));
      assert.ok(page.url().endsWith(`#screen-${kScreens}${appendixBAddress}`), page.url());
      assert.deepEqual(await ownArguments(page), appendixBArguments);
    }));

  test("its address opened in a fresh page opens that screen of that example", () =>
    withPage({ address: `#screen-31${appendixBAddress}` }, async (page) => {
      await shown(page, 31);
      const { rows } = await readScreen(page);
      assert.equal(gridAt(rows, 48, 5), asShown(appendixB.rounds[0][1]), "round 1 after SubBytes");
      assert.deepEqual(await ownArguments(page), ["--key", compact(appendixB.key), "--plaintext", compact(appendixB.plaintext)]);
      assert.equal(await page.locator("#place").textContent(), "Screen 31 of 78 Encryption, round 1");
      assert.deepEqual(
        [await form(page).getByLabel("Key").inputValue(), await form(page).getByLabel("Plaintext").inputValue()],
        [appendixB.key, appendixB.plaintext],
      );
      assert.equal(await page.locator("#address-fault").isVisible(), false);
    }));

  test("back and a jump inside it, the end, Start again, and back to the published example", () =>
    withPage({ address: `#screen-35${appendixBAddress}` }, async (page) => {
      await shown(page, 35);
      await page.getByRole("button", { name: "Previous" }).click();
      await shown(page, 34);
      assert.equal(gridAt((await readScreen(page)).rows, 35, 5), asShown(appendixB.rounds[0][4]), "round 1's key");
      assert.ok(page.url().endsWith(`#screen-34${appendixBAddress}`), page.url());
      const nav = page.getByRole("navigation", { name: "Contents" });
      await nav.getByRole("link", { name: "Results" }).click();
      await assertScreen(page, kScreens, "appendix-b-results");
      await nav.getByRole("link", { name: "Round 1" }).click();
      await shown(page, 30);
      assert.equal(gridAt((await readScreen(page)).rows, 10, 5), asShown(appendixB.rounds[0][0]), "round 1's start");
      await nav.getByRole("link", { name: "Results" }).click();
      await shown(page, kScreens);
      await page.keyboard.press("Enter");
      await shown(page, kScreens, true);
      await page.keyboard.press("Enter");
      await shownWith(page, ["--key", compact(appendixB.key), "--plaintext", compact(appendixB.plaintext)], 1);
      assert.equal((await state(page)).pauses, 1, "a new run");
      assert.ok(page.url().endsWith(`#screen-1${appendixBAddress}`), page.url());
      await form(page).getByRole("button", { name: "Back to the tutorial's own example" }).click();
      await shownWith(page, [], 1);
      await assertScreen(page, 1);
      assert.ok(page.url().endsWith("#screen-1"), page.url());
      assert.equal(await form(page).getByRole("button", { name: "Back to the tutorial's own example" }).isVisible(), false);
      await page.keyboard.press("Enter");
      await assertScreen(page, 2);
    }));

  test("typing in a box is typing, and Enter there starts", () =>
    withPage({ address: "#screen-10" }, async (page) => {
      await shown(page, 10);
      const key = form(page).getByLabel("Key");
      await key.click();
      await page.keyboard.press("End");
      for (const press of ["Backspace", "Backspace", "Home", "x", "ArrowRight", "Space", "PageDown", "ArrowLeft"]) {
        await page.keyboard.press(press);
      }
      await settle(page);
      assert.equal(await key.inputValue(), "x0 0010203 04050607 08090a0b 0c0d0e");
      assert.deepEqual([(await state(page)).screen, await draws(page)], [10, 1], "no screen moved");
      await key.fill(appendixB.key);
      await key.press("Enter");
      await shownWith(page, ["--key", appendixB.key, "--plaintext", "00010203 04050607 08090a0b 0c0d0e0f"], 1);
    }));

  describe("a value the program refuses is said beside its box, and the tutorial stays", { concurrency: true }, () => {
    for (const [name, box, message, value] of boxFaults) {
      test(name, () =>
        withPage({ address: "#screen-10" }, async (page) => {
          await shown(page, 10);
          const field = form(page).getByLabel(box === "key" ? "Key" : "Plaintext");
          await field.fill(value);
          await form(page).getByRole("button", { name: "Start" }).click();
          const said = page.locator(`#${box}-message`);
          await page.waitForFunction((id) => document.getElementById(id).textContent !== "", `${box}-message`);
          assert.equal(await said.textContent(), message);
          assert.equal(await field.getAttribute("aria-invalid"), "true");
          assert.equal(await field.getAttribute("aria-describedby"), `${box}-message`);
          assert.equal(await said.getAttribute("role"), "alert", "announced");
          assert.equal(await focused(page), box, "the box to mend has the focus");
          const other = box === "key" ? "plaintext" : "key";
          assert.equal(await page.locator(`#${other}-message`).textContent(), "");
          assert.equal(await page.locator(`#${other}`).getAttribute("aria-invalid"), null);
          // The tutorial as it was: the same run on the same screen.
          const now = await state(page);
          assert.deepEqual([now.arguments, now.screen, now.pauses, await draws(page)], [[], 10, 10, 1]);
          assert.ok(page.url().endsWith("#screen-10"), page.url());
          // Mended, it starts.
          await field.fill(box === "key" ? appendixB.key : appendixB.plaintext);
          await field.press("Enter");
          await shown(page, 1);
          assert.equal(await said.textContent(), "");
          assert.equal(await field.getAttribute("aria-invalid"), null);
        }));
    }
  });

  // An address whose example cannot be run, and what the page says of it:
  // for bytes the program refuses, its message in the shared table.
  const refusedInAddress = (name) => {
    const [, box, message, value] = boxFaults.find(([row]) => row === name);
    return [name, `#screen-31&${box}=${encodeURIComponent(value)}`, message];
  };
  const badAddresses = [
    refusedInAddress("KeyOf31Digits"),
    refusedInAddress("KeyWithALetterThatIsNoHexDigit"),
    refusedInAddress("PlaintextWithAnArabicIndicDigit"),
    ["a part that is no value", "#screen-31&colour=red", "in a form the page cannot read"],
    ["a key given twice", `#screen-31${appendixBAddress}&key=00`, "in a form the page cannot read"],
    ["bytes that are not percent-encoded", "#screen-31&key=%E0%A4", "in a form the page cannot read"],
  ];
  describe("an address whose example cannot be run opens the published example and says why", { concurrency: true }, () => {
    for (const [what, address, why] of badAddresses) {
      test(what, () =>
        withPage({ address }, async (page) => {
          await assertScreen(page, 31);
          assert.deepEqual((await state(page)).arguments, []);
          const fault = page.locator("#address-fault");
          assert.equal(await fault.isVisible(), true);
          assert.ok((await fault.textContent()).includes(why), await fault.textContent());
          assert.match(await fault.textContent(), /This is the tutorial's own example\.$/);
          assert.ok(page.url().endsWith("#screen-31"), page.url());
          await assertFits(page, { width: 1366, height: 768, landscape: true });
        }));
    }
  });

  test("an address typed into the open page with another example runs that one", () =>
    withPage({ address: "#screen-31" }, async (page) => {
      await shown(page, 31);
      await page.evaluate((address) => {
        location.hash = address;
      }, `#screen-40${appendixBAddress}`);
      await shownWith(page, ["--key", compact(appendixB.key), "--plaintext", compact(appendixB.plaintext)], 40);
      await page.evaluate(() => {
        location.hash = "#screen-12";
      });
      await shownWith(page, [], 12);
      await assertScreen(page, 12);
    }));

  // FIPS-197, Appendix C: the same plaintext under keys of the three sizes,
  // and what the run of each is: its screens, its rounds and its output.
  const appendixCPlaintext = "00112233445566778899aabbccddeeff";
  const appendixC = [
    ["C.1 (AES-128)", "000102030405060708090a0b0c0d0e0f", 78, 10, "69c4e0d86a7b0430d8cdb78070b4c55a"],
    ["C.2 (AES-192)", "000102030405060708090a0b0c0d0e0f1011121314151617", 91, 12, "dda97ca4864cdfe06eaf70a0ec0d7191"],
    ["C.3 (AES-256)", "000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f", 104, 14, "8ea2b7ca516745bfeafc49904b496089"],
  ];
  // The heading that the first screen of each part shows, by its link.
  const headings = (rounds, output) => ({
    Introduction: [1, "Algorithm AES(Rijndael)"],
    "Key schedule": [1, "1)  Key schedule"],
    "Initial key addition": [0, "START ENCRYPTION"],
    ...Object.fromEntries(
      Array.from({ length: rounds - 1 }, (_, n) => [`Round ${n + 1}`, [0, `Round ${n + 1} `]]),
    ),
    "Final round": [0, "Final Round"],
    Results: [3, `Cipher Text  ${asShown(output)}`],
  });

  describe("the parts of each key size's run, as the program pauses", { concurrency: true }, () => {
    for (const [appendix, key, screens, rounds, output] of appendixC) {
      test(`FIPS-197 Appendix ${appendix}: ${screens} screens, ${rounds} rounds`, () =>
        withPage({ address: `#screen-2&key=${key}&plaintext=${appendixCPlaintext}` }, async (page) => {
          await shown(page, 2);
          const nav = page.getByRole("navigation", { name: "Contents" });
          const links = await nav
            .getByRole("link")
            .evaluateAll((all) => all.map((link) => [link.textContent, Number(link.dataset.screen)]));
          const expected = headings(rounds, output);
          assert.deepEqual(links.map(([name]) => name), Object.keys(expected), "the contents");
          // Each part begins where the page says, with its heading; the
          // screen before it is not one of it.
          for (const [name, first] of links) {
            const [row, heading] = expected[name];
            await nav.getByRole("link", { name, exact: true }).click();
            await shown(page, first);
            assert.ok((await readScreen(page)).rows[row].includes(heading), `${name} on screen ${first}`);
            assert.equal(await page.locator("#place-screen").textContent(), `Screen ${first} of ${screens}`);
            if (first > 1) {
              await page.keyboard.press("ArrowLeft");
              await shown(page, first - 1);
              assert.ok(!(await readScreen(page)).rows[row].includes(heading), `${name} not yet on screen ${first - 1}`);
            }
          }
          // The last screen is the results: the program ends after it.
          assert.ok(page.url().endsWith(`#screen-${screens - 1}&key=${key}&plaintext=${appendixCPlaintext}`), page.url());
          await page.keyboard.press("Enter");
          await page.keyboard.press("Enter");
          await shown(page, screens, true);
          const end = await state(page);
          assert.deepEqual([end.pauses, end.ended, end.status], [screens, true, 0]);
        }));
    }
  });

  test("an address past screen 99 opens that screen of an AES-256 run", () =>
    withPage({ address: `#screen-101&key=${appendixC[2][1]}&plaintext=${appendixCPlaintext}` }, async (page) => {
      await shown(page, 101);
      assert.ok((await readScreen(page)).rows[0].includes("Final Round"));
      assert.equal(await page.locator("#place").textContent(), "Screen 101 of 104 Encryption, final round");
      await form(page).getByLabel("Fill in a published example").selectOption({ label: "FIPS-197, Appendix C.2 (AES-192)" });
      await form(page).getByRole("button", { name: "Start" }).click();
      const c2 = ["00010203 04050607 08090a0b 0c0d0e0f 10111213 14151617", "00112233 44556677 8899aabb ccddeeff"];
      await shownWith(page, ["--key", c2[0], "--plaintext", c2[1]], 1);
      assert.equal(await page.locator("#place").textContent(), "Screen 1 of 91 Introduction");
    }));

  test("on a phone the form is below the terminal and its controls, and takes no focus", () =>
    withPage({ ...phone, address: "#screen-10" }, async (page) => {
      await shown(page, 10);
      const own = await box(page, "#own");
      const bar = await box(page, ".bar");
      assert.ok(own.top >= bar.bottom, `the form at ${own.top}, the controls end at ${bar.bottom}`);
      assert.equal(await focused(page), "terminal");
      await form(page).getByLabel("Key").tap();
      assert.equal(await focused(page), "key", "a tap on a box gives it the keyboard");
    }));
});

// ---- Accessibility ----

// The page as the browser gives it to assistive technology: the text of
// every node under the named one, depth first.
async function accessibleText(page, context, role, name) {
  const session = await context.newCDPSession(page);
  const { nodes } = await session.send("Accessibility.getFullAXTree");
  const byId = new Map(nodes.map((node) => [node.nodeId, node]));
  const root = nodes.find((node) => node.role?.value === role && node.name?.value === name);
  assert.ok(root, `a ${role} named ${name}`);
  const texts = [];
  const walk = (node) => {
    if (!node.ignored && node.role?.value === "StaticText") texts.push(node.name.value);
    for (const child of node.childIds ?? []) walk(byId.get(child));
  };
  walk(root);
  return { texts, roles: new Set(nodes.filter((node) => !node.ignored).map((node) => node.role?.value)) };
}

// What axe-core finds wrong on the page as it is.
async function axeViolations(page) {
  await page.addScriptTag({ content: readFileSync(axeScript, "utf8") });
  return page.evaluate(async () =>
    (await window.axe.run(document, { resultTypes: ["violations"] })).violations.map(
      (violation) => `${violation.id} (${violation.impact}): ${violation.nodes.map((node) => node.target).join(", ")}`,
    ),
  );
}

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

  for (const [size, viewport] of [
    ["desktop", desktop],
    ["phone", phone],
  ]) {
    test(`axe finds nothing with the form's messages and the address's, ${size}`, () =>
      withPage({ ...viewport, address: "#screen-31&key=00" }, async (page) => {
        await shown(page, 31);
        await form(page).getByLabel("Key").fill("2b7e1516 28aed2a6 abf7158g 09cf4f3c");
        await form(page).getByLabel("Plaintext").fill("");
        await form(page).getByRole("button", { name: "Start" }).click();
        await page.waitForFunction(() => document.getElementById("plaintext-message").textContent !== "");
        assert.equal(await page.locator("#address-fault").isVisible(), true);
        assert.deepEqual(await axeViolations(page), []);
      }));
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

test("one's own example also runs opened from the folder, and a bad box is said there", async () => {
  const context = await browser.newContext();
  const page = await context.newPage();
  const errors = [];
  page.on("console", (message) => message.type() === "error" && errors.push(message.text()));
  page.on("pageerror", (error) => errors.push(error.message));
  await page.goto(`${pathToFileURL(join(siteDir, "index.html")).href}#screen-31${appendixBAddress}`);
  await shown(page, 31);
  assert.equal(gridAt((await readScreen(page)).rows, 48, 5), asShown(appendixB.rounds[0][1]), "round 1 after SubBytes");
  const [name, box, message, value] = boxFaults[0];
  await form(page).getByLabel(box === "key" ? "Key" : "Plaintext").fill(value);
  await form(page).getByRole("button", { name: "Start" }).click();
  await page.waitForFunction((id) => document.getElementById(id).textContent !== "", `${box}-message`);
  assert.equal(await page.locator(`#${box}-message`).textContent(), message, name);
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
