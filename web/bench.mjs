// Measures the web edition in Debian's Chromium and prints one table:
//   node bench.mjs [loads]
// - the first screen against a static page: beside the site, a static page
//   holds the same 25 rows of the first screen in the same font and
//   colours (the page's own rows and style sheet, taken from the site at
//   that window size); the two are loaded in turn, each in a fresh browser
//   context (nothing cached), `loads` times each, on a laptop's window of
//   1366 x 768 and a phone's of 390 x 844. Each is timed from the start of
//   navigation to the first frame painted with the first screen's rows in
//   the document, whoever drew them: the frame whose animation callback
//   first finds them, once it has painted (a task after the callback). The
//   ratio of the medians is the measure, the goal at most 1.5;
// - where the page load's time goes, by the moments an init script sees
//   from outside: the page's files received, the program's script
//   evaluated, its instance asked for, its WebAssembly decoded (the compile
//   called), compiled and instantiated, the first screen handed to the page
//   and drawn;
// - Enter to next screen: from the keydown of Enter to the program handing
//   the page the next screen (written), to the page having drawn its rows
//   (drawn: the page's state names the screen), and to the end of the
//   animation frame that paints them (painted);
// - back a screen: the left arrow, from the results to the introduction;
// - jumps: from the first screen of a fresh page to the results through
//   the contents (the program answered through every pause), and from
//   there back to the introduction;
// - Start: one's own example (FIPS-197 Appendix B) started from the form,
//   from the click to its first screen drawn and painted;
// - the site's size in bytes, each file and all together.
// The page is timed from outside it: an init script watches the keyboard,
// the clicks, the program's hand-over of its window, the rows in the
// document and the page's own window.tutorialState, so nothing of this is
// in the site.
import { cp, mkdtemp, readdir, readFile, rm, stat, writeFile } from "node:fs/promises";
import { tmpdir } from "node:os";
import { join, relative } from "node:path";
import { launch, repository, serve, siteDir } from "./test/site.mjs";

const loads = Number(process.argv[2] ?? 10);
const screens = 78;
const sizes = {
  "1366 x 768": { viewport: { width: 1366, height: 768 } },
  "390 x 844": { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true },
};

// The first screen's rows as a person reads them, trailing blanks left out.
const firstRows = (await readFile(join(repository, "tests/screens/golden/intro-1.txt"), "utf8")).split("\n");
while (firstRows.length < 25) firstRows.push("");
firstRows.length = 25;

