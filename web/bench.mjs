// Measures the web edition in Debian's Chromium and prints one table:
//   node bench.mjs [loads]
// - page load to first screen: from the start of navigation to the moment
//   the emulator has drawn the first screen, in a fresh browser context
//   (nothing cached) each time;
// - Enter to next screen: from the keydown of Enter to the page handing the
//   emulator the next screen's bytes (written), to the emulator having
//   parsed them (drawn: the callback of its write), and to the end of the
//   animation frame that paints them (painted);
// - back a screen: the left arrow, from the results to the introduction;
// - jumps: from the first screen of a fresh page to the results through
//   the contents (the program answered through every pause), and from
//   there back to the introduction;
// - where the page load's time goes, by the moments an init script sees
//   from outside: the page's files received, xterm.js and the program's
//   script evaluated, the emulator opened, the program's instance asked
//   for, its WebAssembly decoded (the compile called), compiled and
//   instantiated, the first screen written to the emulator and drawn;
// - Start: one's own example (FIPS-197 Appendix B) started from the form,
//   from the click to its first screen drawn and painted;
// - the first screen at a phone's size, 390 x 844;
// - the site's size in bytes, each file and all together.
// The page is timed from outside it: an init script watches the keyboard,
// the clicks, the emulator's write and the page's own window.tutorialState,
// so nothing of this is in the site.
import { readdir, stat } from "node:fs/promises";
import { join, relative } from "node:path";
import { launch, serve, siteDir } from "./test/site.mjs";

const loads = Number(process.argv[2] ?? 10);
const screens = 78;

