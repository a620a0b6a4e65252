// The browser tests' common ground: Debian's Chromium and a server of the
// built site on 127.0.0.1 for each test file, a fresh page for each test
// that fails on any error in the browser's console or from the server, and
// what the tests measure of a page: its boxes, the focus, the fit, and what
// it gives assistive technology.
import { after, before } from "node:test";
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { createRequire } from "node:module";
import { launch, serve, siteDir } from "./site.mjs";
import { inTurn, machineScale, patience } from "./waits.mjs";

const axeScript = createRequire(import.meta.url).resolve("axe-core/axe.min.js");

export let server;
export let browser;

before(async () => {
  server = await serve(siteDir);
  browser = await launch();
  // Every context the tests open, through withPage or not, waits as long
  // as the machine needs (waits.mjs) instead of Playwright's fixed 30 s.
  const newContext = browser.newContext.bind(browser);
  browser.newContext = async (options) => {
    const context = await newContext(options);
    context.setDefaultTimeout(patience());
    return context;
  };
});

after(async () => {
  await browser?.close();
  await server?.close();
});

export const desktop = { width: 1366, height: 768 };
export const phone = { width: 390, height: 844, touch: true };

// A fresh page at the address (a fragment such as "#screen-10"), in a
// browser context of its own; the test fails if the browser's console or
// the server reports an error while it runs. It waits its turn among the
// pages open at once (waits.mjs), so a body must not open another withPage.
export function withPage(options, body) {
  return inTurn(() => pageFor(options, body));
}

