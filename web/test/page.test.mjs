// The page around the terminal: its keys, touch, the fit at the sizes
// people use, screen readers, where it cannot run, and the site opened from
// its folder.
import { describe, test } from "node:test";
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { join } from "node:path";
import { pathToFileURL } from "node:url";
import { pictures, takePictures } from "../pictures.mjs";
import {
  accessibleText,
  assertFits,
  axeViolations,
  box,
  browser,
  desktop,
  draws,
  focused,
  frames,
  phone,
  server,
  settle,
  viewports,
  withPage,
} from "./browser.mjs";
import { appendixBAddress, appendixBArguments, compact, form } from "./examples.mjs";
import { assertScreen, golden, screens, shown, state } from "./screens.mjs";
import { siteDir } from "./site.mjs";

const kScreens = screens.length;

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
      const cells = await box(page, ".rows");
      const row = 2; // "W[i] = W[i-4] xor W[i-1]" from column 26
      const y = cells.top + ((row + 0.5) * cells.height) / 25;
      // Just after the left edge of the first character, just before the
      // right edge of the last.
      const column = (x) => cells.left + (x * cells.width) / 80;
      await page.mouse.move(column(25.2), y);
      await page.mouse.down();
      await page.mouse.move(column(48.8), y, { steps: 5 });
      await page.mouse.up();
      await page.keyboard.press("Control+C");
      await settle(page);
      const selected = "W[i] = W[i-4] xor W[i-1]";
      assert.equal(golden(10)[row].slice(25, 49), selected);
      assert.equal(await page.evaluate(() => navigator.clipboard.readText()), selected);
      assert.deepEqual([(await state(page)).screen, await draws(page)], [10, 1]);
    }));
});

// Not beside the other copying test: the browser has one clipboard.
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

// ---- History ----

// Back goes to where the learner came from: a contents link, an address
// typed, Start and Start again each leave an entry behind; the keys, Next,
// Previous and Home move within one. [what, the arguments and screen shown
// after it, the address, whether it is a new entry]
const steps = [
  ["opened", [], 10, "#screen-10", false],
  ["the contents' Round 1", [], 30, "#screen-30", true],
  ["Enter", [], 31, "#screen-31", false],
  ["Next", [], 32, "#screen-32", false],
  ["Previous", [], 31, "#screen-31", false],
  ["an address typed", [], 50, "#screen-50", true],
  ["Home", [], 1, "#screen-1", false],
  ["Start", appendixBArguments, 1, `#screen-1${appendixBAddress}`, true],
  ["Enter", appendixBArguments, 2, `#screen-2${appendixBAddress}`, false],
  ["the contents' Results", appendixBArguments, kScreens, `#screen-${kScreens}${appendixBAddress}`, true],
  ["Start again", appendixBArguments, 1, `#screen-1${appendixBAddress}`, true],
];

test("Back and Forward go through the entries that links, addresses, Start and Start again leave, and add none", () =>
  withPage({ address: "#screen-10" }, async (page) => {
    const nav = page.getByRole("navigation", { name: "Contents" });
    const doing = {
      "the contents' Round 1": () => nav.getByRole("link", { name: "Round 1" }).click(),
      Enter: () => page.keyboard.press("Enter"),
      Next: () => page.getByRole("button", { name: "Next" }).click(),
      Previous: () => page.getByRole("button", { name: "Previous" }).click(),
      "an address typed": () => page.evaluate(() => (location.hash = "#screen-50")),
      Home: () => page.keyboard.press("Home"),
      Start: async () => {
        await form(page).getByLabel("Fill in a published example").selectOption({ label: "FIPS-197, Appendix B" });
        await form(page).getByRole("button", { name: "Start" }).click();
      },
      "the contents' Results": () => nav.getByRole("link", { name: "Results" }).click(),
      "Start again": async () => {
        await page.keyboard.press("Enter");
        await page.getByRole("button", { name: "Start again" }).click();
      },
    };
    const length = () => page.evaluate(() => history.length);
    // The same arguments, their values as typed into the boxes or as the
    // address has them, without blanks.
    const at = async ([what, args, screen, address]) => {
      await page.waitForFunction(
        ([a, n]) =>
          JSON.stringify(window.tutorialState?.arguments.map((value) => value.replaceAll(" ", ""))) === a &&
          window.tutorialState.screen === n &&
          !window.tutorialState.end,
        [JSON.stringify(args.map(compact)), screen],
      );
      assert.ok(page.url().endsWith(address), `${what}: ${page.url()}`);
    };
    await at(steps[0]);
    const first = await length();
    const entries = [steps[0]];
    for (const step of steps.slice(1)) {
      await doing[step[0]]();
      await at(step);
      if (step[4]) entries.push(step);
      else entries[entries.length - 1] = step;
      assert.equal(await length(), first + entries.length - 1, `${step[0]}: the entries`);
    }
    for (const step of entries.slice(0, -1).reverse()) {
      await page.goBack();
      await at(step);
    }
    for (const step of entries.slice(1)) {
      await page.goForward();
      await at(step);
    }
    assert.equal(await length(), first + entries.length - 1, "Back and Forward added none");
  }));