function watchPage() {
  window.benchTimes = { inputs: [], written: [], drawn: [], painted: [], load: {} };
  const once = (name) => {
    window.benchTimes.load[name] ??= performance.now();
  };
  // The program's script and its WebAssembly.
  let factory;
  Object.defineProperty(window, "createTutorial", {
    configurable: true,
    get: () =>
      factory &&
      ((...args) => {
        once("instance asked for");
        return factory(...args);
      }),
    set: (value) => {
      once("aes-tutorial.js evaluated");
      factory = value;
    },
  });
  for (const name of ["compile", "instantiate"]) {
    const original = WebAssembly[name];
    WebAssembly[name] = function (...args) {
      once(`WebAssembly.${name} called`);
      return original.apply(this, args).then((result) => {
        once(`WebAssembly.${name} done`);
        return result;
      });
    };
  }
  // When the page hands the emulator a screen's bytes.
  let terminalClass;
  Object.defineProperty(window, "Terminal", {
    configurable: true,
    get: () => terminalClass,
    set: (value) => {
      once("xterm.js evaluated");
      terminalClass = value;
      const open = value.prototype.open;
      value.prototype.open = function (...args) {
        once("emulator open called");
        const result = open.apply(this, args);
        once("emulator opened");
        return result;
      };
      const write = value.prototype.write;
      value.prototype.write = function (data, callback) {
        if (data.length > 0) {
          once("first screen written to the emulator");
          window.benchTimes.written.push(performance.now());
        }
        return write.call(this, data, callback);
      };
    },
  });
  // When the emulator has parsed a screen: the page's state names it.
  let state;
  Object.defineProperty(window, "tutorialState", {
    configurable: true,
    get: () => state,
    set: (value) => {
      state = new Proxy(value, {
        set(target, key, number) {
          if ((key === "screen" && number !== target.screen) || (key === "end" && number && !target.end)) {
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
  const input = () => window.benchTimes.inputs.push(performance.now());
  document.addEventListener("keydown", input, true);
  document.addEventListener("click", input, true);
}

// Times from an input (a key or a click) to the screen it leads to: drawn
// and painted.
async function timeInput(page, act) {
  const before = await page.evaluate(() => window.benchTimes.painted.length);
  await act();
  await page.waitForFunction((n) => window.benchTimes.painted.length > n, before);
  return page.evaluate(() => {
    const times = window.benchTimes;
    const input = times.inputs.at(-1);
    return { drawn: times.drawn.at(-1) - input, painted: times.painted.at(-1) - input };
  });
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
const loadPhases = {};
const starts = [];
const firstPaint = [];
const phoneFirstScreen = [];
const phoneFirstPaint = [];
let enterToWritten = [];
let enterToDrawn = [];
let enterToPainted = [];
const back = [];
const toResults = [];
const toIntroduction = [];
const contents = (page, name) => page.getByRole("navigation", { name: "Contents" }).getByRole("link", { name, exact: true });
for (let load = 0; load < loads; ++load) {
  const context = await browser.newContext({ viewport: { width: 1366, height: 768 } });
  await context.addInitScript(watchPage);
  const page = await context.newPage();
  await page.goto(server.url);
  await page.waitForFunction(() => window.benchTimes.painted.length >= 1);
  const times = await page.evaluate(() => window.benchTimes);
  firstScreen.push(times.drawn[0]);
  firstPaint.push(times.painted[0]);
  const received = await page.evaluate(() =>
    Math.max(...performance.getEntriesByType("resource").map((entry) => entry.responseEnd)),
  );
  for (const [name, at] of Object.entries({ "the page's files received": received, ...times.load })) {
    (loadPhases[name] ??= []).push(at);
  }
  (loadPhases["first screen drawn"] ??= []).push(times.drawn[0]);
  if (load === 0) {
    // One whole run, Enter after Enter as soon as each screen is painted,
    // and then back from the results to the introduction.
    for (let pause = 1; pause < screens; ++pause) {
      await page.keyboard.press("Enter");
      await page.waitForFunction((n) => window.benchTimes.painted.length > n, pause);
    }
    const run = await page.evaluate(() => window.benchTimes);
    enterToWritten = run.inputs.map((key, n) => run.written[n + 1] - key);
    enterToDrawn = run.inputs.map((key, n) => run.drawn[n + 1] - key);
    enterToPainted = run.inputs.map((key, n) => run.painted[n + 1] - key);
    for (let screen = screens; screen > 1; --screen) {
      back.push(await timeInput(page, () => page.keyboard.press("ArrowLeft")));
    }
  } else {
    // From the first screen of a fresh run to the results, where the
    // program is answered through every pause, and back.
    toResults.push(await timeInput(page, () => contents(page, "Results").click()));
    toIntroduction.push(await timeInput(page, () => contents(page, "Introduction").click()));
  }
  // One's own example: Appendix B from the form, started (where the site
  // has the form: AES_TUTORIAL_SITE may name an older one).
  if ((await page.locator("#own-form").count()) > 0) {
    await page.getByLabel("Fill in a published example").selectOption({ label: "FIPS-197, Appendix B" });
    starts.push(await timeInput(page, () => page.getByRole("button", { name: "Start" }).click()));
  }
  await context.close();
}
for (let load = 0; load < loads; ++load) {
  const context = await browser.newContext({
    viewport: { width: 390, height: 844 },
    deviceScaleFactor: 3,
    isMobile: true,
    hasTouch: true,
  });
  await context.addInitScript(watchPage);
  const page = await context.newPage();
  await page.goto(server.url);
  await page.waitForFunction(() => window.benchTimes.painted.length >= 1);
  const times = await page.evaluate(() => window.benchTimes);
  phoneFirstScreen.push(times.drawn[0]);
  phoneFirstPaint.push(times.painted[0]);
  await context.close();
}
await browser.close();
await server.close();

const files = await siteFiles(siteDir);
const row = (what, value) => console.log(`${what.padEnd(56)} ${String(value).padStart(12)}`);
const ms = (value) => value.toFixed(1);
console.log(`${"measure".padEnd(56)} ${"value".padStart(12)}`);
console.log(`${"-".repeat(56)} ${"-".repeat(12)}`);
row(`page load to first screen drawn, median of ${loads} (ms)`, ms(median(firstScreen)));
row(`page load to first screen drawn, worst (ms)`, ms(worst(firstScreen)));
row(`page load to first screen painted, median (ms)`, ms(median(firstPaint)));
row(`Enter to next screen written, median of ${enterToWritten.length} (ms)`, ms(median(enterToWritten)));
row(`Enter to next screen written, worst (ms)`, ms(worst(enterToWritten)));
row(`Enter to next screen drawn, median (ms)`, ms(median(enterToDrawn)));
row(`Enter to next screen drawn, worst (ms)`, ms(worst(enterToDrawn)));
row(`Enter to next screen painted, median (ms)`, ms(median(enterToPainted)));
row(`Enter to next screen painted, worst (ms)`, ms(worst(enterToPainted)));
const timed = (what, samples) => {
  row(`${what} drawn, median of ${samples.length} (ms)`, ms(median(samples.map((t) => t.drawn))));
  row(`${what} drawn, worst (ms)`, ms(worst(samples.map((t) => t.drawn))));
  row(`${what} painted, median (ms)`, ms(median(samples.map((t) => t.painted))));
  row(`${what} painted, worst (ms)`, ms(worst(samples.map((t) => t.painted))));
};
for (const [name, times] of Object.entries(loadPhases).sort((a, b) => median(a[1]) - median(b[1]))) {
  row(`page load: ${name}, median (ms)`, ms(median(times)));
}
if (starts.length > 0) timed("Start of one's own example to its first screen", starts);
timed("back a screen", back);
timed("jump from screen 1 to the results", toResults);
timed("jump from the results to screen 1", toIntroduction);
row(`phone 390 x 844: first screen drawn, median (ms)`, ms(median(phoneFirstScreen)));
row(`phone 390 x 844: first screen drawn, worst (ms)`, ms(worst(phoneFirstScreen)));
row(`phone 390 x 844: first screen painted, median (ms)`, ms(median(phoneFirstPaint)));
for (const [name, size] of files) row(`site: ${name} (bytes)`, size);
row("site in all (bytes)", files.reduce((sum, [, size]) => sum + size, 0));