async function pageFor({ address = "", width = 1366, height = 768, touch = false, scale = 1, ...more }, body) {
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

// Counts, from outside the page, the screens the page draws in its
// terminal (the calls of tutorialScreen.draw, from the page's first state
// on): window.draws.
function countDraws() {
  window.draws = 0;
  let state;
  let counting = false;
  Object.defineProperty(window, "tutorialState", {
    configurable: true,
    get: () => state,
    set: (value) => {
      if (!counting) {
        counting = true;
        // eslint-disable-next-line no-undef
        const screen = tutorialScreen;
        const draw = screen.draw;
        screen.draw = (...args) => {
          window.draws += 1;
          return draw(...args);
        };
      }
      state = value;
    },
  });
}
export const draws = (page) => page.evaluate(() => window.draws);

export const focused = (page) =>
  page.evaluate(() => {
    const active = document.activeElement;
    return active.id || active.textContent.trim() || active.tagName;
  });
export const box = (page, selector) =>
  page.evaluate((s) => {
    const r = document.querySelector(s).getBoundingClientRect();
    return { left: r.left, top: r.top, right: r.right, bottom: r.bottom, width: r.width, height: r.height };
  }, selector);
// Time for a move that should not come to show itself; longer where the
// machine is slower.
export const settle = (page) => page.waitForTimeout(200 * machineScale());
// The page's next frames painted, and what they set off done.
export const frames = (page, count = 2) =>
  page.evaluate(
    (n) => new Promise((done) => {
      const frame = (left) => (left === 0 ? done() : requestAnimationFrame(() => frame(left - 1)));
      frame(n);
    }),
    count,
  );

// A phone's on-screen keyboard: while a text box has the focus, the
// keyboard takes the foot of the window, and a tap on the box brings it up
// again; once the focus leaves for anything else it is down. A browser
// either makes the page shorter for it (resizes: Firefox for Android, and
// Chrome where a page asks it to), played by a shorter window; or lays it
// over the page (Chrome for Android, Safari), the page laid out as before
// and only the visual viewport shorter, played by the visual viewport's
// height less the keyboard's and its resize event, as the page sees them.
// Headless Chromium has no keyboard of its own, nor a way to shorten the
// visual viewport alone (its Emulation.setVisibleSize leaves the page as
// it was). Resolves once the keyboard follows the focus as it is now, to
// { shown(up), putAway() }.
export async function onScreenKeyboard(page, height, { resizes }) {
  const whole = page.viewportSize();
  let up = false;
  let moving = Promise.resolve();
  const lay = (over) =>
    page.evaluate((covered) => {
      const seen = window.visualViewport;
      const tall = Object.getOwnPropertyDescriptor(VisualViewport.prototype, "height").get;
      Object.defineProperty(seen, "height", { configurable: true, get: () => tall.call(seen) - covered });
      seen.dispatchEvent(new Event("resize"));
    }, over);
  const follow = (typing) => {
    if (typing === up) return moving;
    up = typing;
    const size = { width: whole.width, height: whole.height - (up ? height : 0) };
    moving = moving.then(() => (resizes ? page.setViewportSize(size) : lay(up ? height : 0)));
    return moving;
  };
  await page.exposeBinding("keyboardFollows", (_source, typing) => follow(typing));
  const typing = await page.evaluate(() => {
    const types = (element) => element?.matches?.("input[type=text], textarea") ?? false;
    // eslint-disable-next-line no-undef
    document.addEventListener("focusin", (event) => keyboardFollows(types(event.target)));
    // eslint-disable-next-line no-undef
    document.addEventListener("focusout", (event) => keyboardFollows(types(event.relatedTarget)));
    // eslint-disable-next-line no-undef
    document.addEventListener("click", (event) => types(event.target) && keyboardFollows(true));
    return types(document.activeElement);
  });
  await follow(typing);
  // What is seen of the window as tall as the keyboard leaves it, up or
  // down.
  const shown = async (wanted) => {
    await page.waitForFunction((tall) => window.visualViewport.height === tall, whole.height - (wanted ? height : 0));
    await moving;
  };
  // Put away with the focus kept, as Android's Back does.
  const putAway = () => follow(false);
  return { shown, putAway };
}

// The sizes people use.
export const viewports = [
  { name: "phone upright", width: 390, height: 844, touch: true, scale: 3 },
  { name: "phone on its side", width: 844, height: 390, touch: true, scale: 3, landscape: true },
  { name: "tablet upright", width: 768, height: 1024, touch: true, scale: 2 },
  { name: "small laptop", width: 1024, height: 600, landscape: true },
  { name: "laptop", width: 1366, height: 768, landscape: true },
  { name: "desktop", width: 1920, height: 1080, landscape: true },
  { name: "laptop at 200 % zoom", width: 683, height: 384, scale: 2, landscape: true },
];

// A laptop, and a phone upright and on its side.
export const everyday = ["laptop", "phone upright", "phone on its side"].map((name) =>
  viewports.find((viewport) => viewport.name === name),
);

// Everything a learner needs is on screen, the terminal as large as its
// place lets it be.
export async function assertFits(page, { width, height, touch = false, landscape = false }) {
  const cells = await box(page, ".rows");
  const area = await box(page, ".area");
  // Its place is the area less the notes shown beside it.
  const notes = await page.evaluate(() => {
    const gap = parseFloat(getComputedStyle(document.querySelector(".area")).rowGap);
    return Array.from(document.querySelectorAll(".area > p"))
      .filter((note) => note.offsetParent !== null)
      .reduce((sum, note) => sum + note.offsetHeight + gap, 0);
  });
  const scrollWidth = await page.evaluate(() => document.documentElement.scrollWidth);
  assert.ok(scrollWidth <= width, `no horizontal scrolling: ${scrollWidth} > ${width}`);
  assert.ok(cells.left >= 0 && cells.right <= width, `every column inside: ${cells.left} ... ${cells.right}`);
  // Nor cut off by its place, which clips what does not fit.
  const inside = (a, b) => a.left >= b.left && a.top >= b.top && a.right <= b.right && a.bottom <= b.bottom;
  assert.ok(inside(cells, area), `inside its place: ${JSON.stringify([cells, area])}`);
  assert.ok(
    cells.width >= 0.9 * area.width || cells.height >= 0.85 * (area.height - notes),
    `it fills its place: ${cells.width} x ${cells.height} of ${area.width} x ${area.height - notes}`,
  );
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

// The page as the browser gives it to assistive technology: the text of
// every node under the named one, depth first.
export async function accessibleText(page, context, role, name) {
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
export async function axeViolations(page) {
  await page.addScriptTag({ content: readFileSync(axeScript, "utf8") });
  return page.evaluate(async () =>
    (await window.axe.run(document, { resultTypes: ["violations"] })).violations.map(
      (violation) => `${violation.id} (${violation.impact}): ${violation.nodes.map((node) => node.target).join(", ")}`,
    ),
  );
}
