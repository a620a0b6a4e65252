// The program run on one's own example: FIPS-197 Appendix B's values on
// its screens, and its runs anew.
import { describe, test } from "node:test";
import assert from "node:assert/strict";
import { focused, withPage } from "./browser.mjs";
import {
  appendixB,
  appendixBAddress,
  appendixBArguments,
  appendixBValues,
  asShown,
  compact,
  form,
  ownBox,
  gridAt,
  ownArguments,
  shownWith,
} from "./examples.mjs";
import { assertScreen, golden, readScreen, screens, shown, state } from "./screens.mjs";

const kScreens = screens.length;

// Counts, inside the page, the WebAssembly it compiles (a module from
// bytes, by any of the calls that make one) and the instances it makes:
// window.wasm.
function countWasm() {
  const counts = { compiled: 0, instances: 0 };
  window.wasm = counts;
  const wasm = WebAssembly;
  const { compile, compileStreaming, instantiate, instantiateStreaming } = wasm;
  wasm.compile = (...args) => {
    counts.compiled += 1;
    return compile(...args);
  };
  wasm.compileStreaming = (...args) => {
    counts.compiled += 1;
    return compileStreaming(...args);
  };
  wasm.instantiate = (source, ...more) => {
    if (!(source instanceof wasm.Module)) counts.compiled += 1;
    counts.instances += 1;
    return instantiate(source, ...more);
  };
  wasm.instantiateStreaming = (...args) => {
    counts.compiled += 1;
    counts.instances += 1;
    return instantiateStreaming(...args);
  };
}

describe("one's own example run", { concurrency: true }, () => {
  // The first run, Start on an example, Start refused (its run and one for
  // each box), and Start again: six runs of one compiled module.
  test("the program is compiled once, for the first run, and every later run is a new instance of it", () =>
    withPage({}, async (page, context) => {
      // Counted from a reload, once the first load has fetched all it asks.
      await shownWith(page, [], 1);
      await context.addInitScript(countWasm);
      await page.reload();
      await shownWith(page, [], 1);
      await form(page).getByLabel("Fill in a published example").selectOption({ label: "FIPS-197, Appendix B" });
      await form(page).getByRole("button", { name: "Start" }).click();
      await shownWith(page, appendixBArguments, 1);
      await ownBox(page, "Key").fill("00");
      await form(page).getByRole("button", { name: "Start" }).click();
      await page.waitForFunction(() => document.getElementById("key-message").textContent !== "");
      await page.getByRole("navigation", { name: "Contents" }).getByRole("link", { name: "Results" }).click();
      await page.keyboard.press("Enter");
      await page.getByRole("button", { name: "Start again" }).click();
      await page.waitForFunction(() => window.tutorialState.pauses === 1);
      assert.deepEqual(await page.evaluate(() => window.wasm), { compiled: 1, instances: 6 });
    }));


  test("FIPS-197 Appendix B from the form: screen 5, every round's values, the results", () =>
    withPage({ address: "#screen-10" }, async (page) => {
      await shown(page, 10);
      await form(page).getByLabel("Fill in a published example").selectOption({ label: "FIPS-197, Appendix B" });
      assert.deepEqual(
        [await ownBox(page, "Key").inputValue(), await ownBox(page, "Plaintext").inputValue()],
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
});
