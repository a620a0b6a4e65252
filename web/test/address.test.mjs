// The page's address: the screen and the example it names, kept as the
// learner moves, opened anew or typed into the open page, and what the
// page says of one it cannot run.
import { describe, test } from "node:test";
import assert from "node:assert/strict";
import { assertFits, withPage } from "./browser.mjs";
import {
  appendixB,
  appendixBAddress,
  asShown,
  boxFaults,
  compact,
  form,
  gridAt,
  ownArguments,
  shownWith,
} from "./examples.mjs";
import { assertScreen, readScreen, shown, state } from "./screens.mjs";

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

// ---- With one's own example ----

describe("an address with one's own example", { concurrency: true }, () => {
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
});