// ---- Touch ----

// A finger drawn across the terminal's middle row, through the browser's
// own touch input.
async function swipe(page, context, from, to, { hold = 0 } = {}) {
  const cells = await box(page, ".rows");
  const y = cells.top + cells.height / 2;
  const at = (fraction) => [{ x: cells.left + fraction * cells.width, y }];
  const session = await context.newCDPSession(page);
  await session.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: at(from) });
  if (hold > 0) await page.waitForTimeout(hold);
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

  test("a touch selection is no swipe: a stroke that ends with bytes selected, or a slow one", () =>
    withPage({ ...phone, address: "#screen-10" }, async (page, context) => {
      await shown(page, 10);
      // Bytes selected as a long press and its handles select them.
      await page.evaluate((bytes) => {
        const row = document.querySelectorAll("#terminal .row")[2];
        const span = Array.from(row.children).find((part) => part.textContent.includes(bytes));
        const at = span.textContent.indexOf(bytes);
        document.getSelection().setBaseAndExtent(span.firstChild, at, span.firstChild, at + bytes.length);
      }, "W[i] = W[i-4] xor W[i-1]");
      await swipe(page, context, 0.8, 0.2);
      await settle(page);
      assert.equal((await state(page)).screen, 10, "a stroke that leaves a selection moves no screen");
      assert.equal(await page.evaluate(() => document.getSelection().toString()), "W[i] = W[i-4] xor W[i-1]");
      await page.evaluate(() => document.getSelection().removeAllRanges());
      await swipe(page, context, 0.8, 0.2, { hold: 1500 });
      await settle(page);
      assert.equal((await state(page)).screen, 10, "a slow stroke moves no screen");
      await swipe(page, context, 0.8, 0.2);
      await assertScreen(page, 11);
    }));

  test("a tap on the terminal goes on, and puts no text field in focus", () =>
    withPage({ ...phone, address: "#screen-10" }, async (page) => {
      await shown(page, 10);
      await page.evaluate(() => document.activeElement.blur());
      await page.locator("#terminal").tap();
      await assertScreen(page, 11);
      await settle(page);
      const active = await page.evaluate(() => {
        const element = document.activeElement;
        return { tag: element.tagName, editable: element.isContentEditable, id: element.id };
      });
      assert.notEqual(active.tag, "TEXTAREA");
      assert.notEqual(active.tag, "INPUT");
      assert.equal(active.editable, false);
      assert.deepEqual([(await state(page)).screen, await draws(page)], [11, 2], "one tap, one screen on");
    }));

  test("on its side, a contents jump and Start leave the page at its top, the controls in view", () =>
    withPage({ ...viewports[1], address: "#screen-10" }, async (page) => {
      await shown(page, 10);
      const inView = async () => {
        const next = await box(page, "#next");
        return [await page.evaluate(() => window.scrollY), next.top >= 0 && next.bottom <= viewports[1].height];
      };
      await page.getByRole("link", { name: "Round 1", exact: true }).tap();
      await assertScreen(page, 30);
      assert.deepEqual(await inView(), [0, true], "after the contents");
      await page.getByRole("button", { name: "Start" }).tap();
      await shown(page, 1);
      await settle(page);
      assert.deepEqual(await inView(), [0, true], "after Start");
    }));
});

// ---- Sizes ----

