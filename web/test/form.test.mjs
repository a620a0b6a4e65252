// The form of one's own example: its boxes, and the program's word on a
// value beside its box.
import { describe, test } from "node:test";
import assert from "node:assert/strict";
import { join } from "node:path";
import { pathToFileURL } from "node:url";
import {
  axeViolations,
  box,
  browser,
  desktop,
  draws,
  everyday,
  focused,
  phone,
  settle,
  withPage,
} from "./browser.mjs";
import {
  appendixB,
  appendixBAddress,
  appendixCPlaintext,
  asShown,
  boxFaults,
  boxLabels,
  choice,
  choose,
  chosen,
  compact,
  comparedBox,
  comparedFaults,
  comparedWith,
  direction,
  directionOf,
  form,
  ownBox,
  gridAt,
  publishedExamples,
  shownWith,
  tutorialCiphertext,
  tutorialExample,
} from "./examples.mjs";
import { assertScreen, readScreen, shown, state } from "./screens.mjs";
import { siteDir } from "./site.mjs";
import { untilRun } from "./waits.mjs";

describe("the form", { concurrency: true }, () => {
  test("typing in a box is typing, and Enter there starts", () =>
    withPage({ address: "#screen-10" }, async (page) => {
      await shown(page, 10);
      const key = ownBox(page, "Key");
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

  // As Enter in the terminal, not a form's Start, which would run the
  // example anew from screen 1.
  for (const [role, name] of [
    ["checkbox", "Show more working"],
    ["checkbox", "Practice: work it out first"],
    ["radio", "Encipher"],
    ["radio", "Decipher"],
  ]) {
    test(`Enter on the ${role} ${name} goes on a screen`, () =>
      withPage({ address: "#screen-10" }, async (page) => {
        await shown(page, 10);
        await form(page).getByRole(role, { name }).focus();
        await page.keyboard.press("Enter");
        await shown(page, 11);
        await settle(page);
        const { screen, pauses, arguments: args } = await state(page);
        assert.deepEqual([screen, pauses, args], [11, 11, []], "the same run, one screen on");
        const ticked = await Promise.all((await form(page).getByRole("checkbox").all()).map((box) => box.isChecked()));
        assert.deepEqual([await direction(page), ticked], ["Encipher", [false, false]], "the form as it was");
      }));
  }

  describe("a value the program refuses is said beside its box, and the tutorial stays", { concurrency: true }, () => {
    for (const [name, box, message, value] of boxFaults) {
      test(name, () =>
        withPage({ address: "#screen-10" }, async (page) => {
          await shown(page, 10);
          // A ciphertext's box is shown once Decipher is chosen.
          if (box === "ciphertext") await choose(page, "Decipher");
          const field = ownBox(page, boxLabels[box]);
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
          assert.equal(await direction(page), directionOf(box));
          assert.equal(await page.locator(`#${other}-message`).textContent(), "");
          assert.equal(await page.locator(`#${other}`).getAttribute("aria-invalid"), null);
          // The tutorial as it was: the same run on the same screen.
          const now = await state(page);
          assert.deepEqual([now.arguments, now.screen, now.pauses, await draws(page)], [[], 10, 10, 1]);
          assert.ok(page.url().endsWith("#screen-10"), page.url());
          // Mended, it starts.
          const mended = { key: appendixB.key, plaintext: appendixB.plaintext, ciphertext: appendixB.output };
          await field.fill(mended[box]);
          await field.press("Enter");
          await shown(page, 1);
          assert.equal((await state(page)).arguments[2], `--${box === "key" ? "plaintext" : box}`);
          assert.equal(await said.textContent(), "");
          assert.equal(await field.getAttribute("aria-invalid"), null);
          assert.equal(await field.getAttribute("aria-describedby"), null);
        }));
    }
  });

  // What the boxes hold.
  const boxes = (page) =>
    Promise.all(["Key", "Plaintext"].map((label) => ownBox(page, label).inputValue()));

  const fillsIn = "every published example of the list fills in its own key and plaintext, and Start runs it";
  describe(fillsIn, { concurrency: true }, () => {
    for (const [name, key, plaintext] of publishedExamples) {
      test(name, () =>
        withPage({ address: `#screen-10${appendixBAddress}` }, async (page) => {
          await shown(page, 10);
          await choice(page).selectOption({ label: name });
          assert.deepEqual(await boxes(page), [key, plaintext]);
          await form(page).getByRole("button", { name: "Start" }).click();
          await shownWith(page, ["--key", key, "--plaintext", plaintext], 1);
          assert.equal(await chosen(page), name);
          // The tutorial's own example has the bare address, and nothing to
          // go back to.
          const own = key === tutorialExample && plaintext === tutorialExample;
          const address = own ? "#screen-1" : `#screen-1&key=${compact(key)}&plaintext=${compact(plaintext)}`;
          assert.ok(page.url().endsWith(address), `${page.url()}, not ${address}`);
          const back = form(page).getByRole("button", { name: "Back to the tutorial's own example" });
          assert.equal(await back.isVisible(), !own);
        }));
    }
  });

  // What the boxes of a direction hold, and which of the blocks' boxes is
  // shown.
  const deciphering = (page) =>
    Promise.all([
      ...["Key", "Ciphertext"].map((label) => ownBox(page, label).inputValue()),
      ...["Plaintext", "Ciphertext"].map((label) => ownBox(page, label).isVisible()),
    ]);

  const decipherFillsIn = "deciphering, every published example of the list fills in its key and ciphertext, and Start runs it";
  describe(decipherFillsIn, { concurrency: true }, () => {
    for (const [name, key, , ciphertext] of publishedExamples) {
      test(name, () =>
        withPage({ address: `#screen-10${appendixBAddress}` }, async (page) => {
          await shown(page, 10);
          await choose(page, "Decipher");
          await choice(page).selectOption({ label: name });
          assert.deepEqual(await deciphering(page), [key, ciphertext, false, true]);
          await form(page).getByRole("button", { name: "Start" }).click();
          await shownWith(page, ["--key", key, "--ciphertext", ciphertext], 1);
          assert.equal(await chosen(page), name);
          // Even the published example deciphered names both values.
          const address = `#screen-1&key=${compact(key)}&ciphertext=${compact(ciphertext)}`;
          assert.ok(page.url().endsWith(address), `${page.url()}, not ${address}`);
          const back = form(page).getByRole("button", { name: "Back to the tutorial's own example" });
          assert.equal(await back.isVisible(), true);
        }));
    }
  });

  test("Decipher with FIPS-197 C.3 from the form runs the inverse cipher to its plaintext", () =>
    withPage({ address: "#screen-10" }, async (page) => {
      await shown(page, 10);
      const [name, key, , ciphertext] = publishedExamples[4];
      await choose(page, "Decipher");
      await choice(page).selectOption({ label: name });
      await ownBox(page, "Ciphertext").press("Enter");
      await shownWith(page, ["--key", key, "--ciphertext", ciphertext], 1);
      assert.equal(await page.locator("#place").textContent(), "Screen 1 of 104 Introduction");
      assert.equal(await direction(page), "Decipher");
      assert.deepEqual(await deciphering(page), [key, ciphertext, false, true]);
      await page.getByRole("navigation", { name: "Contents" }).getByRole("link", { name: "Results" }).click();
      await shown(page, 104);
      assert.equal((await readScreen(page)).rows[3], `     Plain Text  ${asShown(appendixCPlaintext)}`);
      assert.equal(await page.locator("#place").textContent(), "Screen 104 of 104 Results");
    }));

  test("switching the direction keeps the key, and the list's example fills in the block of the new one", () =>
    withPage({ address: "#screen-10" }, async (page) => {
      await shown(page, 10);
      const enciphering = (p) =>
        Promise.all([
          ...["Key", "Plaintext"].map((label) => ownBox(p, label).inputValue()),
          ...["Plaintext", "Ciphertext"].map((label) => ownBox(p, label).isVisible()),
        ]);
      // One's own key: kept, and the tutorial's own ciphertext beside it.
      await ownBox(page, "Key").fill(appendixB.key);
      await choose(page, "Decipher");
      assert.deepEqual(await deciphering(page), [appendixB.key, publishedExamples[0][3], false, true], "own key");
      assert.equal(await chosen(page), "Choose one");
      // A published example, in one direction and then the other.
      const [name, key, plaintext, ciphertext] = publishedExamples[2];
      await choice(page).selectOption({ label: name });
      await choose(page, "Encipher");
      assert.deepEqual(await enciphering(page), [key, plaintext, true, false], `${name} enciphered`);
      await choose(page, "Decipher");
      assert.deepEqual(await deciphering(page), [key, ciphertext, false, true], `${name} deciphered`);
      assert.equal(await chosen(page), name);
      // Switching starts nothing.
      assert.deepEqual([(await state(page)).arguments, (await state(page)).screen], [[], 10]);
    }));

  test("typing in a box after choosing an example puts the list back to none, and choosing it again fills it in", () =>
    withPage({ address: "#screen-10" }, async (page) => {
      await shown(page, 10);
      const [name, key, plaintext] = publishedExamples[3];
      for (const label of ["Key", "Plaintext"]) {
        await choice(page).selectOption({ label: name });
        assert.equal(await chosen(page), name);
        await ownBox(page, label).press("End");
        await ownBox(page, label).press("Backspace");
        assert.equal(await chosen(page), "Choose one", `typing in the ${label} box`);
        await choice(page).selectOption({ label: name });
        assert.deepEqual(await boxes(page), [key, plaintext], `${name} chosen again after typing in the ${label} box`);
      }
    }));

  test("choosing an example after refused boxes takes back what was said of them", () =>
    withPage({ address: "#screen-10" }, async (page) => {
      await shown(page, 10);
      await ownBox(page, "Key").fill("00");
      await ownBox(page, "Plaintext").fill("0g");
      await form(page).getByRole("button", { name: "Start" }).click();
      await page.waitForFunction(() =>
        ["key", "plaintext"].every((id) => document.getElementById(`${id}-message`).textContent !== ""),
      );
      await choice(page).selectOption({ label: publishedExamples[1][0] });
      for (const id of ["key", "plaintext"]) {
        const field = page.locator(`#${id}`);
        assert.deepEqual(
          [
            await page.locator(`#${id}-message`).textContent(),
            await field.getAttribute("aria-invalid"),
            await field.getAttribute("aria-describedby"),
          ],
          ["", null, null],
          id,
        );
      }
    }));

  test("upper-case digits go into the address in lower case; so typed, the published bytes are the published example", () =>
    withPage({ address: "#screen-10" }, async (page) => {
      await shown(page, 10);
      const key = ownBox(page, "Key");
      const plaintext = ownBox(page, "Plaintext");
      const back = form(page).getByRole("button", { name: "Back to the tutorial's own example" });
      await key.fill(appendixB.key.toUpperCase());
      await form(page).getByRole("button", { name: "Start" }).click();
      await shownWith(page, ["--key", appendixB.key.toUpperCase(), "--plaintext", tutorialExample], 1);
      const lower = `#screen-1&key=${compact(appendixB.key)}&plaintext=${compact(tutorialExample)}`;
      assert.ok(page.url().endsWith(lower), page.url());
      assert.equal(await back.isVisible(), true);
      const published = tutorialExample.toUpperCase();
      await key.fill(published);
      await plaintext.fill(published);
      await plaintext.press("Enter");
      await shownWith(page, ["--key", published, "--plaintext", published], 1);
      assert.ok(page.url().endsWith("#screen-1"), page.url());
      assert.equal(await back.isVisible(), false);
      assert.equal(await chosen(page), publishedExamples[0][0]);
    }));

  // A key of 64 digits as FIPS-197 prints it, with its blanks, and the
  // names of the list.
  describe("the boxes show a whole AES-256 key and a plaintext, the list whole names", { concurrency: true }, () => {
    for (const viewport of everyday) {
      test(viewport.name, () =>
        withPage({ ...viewport, address: "#screen-10" }, async (page) => {
          await shown(page, 10);
          const [, key, plaintext] = publishedExamples[4];
          await ownBox(page, "Key").fill(key);
          await ownBox(page, "Plaintext").fill(plaintext);
          const hidden = await page.evaluate(() =>
            ["key", "plaintext"].map((id) => {
              const field = document.getElementById(id);
              return [id, field.scrollWidth - field.clientWidth, field.scrollHeight - field.clientHeight];
            }),
          );
          assert.deepEqual(hidden, [
            ["key", 0, 0],
            ["plaintext", 0, 0],
          ]);
          // As wide as the list would be were it as wide as its longest name.
          const widths = await page.evaluate(() => {
            const list = document.getElementById("example-choice");
            const free = list.cloneNode(true);
            free.removeAttribute("id");
            free.style.cssText = "position: absolute; width: auto; min-width: 0; max-width: none";
            list.parentElement.append(free);
            const needed = free.offsetWidth;
            free.remove();
            return [list.offsetWidth, needed];
          });
          assert.ok(widths[0] >= widths[1], `the list ${widths[0]} px wide, its longest name needs ${widths[1]}`);
        }));
    }
  });

  // Unicode's space separators, as a key copied from a PDF may have them.
  test("a key whose groups Unicode's space separators part is read by its digits", () =>
    withPage({ address: "#screen-10" }, async (page) => {
      await shown(page, 10);
      const [, key, plaintext] = publishedExamples[4];
      const parted = key.split(" ").reduce((text, group, n) => text + "\u00a0\u2009\u202f\u3000"[n % 4] + group);
      await ownBox(page, "Key").fill(parted);
      await ownBox(page, "Plaintext").fill(plaintext);
      await form(page).getByRole("button", { name: "Start" }).click();
      await shownWith(page, ["--key", parted, "--plaintext", plaintext], 1);
      assert.equal(await page.locator("#place-screen").textContent(), "Screen 1 of 104");
      assert.ok(page.url().endsWith(`#screen-1&key=${compact(key)}&plaintext=${compact(plaintext)}`), page.url());
      assert.equal(await chosen(page), publishedExamples[4][0]);
    }));

  test("on a phone the form is below the terminal and its controls, and takes no focus", () =>
    withPage({ ...phone, address: "#screen-10" }, async (page) => {
      await shown(page, 10);
      const own = await box(page, "#own");
      const bar = await box(page, ".bar");
      assert.ok(own.top >= bar.bottom, `the form at ${own.top}, the controls end at ${bar.bottom}`);
      assert.equal(await focused(page), "terminal");
      await ownBox(page, "Key").tap();
      assert.equal(await focused(page), "key", "a tap on a box gives it the keyboard");
    }));

  for (const [size, viewport, chosenDirection, block] of [
    ["desktop", desktop, "Encipher", "plaintext"],
    ["phone", phone, "Encipher", "plaintext"],
    ["desktop, deciphering", desktop, "Decipher", "ciphertext"],
    ["phone, deciphering", phone, "Decipher", "ciphertext"],
  ]) {
    test(`axe finds nothing with the form's messages and the address's, ${size}`, () =>
      withPage({ ...viewport, address: "#screen-31&key=00" }, async (page) => {
        await shown(page, 31);
        await choose(page, chosenDirection);
        await ownBox(page, "Key").fill("2b7e1516 28aed2a6 abf7158g 09cf4f3c");
        await ownBox(page, boxLabels[block]).fill("");
        await form(page).getByRole("button", { name: "Start" }).click();
        await page.waitForFunction((id) => document.getElementById(id).textContent !== "", `${block}-message`);
        assert.equal(await page.locator("#address-fault").isVisible(), true);
        assert.deepEqual(await axeViolations(page), []);
      }));
  }
});

// "Show more working": FIPS-197 Appendix A's rows on the key schedule's
// first-word screens, rows 8 to 14 from column 30, as the program's
// --detail draws them. For the published key and W[4]: worked out from the
// S-box, S(0D) = D7, S(0E) = AB, S(0F) = 76, S(0C) = FE.
const publishedW4 = [
  "temp = W[3]           0C 0D 0E 0F",
  "After RotWord()       0D 0E 0F 0C",
  "After SubWord()       D7 AB 76 FE",
  "Rcon[1]               01 00 00 00",
  "After XOR with Rcon   D6 AB 76 FE",
  "w[i-Nk] = W[0]        00 01 02 03",
  "w[i] = W[4]           D6 AA 74 FD",
];
const working = async (page) => (await readScreen(page)).rows.slice(7, 14).map((row) => row.slice(29));
const moreWorking = (page) => form(page).getByRole("checkbox", { name: "Show more working" });

describe("Show more working", { concurrency: true }, () => {
  test("on a laptop, ticking it or clearing it is said, where the box may be out of sight", () =>
    withPage({ ...desktop, address: "#screen-9" }, async (page) => {
      await shown(page, 9);
      const said = () => page.getByRole("status").textContent();
      await moreWorking(page).check();
      await shownWith(page, ["--detail"], 9);
      assert.equal(await said(), "Screen 9, now with more working");
      await moreWorking(page).uncheck();
      await shownWith(page, [], 9);
      assert.equal(await said(), "Screen 9, now without more working");
      // The next move says the place again.
      await page.locator("#terminal").focus();
      await page.keyboard.press("Enter");
      await shown(page, 10);
      assert.equal(await said(), "Screen 10 of 78, Key schedule");
    }));

  test("ticked on screen 9, the address opened anew, then cleared", () =>
    withPage({ address: "#screen-9" }, async (page, context) => {
      await shown(page, 9);
      assert.deepEqual(await working(page), Array(7).fill(""), "without it");
      await moreWorking(page).check();
      await shownWith(page, ["--detail"], 9);
      assert.deepEqual(await working(page), publishedW4);
      assert.ok(page.url().endsWith("#screen-9&detail"), page.url());
      assert.equal(await focused(page), "detail", "the box keeps the focus");
      assert.deepEqual(await axeViolations(page), []);
      // Opened anew, the address runs with it.
      const fresh = await context.newPage();
      await fresh.goto(page.url());
      await shownWith(fresh, ["--detail"], 9);
      assert.deepEqual(await working(fresh), publishedW4, "opened anew");
      assert.equal(await moreWorking(fresh).isChecked(), true);
      // Cleared: the run without it, as the terminal shows it.
      await moreWorking(fresh).uncheck();
      await shownWith(fresh, [], 9);
      await assertScreen(fresh, 9);
      assert.ok(fresh.url().endsWith("#screen-9"), fresh.url());
      await fresh.close();
    }));

  test("the choice stays with Start, Again and the tutorial's own example; from the end it goes to the last screen", () =>
    withPage({ address: "#screen-77" }, async (page) => {
      await shown(page, 77);
      await page.keyboard.press("Enter");
      await page.keyboard.press("Enter");
      await shown(page, 78, true);
      await moreWorking(page).check();
      await shownWith(page, ["--detail"], 78);
      assert.equal((await state(page)).end, false, "the last screen, not the end");
      assert.ok(page.url().endsWith("#screen-78&detail"), page.url());
      // Start runs the boxes' example with it.
      const [name, key, , ciphertext] = publishedExamples[2];
      await choose(page, "Decipher");
      await choice(page).selectOption({ label: name });
      await form(page).getByRole("button", { name: "Start" }).click();
      await shownWith(page, ["--key", key, "--ciphertext", ciphertext, "--detail"], 1);
      assert.ok(page.url().endsWith(`#screen-1&key=${compact(key)}&ciphertext=${compact(ciphertext)}&detail`), page.url());
      // Again, at the end.
      await page.getByRole("navigation", { name: "Contents" }).getByRole("link", { name: "Results" }).click();
      await shown(page, 78);
      await page.keyboard.press("Enter");
      await shown(page, 78, true);
      await page.getByRole("button", { name: "Start again" }).click();
      await shownWith(page, ["--key", key, "--ciphertext", ciphertext, "--detail"], 1);
      // Back to the tutorial's own example.
      await form(page).getByRole("button", { name: "Back to the tutorial's own example" }).click();
      await shownWith(page, ["--detail"], 1);
      assert.equal(await moreWorking(page).isChecked(), true);
      assert.ok(page.url().endsWith("#screen-1&detail"), page.url());
    }));
});

// "Practice: work it out first": the program's --practice, whose first
// question is the key schedule's first new word, on row 24 from column 2.
const practiceBox = (page) => form(page).getByRole("checkbox", { name: "Practice: work it out first" });
const questionRow = async (page) => (await readScreen(page)).rows[23].trimEnd();

test("Practice, ticked on screen 9, asks there, the address keeps it, and cleared it shows the screen again", () =>
  withPage({ address: "#screen-9" }, async (page) => {
    await shown(page, 9);
    await practiceBox(page).check();
    await shownWith(page, ["--practice"], 9);
    assert.equal(await questionRow(page), " W[4], 8 hex digits (Enter alone shows it):");
    assert.ok(page.url().endsWith("#screen-9&practice"), page.url());
    assert.equal(await focused(page), "answer-line", "the question's box takes the focus");
    await moreWorking(page).check();
    await shownWith(page, ["--detail", "--practice"], 9);
    assert.ok(page.url().endsWith("#screen-9&detail&practice"), page.url());
    await moreWorking(page).uncheck();
    await practiceBox(page).uncheck();
    await shownWith(page, [], 9);
    await assertScreen(page, 9);
    assert.ok(page.url().endsWith("#screen-9"), page.url());
  }));

test("Practice, ticked on screen 14, counts the three questions before it as shown", () =>
  withPage({ address: "#screen-14" }, async (page) => {
    await shown(page, 14);
    await practiceBox(page).check();
    await untilRun(page, { arguments: ["--practice"], screen: 14, asked: 3, question: null });
    await page.evaluate(() => (location.hash = "#screen-9&practice"));
    await shown(page, 9);
    assert.equal((await questionRow(page)).slice(0, 58).trimEnd(), " W[4]: D6AA74FD, shown.");
  }));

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
  await ownBox(page, box === "key" ? "Key" : "Plaintext").fill(value);
  await form(page).getByRole("button", { name: "Start" }).click();
  await page.waitForFunction((id) => document.getElementById(id).textContent !== "", `${box}-message`);
  assert.equal(await page.locator(`#${box}-message`).textContent(), message, name);
  assert.deepEqual(errors, []);
  await context.close();
});

// "Compare with": a second block of the direction and a second key, each
// optional, run as the program's --compare and --compare-key.
const oneBitAway = (page) => comparedWith(page).getByRole("button", { name: "One bit away" });
const start = (page) => form(page).getByRole("button", { name: "Start" });
const c1Plaintext = "00112233 44556677 8899aabb ccddeeff";
const c1Flipped = "80112233 44556677 8899aabb ccddeeff";
const [, c3Key] = publishedExamples[4];
const c3KeyFlipped = `${c3Key.slice(0, -2)}1e`;

describe("One bit away fills the compared block's box, labelled for the direction, with the first bit flipped", { concurrency: true }, () => {
  // [direction, the block typed, the compared block's box then]
  for (const [chosenDirection, typed, flipped] of [
    ["Encipher", c1Plaintext, c1Flipped],
    ["Encipher", c1Flipped, c1Plaintext],
    // 0x32 has its top bit clear, 0xF0 set; blanks anywhere, either case.
    ["Encipher", appendixB.plaintext, "b243f6a8 885a308d 313198a2 e0370734"],
    ["Encipher", "F0 11 22 33\u00a044 55 66 77 88 99 AA BB CC DD EE FF", "70112233 44556677 8899aabb ccddeeff"],
    ["Decipher", tutorialCiphertext, "8a940bb5 416ef045 f1c39458 c653ea5a"],
  ]) {
    test(`${chosenDirection}, ${typed}`, () =>
      withPage({ address: "#screen-10" }, async (page) => {
        await shown(page, 10);
        await choose(page, chosenDirection);
        const block = chosenDirection === "Encipher" ? "Plaintext" : "Ciphertext";
        await ownBox(page, block).fill(typed);
        await oneBitAway(page).click();
        const compared = comparedBox(page, block);
        await page.waitForFunction((value) => document.getElementById("compare").value === value, flipped);
        assert.equal(await compared.getAttribute("id"), "compare", `the compared box is labelled ${block}`);
        assert.deepEqual([(await state(page)).arguments, (await state(page)).screen], [[], 10], "it starts nothing");
      }));
  }
});

describe("the compared boxes show a whole block and a whole AES-256 key", { concurrency: true }, () => {
  for (const viewport of everyday) {
    test(viewport.name, () =>
      withPage({ ...viewport, address: "#screen-10" }, async (page) => {
        await shown(page, 10);
        await comparedBox(page, "Plaintext").fill(c1Flipped);
        await comparedBox(page, "Key").fill(c3Key);
        const hidden = await page.evaluate(() =>
          ["compare", "compare-key"].map((id) => {
            const field = document.getElementById(id);
            return [id, field.scrollWidth - field.clientWidth, field.scrollHeight - field.clientHeight];
          }),
        );
        assert.deepEqual(hidden, [
          ["compare", 0, 0],
          ["compare-key", 0, 0],
        ]);
      }));
  }
});

test("Start with the C.1 plaintext one bit away runs the program compared, the address keeping it", () =>
  withPage({ address: "#screen-10" }, async (page) => {
    await shown(page, 10);
    await choice(page).selectOption({ label: publishedExamples[2][0] });
    await oneBitAway(page).click();
    await page.waitForFunction((value) => document.getElementById("compare").value === value, c1Flipped);
    await start(page).click();
    await shownWith(page, ["--key", publishedExamples[2][1], "--plaintext", c1Plaintext, "--compare", c1Flipped], 1);
    const c1 = `&key=${compact(publishedExamples[2][1])}&plaintext=${compact(c1Plaintext)}`;
    const address = `#screen-1${c1}&compare=${compact(c1Flipped)}`;
    assert.ok(page.url().endsWith(address), `${page.url()}, not ${address}`);
    assert.equal(await chosen(page), publishedExamples[2][0], "the list names the example compared");
    assert.equal(await comparedBox(page, "Plaintext").inputValue(), c1Flipped);
    // Cleared, the box compares with nothing.
    await comparedBox(page, "Plaintext").fill(" ");
    await start(page).click();
    await shownWith(page, ["--key", publishedExamples[2][1], "--plaintext", c1Plaintext], 1);
    assert.ok(page.url().endsWith(`#screen-1${c1}`), page.url());
  }));

test("One bit away with a block the program refuses says so beside the block's box and leaves the compared box", () =>
  withPage({ address: "#screen-10" }, async (page) => {
    await shown(page, 10);
    const [name, , message, value] = boxFaults.find(([, box]) => box === "plaintext");
    await ownBox(page, "Plaintext").fill(value);
    await comparedBox(page, "Plaintext").fill(c1Flipped);
    await oneBitAway(page).click();
    await page.waitForFunction(() => document.getElementById("plaintext-message").textContent !== "");
    assert.equal(await page.locator("#plaintext-message").textContent(), message, name);
    assert.equal(await focused(page), "plaintext");
    assert.equal(await comparedBox(page, "Plaintext").inputValue(), c1Flipped);
  }));

describe("a compared value the program refuses is said beside its box, and the tutorial stays", { concurrency: true }, () => {
  const labels = { compare: "Plaintext", "compare-key": "Key" };
  const mended = { compare: c1Flipped, "compare-key": "00010203 04050607 08090a0b 0c0d0e0e" };
  for (const [name, box, message, value] of comparedFaults) {
    test(name, () =>
      withPage({ address: "#screen-10" }, async (page) => {
        await shown(page, 10);
        const field = comparedBox(page, labels[box]);
        await field.fill(value);
        await start(page).click();
        const said = page.locator(`#${box}-message`);
        await page.waitForFunction((id) => document.getElementById(id).textContent !== "", `${box}-message`);
        assert.equal(await said.textContent(), message);
        assert.deepEqual(
          [await field.getAttribute("aria-invalid"), await field.getAttribute("aria-describedby"), await focused(page)],
          ["true", `${box}-message`, box],
        );
        for (const other of ["key", "plaintext", "compare", "compare-key"].filter((id) => id !== box)) {
          assert.equal(await page.locator(`#${other}-message`).textContent(), "", other);
        }
        const now = await state(page);
        assert.deepEqual([now.arguments, now.screen, now.pauses, await draws(page)], [[], 10, 10, 1]);
        await field.fill(mended[box]);
        await start(page).click();
        await shown(page, 1);
        assert.deepEqual((await state(page)).arguments.slice(-2), [`--${box}`, mended[box]]);
        assert.equal(await said.textContent(), "");
        assert.equal(await field.getAttribute("aria-invalid"), null);
      }));
  }
});

// A compared key is judged beside the key, whose size it must have; what
// is wrong with the key itself is said beside the key's box alone.
describe("a compared key is judged beside the key", { concurrency: true }, () => {
  // [what, key, plaintext, compared key, what is said beside key,
  // plaintext and compared key]
  for (const [what, key, plaintext, compareKey, said] of [
    [
      "of the key's 64 digits, with a plaintext refused",
      c3Key,
      "0g",
      c3KeyFlipped,
      [
        "",
        "'g' at character 2 is not a hex digit; hex digits are 0-9 and a-f, and a block written as text must be given as its bytes in hex",
        "",
      ],
    ],
    [
      "of 32 digits beside a key of 64",
      c3Key,
      c1Plaintext,
      tutorialExample,
      ["", "", "32 hex digits, but the key has 64: compare keys of one size"],
    ],
    [
      "beside a key refused",
      "00",
      c1Plaintext,
      tutorialExample,
      ["2 hex digits (1 byte); a key is 32, 48 or 64 hex digits (16, 24 or 32 bytes)", "", ""],
    ],
  ]) {
    test(what, () =>
      withPage({ address: "#screen-10" }, async (page) => {
        await shown(page, 10);
        await ownBox(page, "Key").fill(key);
        await ownBox(page, "Plaintext").fill(plaintext);
        await comparedBox(page, "Key").fill(compareKey);
        await start(page).click();
        await page.waitForFunction(() =>
          ["key", "plaintext", "compare-key"].some((id) => document.getElementById(`${id}-message`).textContent !== ""),
        );
        const messages = await page.evaluate(() =>
          ["key", "plaintext", "compare-key"].map((id) => document.getElementById(`${id}-message`).textContent),
        );
        assert.deepEqual(messages, said);
      }));
  }

  test("of the key's 64 digits, it runs", () =>
    withPage({ address: "#screen-10" }, async (page) => {
      await shown(page, 10);
      await ownBox(page, "Key").fill(c3Key);
      await comparedBox(page, "Key").fill(c3KeyFlipped);
      await comparedBox(page, "Key").press("Enter");
      await shownWith(page, ["--key", c3Key, "--plaintext", tutorialExample, "--compare-key", c3KeyFlipped], 1);
      const address = `#screen-1&key=${compact(c3Key)}&plaintext=${compact(tutorialExample)}&compare-key=${compact(c3KeyFlipped)}`;
      assert.ok(page.url().endsWith(address), page.url());
    }));
});

test("axe finds nothing with the compared boxes' messages", () =>
  withPage({ address: "#screen-10" }, async (page) => {
    await shown(page, 10);
    await comparedBox(page, "Plaintext").fill("0g");
    await comparedBox(page, "Key").fill("00");
    await start(page).click();
    await page.waitForFunction(() =>
      ["compare", "compare-key"].every((id) => document.getElementById(`${id}-message`).textContent !== ""),
    );
    assert.deepEqual(await axeViolations(page), []);
  }));

test("practice with a comparison is refused beside the compared box, from Start and from the checkbox", () =>
  withPage({ address: "#screen-10" }, async (page) => {
    await shown(page, 10);
    await practiceBox(page).check();
    await shownWith(page, ["--practice"], 10);
    await comparedBox(page, "Key").fill(tutorialExample);
    await start(page).click();
    const said = page.locator("#compare-key-message");
    await page.waitForFunction(() => document.getElementById("compare-key-message").textContent !== "");
    assert.equal(await said.textContent(), "give --practice or --compare-key, not both");
    assert.equal(await focused(page), "compare-key");
    assert.deepEqual([(await state(page)).arguments, (await state(page)).screen], [["--practice"], 10]);
    // A comparison that runs, then practice ticked: the run stays.
    await practiceBox(page).uncheck();
    await shownWith(page, [], 10);
    await comparedBox(page, "Plaintext").fill(c1Flipped);
    await comparedBox(page, "Key").fill("");
    await start(page).click();
    const compared = ["--key", tutorialExample, "--plaintext", tutorialExample, "--compare", c1Flipped];
    await shownWith(page, compared, 1);
    await practiceBox(page).check();
    await page.waitForFunction(() => document.getElementById("compare-message").textContent !== "");
    assert.equal(await page.locator("#compare-message").textContent(), "give --practice or --compare, not both");
    assert.equal(await focused(page), "practice", "the checkbox keeps the focus");
    assert.deepEqual((await state(page)).arguments, compared);
  }));
