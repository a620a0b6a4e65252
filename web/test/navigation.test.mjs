// Where the learner is, and the address that says it: the history's
// entries that Back and Forward go through, the page at its top after a
// jump, and the place and the moves before the program is ready.
import { describe, test } from "node:test";
import assert from "node:assert/strict";
import { box, browser, phone, server, settle, viewports, withPage } from "./browser.mjs";
import { appendixBAddress, appendixBArguments, compact, form } from "./examples.mjs";
import { assertScreen, screens, shown } from "./screens.mjs";

const kScreens = screens.length;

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

// ---- Jumps ----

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
      await page.waitForFunction(() => document.querySelectorAll("script[src]").length === pageScripts.length);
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
