// Measures the web edition in Debian's Chromium and prints one table:
//   node bench.mjs [loads]
// - page load to first screen: from the start of navigation to the moment
//   the emulator has drawn the first screen, in a fresh browser context
//   (nothing cached) each time;
// - Enter to next screen: from the keydown of Enter to the program handing
//   the emulator the next screen's bytes (written), to the emulator having
//   parsed them (drawn: the callback of its write), and to the end of the
//   animation frame that paints them (painted);
// - the site's size in bytes, each file and all together.
// The page is timed from outside it: an init script watches the keyboard,
// the emulator's write and the page's own window.tutorialState, so nothing
// of this is in the site.
import { readdir, stat } from "node:fs/promises";
import { join, relative } from "node:path";
import { launch, serve, siteDir } from "./test/site.mjs";

const loads = Number(process.argv[2] ?? 10);
const screens = 78;

function watchPage() {
  window.benchTimes = { keys: [], written: [], drawn: [], painted: [] };
  // When the program hands the emulator a screen's bytes.
  let terminalClass;
  Object.defineProperty(window, "Terminal", {
    configurable: true,
    get: () => terminalClass,
    set: (value) => {
      terminalClass = value;
      const write = value.prototype.write;
      value.prototype.write = function (data, callback) {
        if (data.length > 0) window.benchTimes.written.push(performance.now());
        return write.call(this, data, callback);
      };
    },
  });
  let state;
  Object.defineProperty(window, "tutorialState", {
    configurable: true,
    get: () => state,
    set: (value) => {
      state = new Proxy(value, {
        set(target, key, number) {
          if (key === "pauses" && number > target.pauses) {
            const times = window.benchTimes;
            times.drawn.push(performance.now());
            requestAnimationFrame(() => times.painted.push(performance.now()));
          }
          target[key] = number;
          return true;
        },
      });
    },
  });
  document.addEventListener(
    "keydown",
    (event) => event.key === "Enter" && window.benchTimes.keys.push(performance.now()),
    true,
  );
}

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor((sorted.length - 1) / 2)];
};
const worst = (values) => Math.max(...values);

async function siteFiles(dir) {
  const files = [];
  for (const entry of await readdir(dir, { withFileTypes: true })) {
    const path = join(dir, entry.name);
    if (entry.isDirectory()) files.push(...(await siteFiles(path)));
    else files.push([relative(siteDir, path), (await stat(path)).size]);
  }
  return files.sort();
}

const server = await serve(siteDir);
const browser = await launch();
const firstScreen = [];
const firstPaint = [];
let enterToWritten = [];
let enterToDrawn = [];
let enterToPainted = [];
for (let load = 0; load < loads; ++load) {
  const context = await browser.newContext();
  await context.addInitScript(watchPage);
  const page = await context.newPage();
  await page.goto(server.url);
  await page.waitForFunction(() => window.benchTimes.painted.length >= 1);
  if (load === 0) {
    // One whole run, Enter after Enter as soon as each screen is painted.
    for (let pause = 1; pause < screens; ++pause) {
      await page.keyboard.press("Enter");
      await page.waitForFunction((n) => window.benchTimes.painted.length > n, pause);
    }
    const times = await page.evaluate(() => window.benchTimes);
    enterToWritten = times.keys.map((key, n) => times.written[n + 1] - key);
    enterToDrawn = times.keys.map((key, n) => times.drawn[n + 1] - key);
    enterToPainted = times.keys.map((key, n) => times.painted[n + 1] - key);
  }
  const times = await page.evaluate(() => window.benchTimes);
  firstScreen.push(times.drawn[0]);
  firstPaint.push(times.painted[0]);
  await context.close();
}
await browser.close();
await server.close();

const files = await siteFiles(siteDir);
const row = (what, value) => console.log(`${what.padEnd(52)} ${String(value).padStart(12)}`);
const ms = (value) => value.toFixed(1);
console.log(`${"measure".padEnd(52)} ${"value".padStart(12)}`);
console.log(`${"-".repeat(52)} ${"-".repeat(12)}`);
row(`page load to first screen drawn, median of ${loads} (ms)`, ms(median(firstScreen)));
row(`page load to first screen drawn, worst (ms)`, ms(worst(firstScreen)));
row(`page load to first screen painted, median (ms)`, ms(median(firstPaint)));
row(`Enter to next screen written, median of ${enterToWritten.length} (ms)`, ms(median(enterToWritten)));
row(`Enter to next screen written, worst (ms)`, ms(worst(enterToWritten)));
row(`Enter to next screen drawn, median (ms)`, ms(median(enterToDrawn)));
row(`Enter to next screen drawn, worst (ms)`, ms(worst(enterToDrawn)));
row(`Enter to next screen painted, median (ms)`, ms(median(enterToPainted)));
row(`Enter to next screen painted, worst (ms)`, ms(worst(enterToPainted)));
for (const [name, size] of files) row(`site: ${name} (bytes)`, size);
row("site in all (bytes)", files.reduce((sum, [, size]) => sum + size, 0));
