// The form of one's own example: its boxes, and the program's word on a
// value beside its box.
import { describe, test } from "node:test";
import assert from "node:assert/strict";
import { join } from "node:path";
import { pathToFileURL } from "node:url";
import { axeViolations, box, browser, desktop, draws, focused, phone, settle, withPage } from "./browser.mjs";
import { appendixB, appendixBAddress, asShown, boxFaults, form, gridAt, shownWith } from "./examples.mjs";
import { readScreen, shown, state } from "./screens.mjs";
import { siteDir } from "./site.mjs";

describe("the form", { concurrency: true }, () => {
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