describe("it fits: every column, and on its side every row and the controls", { concurrency: true }, () => {
  for (const viewport of viewports) {
    test(`${viewport.name}, ${viewport.width} x ${viewport.height}, at the end`, () =>
      withPage({ ...viewport, address: `#screen-${kScreens}` }, async (page) => {
        await shown(page, kScreens);
        await page.keyboard.press("Enter");
        await shown(page, kScreens, true);
        await frames(page, 3); // the fit follows the controls a frame after they change
        await assertFits(page, viewport);
        assert.equal(await page.getByRole("button", { name: "Start again" }).isVisible(), true);
      }));
    test(`${viewport.name}, ${viewport.width} x ${viewport.height}`, (t) =>
      withPage({ ...viewport, address: "#screen-31" }, async (page) => {
        await assertScreen(page, 31);
        const cells = await assertFits(page, viewport);
        const font = await page.evaluate(() => parseFloat(getComputedStyle(document.getElementById("terminal")).fontSize));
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
      const upright = await box(page, ".rows");
      await page.setViewportSize({ width: 844, height: 390 });
      await page.waitForFunction(
        (width) => document.querySelector(".rows").getBoundingClientRect().width > width,
        upright.width,
      );
      const sideways = await assertFits(page, viewports[1]);
      assert.equal(await page.locator("#turn").isVisible(), false);
      await assertScreen(page, 31);
    }));
});

// Nothing of the page reaches past the window's right edge: the
// elements shown that do, by their text.
const pastRightEdge = (page) =>
  page.evaluate(() =>
    Array.from(document.querySelectorAll("body *"))
      .filter((element) => element.offsetParent !== null && element.getBoundingClientRect().right > innerWidth + 0.5)
      .map((element) => `${element.tagName} ${element.textContent.slice(0, 30)}`),
  );

// The published example deciphered, at its initial key addition: the
// longest place of the bar, and the ciphertext's box.
const decipheredAddress =
  "#screen-29&key=000102030405060708090a0b0c0d0e0f&ciphertext=0a940bb5416ef045f1c39458c653ea5a";

describe("small phones: every column, the controls and the boxes' last digit", { concurrency: true }, () => {
  for (const viewport of [
    { width: 320, height: 568, touch: true, scale: 2 },
    { width: 360, height: 640, touch: true, scale: 3 },
  ]) {
    for (const [address, screen, boxName] of [
      ["#screen-31", 31, "plaintext"],
      [decipheredAddress, 29, "ciphertext"],
    ]) {
      test(`${viewport.width} x ${viewport.height}, screen ${screen}, the ${boxName}`, () =>
        withPage({ ...viewport, address }, async (page) => {
          await shown(page, screen);
          await frames(page, 3); // the fit follows the controls
          await assertFits(page, viewport);
          const next = await box(page, "#next");
          assert.ok(next.right <= viewport.width, `Next inside: ${next.right}`);
          assert.deepEqual(await pastRightEdge(page), []);
          // Each box holds its 32 digits in groups of eight, or a key's 64
          // on two lines, without scrolling sideways.
          const overflow = (ids) =>
            page.evaluate(
              (names) =>
                names.map((id) => {
                  const field = document.getElementById(id);
                  return [id, field.value.replace(/ /g, "").length, field.scrollWidth - field.clientWidth];
                }),
              ids,
            );
          assert.deepEqual(await overflow(["key", boxName]), [
            ["key", 32, 0],
            [boxName, 32, 0],
          ]);
          await page.locator("#key").fill("00010203 04050607 08090a0b 0c0d0e0f 10111213 14151617 18191a1b 1c1d1e1f");
          assert.deepEqual(await overflow(["key"]), [["key", 64, 0]]);
        }));
    }
  }
});

// The laptop's window zoomed: its viewport in CSS pixels, and the device
// pixels of each.
const zoomed = (zoom) => ({
  width: Math.round(1366 / zoom),
  height: Math.round(768 / zoom),
  scale: zoom,
});
const textSize = (page) =>
  page.evaluate(() => parseFloat(getComputedStyle(document.getElementById("terminal")).fontSize) * devicePixelRatio);

describe("a laptop zoomed in", { concurrency: true }, () => {
  for (const zoom of [1.1, 1.25, 1.5, 1.75, 2]) {
    test(`at ${zoom * 100} %, the text is no smaller in device pixels than at 100 %, every column inside`, async () => {
      // One page after the other: a page's turn is never held while
      // another waits for its own.
      let full;
      await withPage({ address: "#screen-31" }, async (page) => {
        await shown(page, 31);
        full = await textSize(page);
      });
      await withPage({ ...zoomed(zoom), address: "#screen-31" }, async (near) => {
        await shown(near, 31);
        await frames(near, 3);
        const size = await textSize(near);
        assert.ok(size >= full, `${size} device pixels, ${full} at 100 %`);
        const cells = await box(near, ".rows");
        assert.ok(cells.left >= 0 && cells.right <= zoomed(zoom).width, `every column: ${cells.left} ... ${cells.right}`);
        assert.deepEqual(await pastRightEdge(near), []);
      });
    });
  }

  test("at 300 %, the controls and Next within the window's width", () =>
    withPage({ ...zoomed(3), address: "#screen-31" }, async (page) => {
      await shown(page, 31);
      await frames(page, 3);
      for (const selector of [".bar", "#previous", "#place", "#next"]) {
        const part = await box(page, selector);
        assert.ok(part.left >= 0 && part.right <= zoomed(3).width, `${selector}: ${part.left} ... ${part.right}`);
      }
      const cut = await page.evaluate(() =>
        Array.from(document.querySelectorAll(".bar button"))
          .filter((button) => button.scrollWidth > button.clientWidth)
          .map((button) => button.textContent),
      );
      assert.deepEqual(cut, [], "the buttons' words whole");
      assert.deepEqual(await pastRightEdge(page), []);
    }));
});

// ---- Before the program is ready ----

// A page at the address whose program comes late, as on a slow phone
// network: its script (and the page's scripts after it), or, the scripts
// there, its WebAssembly.
const kLate = 3000;
async function slowPage(address, late) {
  const context = await browser.newContext({ viewport: phone, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
  const page = await context.newPage();
  const problems = [];
  page.on("pageerror", (error) => problems.push(error.message));
  if (late === "script") {
    await page.route(/\/aes-tutorial\.js$/, async (route) => {
      await new Promise((done) => setTimeout(done, kLate));
      await route.continue();
    });
  } else {
    await context.addInitScript((delay) => {
      const compile = WebAssembly.compile;
      WebAssembly.compile = (...args) =>
        new Promise((done) => setTimeout(done, delay)).then(() => compile.apply(WebAssembly, args));
    }, kLate);
  }
  await page.goto(server.url + address, { waitUntil: "domcontentloaded" });
  return { page, context, problems };
}

const controlsLook = (page) =>
  page.evaluate(() =>
    ["previous", "next"].map((id) => {
      const button = document.getElementById(id);
      return [id, button.getAttribute("aria-disabled"), getComputedStyle(button).backgroundColor];
    }),
  );
const disabledLook = [
  ["previous", "true", "rgb(136, 136, 136)"],
  ["next", "true", "rgb(136, 136, 136)"],
];

describe("before the program is ready", { concurrency: true }, () => {
  test("Previous and Next are disabled, the place says so, and a tap on Next is carried out once it is", async () => {
    const { page, context, problems } = await slowPage("", "script");
    try {
      await page.waitForFunction(() => document.querySelectorAll("script[src]").length === 7);
      assert.deepEqual(await controlsLook(page), disabledLook);
      assert.equal((await page.locator("#place").innerText()).trim(), "Loading…");
      // Forced: a tap waits for a button that says it is disabled.
      await page.getByRole("button", { name: "Next" }).tap({ force: true });
      assert.equal(await page.locator("#place-screen").textContent(), "Loading…", "tapped before it is ready");
      await assertScreen(page, 2);
      const ready = (await controlsLook(page)).map(([id, disabled]) => [id, disabled]);
      assert.deepEqual(ready, [
        ["previous", "false"],
        ["next", "false"],
      ]);
      assert.equal(await page.locator("#place-screen").textContent(), "Screen 2 of 78");
      assert.deepEqual(problems, []);
    } finally {
      await context.close();
    }
  });

  test("a link to another screen says which on its blank terminal, and a tap meanwhile goes on from there", async () => {
    const { page, context, problems } = await slowPage("#screen-31", "compilation");
    try {
      // The page's scripts have come; the program has not.
      await page.waitForFunction(() => typeof tutorialForm === "object");
      const loading = () =>
        page.evaluate(() => getComputedStyle(document.getElementById("terminal"), "::after").content);
      assert.equal(await loading(), '"Loading screen 31…"');
      assert.deepEqual(await controlsLook(page), disabledLook);
      await page.getByRole("button", { name: "Next" }).tap({ force: true });
      assert.equal(await loading(), '"Loading screen 31…"', "tapped before it is ready");
      await assertScreen(page, 32);
      assert.equal(await loading(), "none");
      assert.deepEqual(problems, []);
    } finally {
      await context.close();
    }
  });
});

// ---- Forced colours ----

test("in forced colours, Previous and Next keep an edge and their disabled look", () =>
  withPage({ address: "#screen-1", forcedColors: "active" }, async (page) => {
    await shown(page, 1);
    const look = await page.evaluate(() =>
      ["previous", "next"].map((id) => {
        const style = getComputedStyle(document.getElementById(id));
        return {
          style: style.borderTopStyle,
          width: parseFloat(style.borderTopWidth),
          edge: style.borderTopColor,
          text: style.color,
        };
      }),
    );
    for (const { style, width } of look) assert.ok(style === "solid" && width >= 1, `${style} ${width}`);
    assert.notEqual(look[0].text, look[1].text, "Previous, disabled on screen 1, looks it");
    assert.notEqual(look[0].edge, look[1].edge);
  }));

// ---- Accessibility ----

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