function watchPage(rows) {
  window.benchTimes = { inputs: [], written: [], drawn: [], painted: [], load: {}, rows: null };
  const once = (name) => {
    window.benchTimes.load[name] ??= performance.now();
  };
  // The first frame with the first screen's rows in the document.
  const rowsIn = () => {
    const shown = Array.from(document.querySelectorAll("#terminal .row"), (row) => row.textContent.replace(/ +$/, ""));
    return shown.length === rows.length && shown.every((row, y) => row === rows[y]);
  };
  const look = () => {
    if (!rowsIn()) {
      requestAnimationFrame(look);
      return;
    }
    setTimeout(() => {
      window.benchTimes.rows = performance.now();
    });
  };
  requestAnimationFrame(look);
  // The program's script, its WebAssembly, and its window handed over.
  let factory;
  Object.defineProperty(window, "createTutorial", {
    configurable: true,
    get: () =>
      factory &&
      ((options, ...more) => {
        once("instance asked for");
        const page = options.tutorialPage;
        const draw = page.draw;
        page.draw = (shown) => {
          once("first screen handed to the page");
          window.benchTimes.written.push(performance.now());
          return draw(shown);
        };
        return factory(options, ...more);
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
  // When the page has drawn a screen: its state names it.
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
    else files.push([relative(dir, path), (await stat(path)).size]);
  }
  return files.sort();
}

// The static page of a window size: the site's style sheet in the page, and
// the terminal with its rows as the site draws the first screen there (its
// font size and row height with it), the cursor left out.
async function staticPage(browser, url, size) {
  const context = await browser.newContext(size);
  const page = await context.newPage();
  await page.goto(url);
  await page.waitForFunction(() => window.tutorialState?.screen === 1);
  const { terminal, style } = await page.evaluate(() => {
    const box = document.getElementById("terminal").cloneNode(true);
    box.querySelector(".cursor")?.remove();
    return { terminal: box.outerHTML, style: document.querySelector("head style").textContent };
  });
  await context.close();
  return `<!DOCTYPE html>
<html lang="en">
  <head>
    <meta charset="utf-8">
    <meta name="viewport" content="width=device-width, initial-scale=1">
    <title>AES (Rijndael), step by step</title>
    <link rel="icon" href="data:,">
    <style>
${style}
    </style>
  </head>
  <body>
    <main><div class="area">${terminal}</div></main>
  </body>
</html>
`;
}

// The site and, beside it, the static pages.
const served = await mkdtemp(join(tmpdir(), "aes-tutorial-bench-"));
await cp(siteDir, served, { recursive: true });
const server = await serve(served);
const browser = await launch();

async function firstRowsPainted(url, size) {
  const context = await browser.newContext(size);
  await context.addInitScript(watchPage, firstRows);
  const page = await context.newPage();
  await page.goto(url);
  await page.waitForFunction(() => window.benchTimes.rows !== null);
  const times = await page.evaluate(() => ({
    ...window.benchTimes,
    received: Math.max(...performance.getEntriesByType("resource").map((entry) => entry.responseEnd)),
  }));
  await context.close();
  return times;
}

const firstScreen = {};
const loadPhases = {};
for (const [name, size] of Object.entries(sizes)) {
  const file = `static-${size.viewport.width}x${size.viewport.height}.html`;
  await writeFile(join(served, file), await staticPage(browser, server.url, size));
  const times = (firstScreen[name] = { site: [], static: [] });
  for (let load = 0; load < loads; ++load) {
    const site = await firstRowsPainted(server.url, size);
    times.site.push(site.rows);
    times.static.push((await firstRowsPainted(server.url + file, size)).rows);
    if (name === "1366 x 768") {
      const phases = { "the page's files received": site.received, ...site.load, "first screen drawn": site.drawn[0] };
      for (const [phase, at] of Object.entries(phases)) {
        if (at !== undefined) (loadPhases[phase] ??= []).push(at);
      }
    }
  }
}

let enterToWritten = [];
let enterToDrawn = [];
let enterToPainted = [];
const back = [];
const toResults = [];
const toIntroduction = [];
const starts = [];
const contents = (page, name) => page.getByRole("navigation", { name: "Contents" }).getByRole("link", { name, exact: true });
for (let load = 0; load < loads; ++load) {
  const context = await browser.newContext(sizes["1366 x 768"]);
  await context.addInitScript(watchPage, firstRows);
  const page = await context.newPage();
  await page.goto(server.url);
  await page.waitForFunction(() => window.benchTimes.painted.length >= 1);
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
  // One's own example: Appendix B from the form, started.
  await page.getByLabel("Fill in a published example").selectOption({ label: "FIPS-197, Appendix B" });
  starts.push(await timeInput(page, () => page.getByRole("button", { name: "Start" }).click()));
  await context.close();
}
await browser.close();
await server.close();
await rm(served, { recursive: true });

const files = await siteFiles(siteDir);
const row = (what, value) => console.log(`${what.padEnd(64)} ${String(value).padStart(10)}`);
const ms = (value) => value.toFixed(1);
console.log(`${"measure".padEnd(64)} ${"value".padStart(10)}`);
console.log(`${"-".repeat(64)} ${"-".repeat(10)}`);
for (const [name, { site, static: plain }] of Object.entries(firstScreen)) {
  row(`${name}: first screen's rows painted, site, median of ${loads} (ms)`, ms(median(site)));
  row(`${name}: first screen's rows painted, site, worst (ms)`, ms(worst(site)));
  row(`${name}: the same rows painted, static page, median (ms)`, ms(median(plain)));
  row(`${name}: the same rows painted, static page, worst (ms)`, ms(worst(plain)));
  row(`${name}: ratio of the medians, site / static page (goal <= 1.5)`, (median(site) / median(plain)).toFixed(2));
}
for (const [name, times] of Object.entries(loadPhases).sort((a, b) => median(a[1]) - median(b[1]))) {
  row(`page load: ${name}, median (ms)`, ms(median(times)));
}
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
timed("Start of one's own example to its first screen", starts);
timed("back a screen", back);
timed("jump from screen 1 to the results", toResults);
timed("jump from the results to screen 1", toIntroduction);
for (const [name, size] of files) row(`site: ${name} (bytes)`, size);
row("site in all (bytes)", files.reduce((sum, [, size]) => sum + size, 0));
