// The page's address: the screen and the example it names, kept as the
// learner moves, opened anew or typed into the open page, and what the
// page says of one it cannot run.
import { describe, test } from "node:test";
import assert from "node:assert/strict";
import { assertFits, box, everyday, settle, withPage } from "./browser.mjs";
import {
  appendixB,
  appendixBAddress,
  appendixC,
  appendixCPlaintext,
  asShown,
  boxFaults,
  choice,
  chosen,
  compact,
  comparedBox,
  comparedFaults,
  direction,
  form,
  ownBox,
  gridAt,
  ownArguments,
  publishedExamples,
  shownWith,
  tutorialCiphertext,
  tutorialExample,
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

  // [address, the screen it opens, what the page says below the terminal]
  const own = "This is the tutorial's own example.";
  for (const [address, screen, said] of [
    ["#screen-0", 1, `The field 'screen-0' in this address names no screen. ${own}`],
    ["#screen-", 1, `The field 'screen-' in this address names no screen. ${own}`],
    ["#screen-031", 1, `The field 'screen-031' in this address names no screen. ${own}`],
    ["#screen-1x", 1, `The field 'screen-1x' in this address names no screen. ${own}`],
    ["#intro", 1, `The field 'intro' in this address is not one the page knows. ${own}`],
    ["#screen-79", 78, "This address names screen 79, and this run's last is 78."],
    ["#screen-1000", 78, "This address names screen 1000, and this run's last is 78."],
  ]) {
    test(`${address}: screen ${screen}, the note, and the address left to be mended`, () =>
      withPage({ address }, async (page) => {
        await assertScreen(page, screen);
        const part = screen === 1 ? "Introduction" : "Results";
        assert.equal(await page.locator("#place").textContent(), `Screen ${screen} of 78 ${part}`);
        assert.equal(await page.locator(".failure").isVisible(), false);
        assert.equal(await page.locator("#address-fault").textContent(), said);
        assert.ok(page.url().endsWith(address), page.url());
        // Moving on, the address is the page's again.
        await page.keyboard.press("ArrowLeft");
        await shown(page, Math.max(1, screen - 1));
        assert.ok(page.url().endsWith(`#screen-${Math.max(1, screen - 1)}`), page.url());
      }));
  }

  // Fields in any order, each once: the page opens what they name and
  // writes them back as it writes its own, the screen, the example, the
  // flags.
  const b = { key: compact(appendixB.key), plaintext: compact(appendixB.plaintext) };
  const c = { key: compact(tutorialExample), ciphertext: compact(tutorialCiphertext) };
  const bArguments = ["--key", b.key, "--plaintext", b.plaintext];
  // Compared with: the C.1 plaintext one bit away, the tutorial's own key
  // with its last bit flipped, and the tutorial's ciphertext one bit away.
  const compared = {
    block: "80112233445566778899aabbccddeeff",
    key: "000102030405060708090a0b0c0d0e0e",
    ciphertext: "8a940bb5416ef045f1c39458c653ea5a",
  };
  for (const [address, args, screen, written] of [
    [
      `#compare-key=${compared.key}&plaintext=${appendixCPlaintext}&screen-7&compare=${compared.block}`,
      ["--plaintext", appendixCPlaintext, "--compare", compared.block, "--compare-key", compared.key],
      7,
      `#screen-7&plaintext=${appendixCPlaintext}&compare=${compared.block}&compare-key=${compared.key}`,
    ],
    // The published example compared; digits in upper case written in lower.
    [`#compare=${compared.block.toUpperCase()}&screen-31`, ["--compare", compared.block.toUpperCase()], 31, `#screen-31&compare=${compared.block}`],
    [
      `#compare=${compared.ciphertext}&detail&ciphertext=${c.ciphertext}&screen-40`,
      ["--ciphertext", c.ciphertext, "--detail", "--compare", compared.ciphertext],
      40,
      `#screen-40&key=${c.key}&ciphertext=${c.ciphertext}&detail&compare=${compared.ciphertext}`,
    ],
    [`#key=${b.key}&plaintext=${b.plaintext}`, bArguments, 1, `#screen-1${appendixBAddress}`],
    [`#plaintext=${b.plaintext}&screen-7&key=${b.key}`, bArguments, 7, `#screen-7${appendixBAddress}`],
    [
      `#key=${c.key}&ciphertext=${c.ciphertext}&detail&screen-40`,
      ["--key", c.key, "--ciphertext", c.ciphertext, "--detail"],
      40,
      `#screen-40&key=${c.key}&ciphertext=${c.ciphertext}&detail`,
    ],
    ["#detail&screen-9", ["--detail"], 9, "#screen-9&detail"],
    ["#practice&screen-9&detail", ["--detail", "--practice"], 9, "#screen-9&detail&practice"],
    [`#practice&key=${b.key}&plaintext=${b.plaintext}`, [...bArguments, "--practice"], 1, `#screen-1${appendixBAddress}&practice`],
    [
      `#detail&ciphertext=${c.ciphertext}`,
      ["--ciphertext", c.ciphertext, "--detail"],
      1,
      `#screen-1&key=${c.key}&ciphertext=${c.ciphertext}&detail`,
    ],
  ]) {
    test(`${address} opens screen ${screen} of its example`, () =>
      withPage({ address }, async (page) => {
        await shownWith(page, args, screen);
        assert.ok(page.url().endsWith(written), page.url());
        assert.equal(await page.locator("#address-fault").isVisible(), false);
      }));
  }
});

// ---- With one's own example ----

// An address whose example the program refuses, from a row of the shared
// table: [name, address, what the page says below the terminal], the value
// named as the note names it.
function refusedInAddress(name, named) {
  const [, box, said, value] = [...boxFaults, ...comparedFaults].find(([row]) => row === name);
  return [
    name,
    `#screen-31&${box}=${encodeURIComponent(value)}`,
    `The ${named ?? box} in this address cannot be used: ${said}. This is the tutorial's own example.`,
  ];
}

describe("an address with one's own example", { concurrency: true }, () => {
  test("its address opened in a fresh page opens that screen of that example", () =>
    withPage({ address: `#screen-31${appendixBAddress}` }, async (page) => {
      await shown(page, 31);
      const { rows } = await readScreen(page);
      assert.equal(gridAt(rows, 48, 5), asShown(appendixB.rounds[0][1]), "round 1 after SubBytes");
      assert.deepEqual(await ownArguments(page), ["--key", compact(appendixB.key), "--plaintext", compact(appendixB.plaintext)]);
      assert.equal(await page.locator("#place").textContent(), "Screen 31 of 78 Encryption, round 1");
      assert.deepEqual(
        [await ownBox(page, "Key").inputValue(), await ownBox(page, "Plaintext").inputValue()],
        [appendixB.key, appendixB.plaintext],
      );
      assert.equal(await page.locator("#address-fault").isVisible(), false);
    }));

  // The form as it shows a deciphering run: the direction, the key and
  // ciphertext boxes, which block's box is shown, and the list.
  const deciphering = (page) =>
    Promise.all([
      direction(page),
      ownBox(page, "Key").inputValue(),
      ownBox(page, "Ciphertext").inputValue(),
      ownBox(page, "Ciphertext").isVisible(),
      ownBox(page, "Plaintext").isVisible(),
      chosen(page),
    ]);
  const ownDeciphered = `&key=${compact(tutorialExample)}&ciphertext=${compact(tutorialCiphertext)}`;

  // The published example's ciphertext deciphered: the golden screens of
  // its inverse cipher, as the pseudo-terminal test has them.
  describe("a deciphering address opened in a fresh page opens that screen of that run", { concurrency: true }, () => {
    for (const [what, address, args] of [
      [
        "key and ciphertext",
        `#screen-30${ownDeciphered}`,
        ["--key", compact(tutorialExample), "--ciphertext", compact(tutorialCiphertext)],
      ],
      // The tutorial's own key, and both values in the address from then on.
      [
        "a ciphertext alone",
        `#screen-30&ciphertext=${compact(tutorialCiphertext)}`,
        ["--ciphertext", compact(tutorialCiphertext)],
      ],
    ]) {
      test(what, () =>
        withPage({ address }, async (page) => {
          await assertScreen(page, 30, "decrypt-02");
          assert.deepEqual(await ownArguments(page), args);
          assert.equal(await page.locator("#place").textContent(), "Screen 30 of 78 Decryption, round 1");
          assert.deepEqual(await deciphering(page), [
            "Decipher",
            tutorialExample,
            tutorialCiphertext,
            true,
            false,
            publishedExamples[0][0],
          ]);
          assert.ok(page.url().endsWith(`#screen-30${ownDeciphered}`), page.url());
          await page.keyboard.press("Enter");
          await assertScreen(page, 31, "decrypt-03");
          assert.ok(page.url().endsWith(`#screen-31${ownDeciphered}`), page.url());
          assert.equal(await page.locator("#address-fault").isVisible(), false);
        }));
    }
  });

  test("a compared run's address fills in the compared boxes, labelled for the direction, and offers the tutorial's own example", () =>
    withPage({ address: `#screen-31&compare=${"80" + compact(tutorialCiphertext).slice(2)}&ciphertext=${compact(tutorialCiphertext)}` }, async (page) => {
      const compare = `80${compact(tutorialCiphertext).slice(2)}`;
      await shownWith(page, ["--ciphertext", compact(tutorialCiphertext), "--compare", compare], 31);
      const grouped = compare.match(/.{8}/g).join(" ");
      assert.deepEqual(
        [await comparedBox(page, "Ciphertext").inputValue(), await comparedBox(page, "Key").inputValue(), await chosen(page)],
        [grouped, "", publishedExamples[0][0]],
      );
      await open(page, `#screen-31&compare-key=${appendixC[0][1]}`);
      await shownWith(page, ["--compare-key", appendixC[0][1]], 31);
      assert.deepEqual(
        [await comparedBox(page, "Plaintext").inputValue(), await comparedBox(page, "Key").inputValue()],
        ["", appendixC[0][1].match(/.{8}/g).join(" ")],
      );
      const back = form(page).getByRole("button", { name: "Back to the tutorial's own example" });
      await back.click();
      await shownWith(page, [], 1);
      assert.ok(page.url().endsWith("#screen-1"), page.url());
      assert.equal(await comparedBox(page, "Key").inputValue(), "");
    }));

  test("a change of address and going back in history set the direction, the boxes and the list", () =>
    withPage({ address: "#screen-10" }, async (page) => {
      await shown(page, 10);
      const [c3, key, plaintext, ciphertext] = publishedExamples[4];
      const c3Deciphered = `&key=${compact(key)}&ciphertext=${compact(ciphertext)}`;
      const c3Deciphering = ["Decipher", key, ciphertext, true, false, c3];
      await open(page, `#screen-12${c3Deciphered}`);
      await shownWith(page, ["--key", compact(key), "--ciphertext", compact(ciphertext)], 12);
      assert.deepEqual(await deciphering(page), c3Deciphering, "a deciphering address typed in");
      assert.equal(await page.locator("#place").textContent(), "Screen 12 of 104 Key schedule");
      await open(page, `#screen-5&key=${compact(key)}&plaintext=${compact(plaintext)}`);
      await shownWith(page, ["--key", compact(key), "--plaintext", compact(plaintext)], 5);
      const enciphering = () =>
        Promise.all([
          direction(page),
          ownBox(page, "Plaintext").inputValue(),
          ownBox(page, "Plaintext").isVisible(),
          ownBox(page, "Ciphertext").isVisible(),
          chosen(page),
        ]);
      assert.deepEqual(await enciphering(), ["Encipher", plaintext, true, false, c3], "an enciphering address typed in");
      // The contents name the direction too, though the parts begin where
      // they did.
      const group = () =>
        page
          .getByRole("navigation", { name: "Contents" })
          .locator("#contents > li:has(ol)")
          .evaluate((item) => item.firstChild.textContent);
      assert.equal(await group(), "Encryption");
      await page.goBack();
      await shownWith(page, ["--key", compact(key), "--ciphertext", compact(ciphertext)], 12);
      assert.deepEqual(await deciphering(page), c3Deciphering, "back in history");
      assert.equal(await group(), "Decryption");
      await page.goBack();
      await shownWith(page, [], 10);
      const published = ["Encipher", tutorialExample, true, false, publishedExamples[0][0]];
      assert.deepEqual(await enciphering(), published, "back again");
    }));

  test("an address with &detail runs with more working, and a change that only adds or removes it runs again", () =>
    withPage({ address: `#screen-9${appendixBAddress}&detail` }, async (page) => {
      const args = ["--key", compact(appendixB.key), "--plaintext", compact(appendixB.plaintext)];
      await shownWith(page, [...args, "--detail"], 9);
      // FIPS-197 Appendix A.1's rows for W[4], as the terminal shows them.
      await assertScreen(page, 9, "detail-appendix-a1-keysched-04");
      const detail = form(page).getByRole("checkbox", { name: "Show more working" });
      assert.equal(await detail.isChecked(), true);
      await open(page, `#screen-10${appendixBAddress}`);
      await shownWith(page, args, 10);
      assert.deepEqual([(await state(page)).pauses, await detail.isChecked()], [10, false], "a run of its own, without it");
      await open(page, `#screen-9${appendixBAddress}&detail`);
      await shownWith(page, [...args, "--detail"], 9);
      assert.equal(await detail.isChecked(), true);
    }));

  const unreadable = (field, why) => `The field '${field}' in this address ${why}. This is the tutorial's own example.`;
  const badAddresses = [
    refusedInAddress("KeyOf31Digits"),
    refusedInAddress("KeyWithALetterThatIsNoHexDigit"),
    refusedInAddress("PlaintextWithAnArabicIndicDigit"),
    ["a part that is no value", "#screen-31&colour=red", unreadable("colour=red", "is not one the page knows")],
    ["a part that is no value, first", "#colour=red&screen-31", unreadable("colour=red", "is not one the page knows")],
    ["a key given twice", `#screen-31${appendixBAddress}&key=00`, unreadable("key=00", "repeats 'key'")],
    ["a key without its value", "#screen-31&key", unreadable("key", "has no value")],
    refusedInAddress("CiphertextOf33Digits"),
    [
      "a plaintext and a ciphertext",
      `#screen-31&plaintext=${appendixCPlaintext}&ciphertext=${appendixC[0][4]}`,
      "This address names both a plaintext and a ciphertext, and an example has only one of them. This is the tutorial's own example.",
    ],
    ["more working with a value", "#screen-31&detail=x", unreadable("detail=x", "is a flag and takes no value")],
    ["more working given twice", "#screen-31&detail&detail", unreadable("detail", "repeats 'detail'")],
    ["practice with a value", "#screen-31&practice=1", unreadable("practice=1", "is a flag and takes no value")],
    ["the screen given twice", "#screen-31&screen-4", unreadable("screen-4", "repeats 'screen'")],
    [
      "a ciphertext given twice",
      `#screen-31&ciphertext=${appendixC[0][4]}&ciphertext=${appendixC[0][4]}`,
      unreadable(`ciphertext=${appendixC[0][4]}`, "repeats 'ciphertext'"),
    ],
    ["bytes that are not percent-encoded", "#screen-31&key=%E0%A4", unreadable("key=%E0%A4", "cannot be read")],
    refusedInAddress("CompareOf30Digits", "compared block"),
    refusedInAddress("CompareKeyOfAnotherSize", "compared key"),
    [
      "practice with a compared block",
      `#screen-31&practice&compare=${appendixCPlaintext}`,
      "This address names both practice and a compared block, and a run takes only one of them. This is the tutorial's own example.",
    ],
    [
      "practice with a compared key",
      `#compare-key=${appendixC[0][1]}&screen-31&practice`,
      "This address names both practice and a compared key, and a run takes only one of them. This is the tutorial's own example.",
    ],
    [
      "a compared key given twice",
      `#screen-31&compare-key=${appendixC[0][1]}&compare-key=${appendixC[0][1]}`,
      unreadable(`compare-key=${appendixC[0][1]}`, "repeats 'compare-key'"),
    ],
  ];
  describe("an address whose example cannot be run opens the published example and says why", { concurrency: true }, () => {
    for (const [what, address, why] of badAddresses) {
      test(what, () =>
        withPage({ address }, async (page) => {
          await assertScreen(page, 31);
          assert.deepEqual((await state(page)).arguments, []);
          const fault = page.locator("#address-fault");
          assert.equal(await fault.isVisible(), true);
          assert.equal(await fault.textContent(), why);
          assert.ok(page.url().endsWith(address), page.url());
          await assertFits(page, { width: 1366, height: 768, landscape: true });
        }));
    }
  });

  // The address typed or followed in the open page.
  const open = (page, address) =>
    page.evaluate((hash) => {
      location.hash = hash;
    }, address);
  const [, refusedAddress, refusal] = refusedInAddress("KeyWithALetterThatIsNoHexDigit");
  const note = (page) => page.locator("#address-fault");

  describe("an address that cannot be run, opened in the open page", { concurrency: true }, () => {
    for (const viewport of everyday) {
      test(`${viewport.name}: the note whole below the terminal fitted above it, gone at a good address`, () =>
        withPage({ ...viewport, address: "#screen-10" }, async (page) => {
          await shown(page, 10);
          await open(page, refusedAddress);
          await note(page).waitFor();
          await assertScreen(page, 31);
          await settle(page);
          assert.equal(await note(page).textContent(), refusal);
          assert.ok(page.url().endsWith(refusedAddress), page.url());
          const cells = await assertFits(page, viewport);
          const said = await box(page, "#address-fault");
          const area = await box(page, ".area");
          assert.ok(said.top >= cells.bottom, `below the terminal: ${said.top}, the terminal ends at ${cells.bottom}`);
          assert.ok(
            said.left >= 0 && said.right <= viewport.width && said.top >= area.top && said.bottom <= area.bottom,
            `whole, inside its place: ${JSON.stringify([said, area])}`,
          );
          const font = await page.evaluate(() =>
            parseFloat(getComputedStyle(document.getElementById("address-fault")).fontSize),
          );
          assert.ok(font >= 14, `readable: ${font} px`);
          // A good address: the note goes and the terminal takes its room.
          await open(page, "#screen-12");
          await assertScreen(page, 12);
          assert.equal(await note(page).isVisible(), false);
          await settle(page);
          await assertFits(page, viewport);
        }));
    }

    test("the note goes when an address with another example opens, and when Start runs one", () =>
      withPage({ address: "#screen-10" }, async (page) => {
        await shown(page, 10);
        await open(page, refusedAddress);
        await note(page).waitFor();
        await open(page, `#screen-20${appendixBAddress}`);
        await shownWith(page, ["--key", compact(appendixB.key), "--plaintext", compact(appendixB.plaintext)], 20);
        assert.equal(await note(page).isVisible(), false, "another example's address");
        await open(page, refusedAddress);
        await note(page).waitFor();
        // Start refused leaves the note, which still holds.
        await ownBox(page, "Key").fill("00");
        await form(page).getByRole("button", { name: "Start" }).click();
        await page.waitForFunction(() => document.getElementById("key-message").textContent !== "");
        assert.equal(await note(page).textContent(), refusal);
        const [name, key, plaintext] = publishedExamples[2];
        await choice(page).selectOption({ label: name });
        await form(page).getByRole("button", { name: "Start" }).click();
        await shownWith(page, ["--key", key, "--plaintext", plaintext], 1);
        assert.equal(await note(page).isVisible(), false, "Start");
      }));
  });

  test("a screen past its run's last opens the last, with the note, anew and in the open page", () =>
    withPage({ address: `#screen-105&key=${appendixC[2][1]}&plaintext=${appendixCPlaintext}` }, async (page) => {
      const args = ["--key", appendixC[2][1], "--plaintext", appendixCPlaintext];
      await shownWith(page, args, 104);
      assert.equal(await note(page).textContent(), "This address names screen 105, and this run's last is 104.");
      assert.ok(page.url().endsWith(`#screen-105&key=${appendixC[2][1]}&plaintext=${appendixCPlaintext}`), page.url());
      await page.keyboard.press("Home");
      await shownWith(page, args, 1);
      const past = `#screen-200&key=${appendixC[2][1]}&plaintext=${appendixCPlaintext}`;
      await open(page, past);
      await shownWith(page, args, 104);
      assert.equal(await note(page).textContent(), "This address names screen 200, and this run's last is 104.");
      assert.equal((await state(page)).pauses, 104, "the same run");
      assert.ok(page.url().endsWith(past), page.url());
      await open(page, `#screen-3&key=${appendixC[2][1]}&plaintext=${appendixCPlaintext}`);
      await shownWith(page, args, 3);
      assert.equal(await note(page).isVisible(), false);
    }));

  test("an address that differs from the running example only in its plaintext runs the new example", () =>
    withPage({ address: `#screen-31${appendixBAddress}` }, async (page) => {
      await shown(page, 31);
      const key = compact(appendixB.key);
      await open(page, `#screen-40&key=${key}&plaintext=${appendixCPlaintext}`);
      await shownWith(page, ["--key", key, "--plaintext", appendixCPlaintext], 40);
      assert.equal((await state(page)).pauses, 40, "a run of its own");
    }));

  // Unicode's space separators between the digits of an address, as a
  // value copied from a PDF has them, are blanks: the tutorial's own key so
  // written is the example that runs, and only moves the page.
  const unicodeBlanks = [0xa0, 0x1680, ...Array.from({ length: 11 }, (_, n) => 0x2000 + n), 0x202f, 0x205f, 0x3000];
  test("an address whose digits Unicode's space separators part names the example they part", () =>
    withPage({ address: "#screen-2" }, async (page) => {
      await shown(page, 2);
      await page.evaluate(() => {
        window.tutorialState.first = true;
      });
      for (const [n, code] of unicodeBlanks.entries()) {
        const blank = String.fromCodePoint(code);
        const screen = n + 3;
        await open(page, `#screen-${screen}&key=${encodeURIComponent(tutorialExample.replaceAll(" ", blank))}`);
        await shown(page, screen);
        const where = `U+${code.toString(16).toUpperCase().padStart(4, "0")}`;
        const { first, arguments: args } = await state(page);
        assert.deepEqual([first, args], [true, []], `${where}: the same run`);
        assert.ok(page.url().endsWith(`#screen-${screen}`), `${where}: ${page.url()}`);
        assert.equal(await note(page).isVisible(), false, where);
      }
    }));

  test("the list of published examples names the example that an address opens, or none", () =>
    withPage({ address: `#screen-2${appendixBAddress}` }, async (page) => {
      await shown(page, 2);
      assert.equal(await chosen(page), "FIPS-197, Appendix B", "opened anew");
      const c3 = appendixC[2][1].toUpperCase();
      const b = compact(appendixB.key);
      // [the address's key and plaintext, the program's arguments, the name]
      const opened = [
        // C.1 is the tutorial's own key with its own plaintext.
        [`&plaintext=${appendixCPlaintext}`, ["--plaintext", appendixCPlaintext], publishedExamples[2][0]],
        [
          `&key=${c3}&plaintext=${appendixCPlaintext}`,
          ["--key", c3, "--plaintext", appendixCPlaintext],
          publishedExamples[4][0],
        ],
        [`&key=${b}&plaintext=${appendixCPlaintext}`, ["--key", b, "--plaintext", appendixCPlaintext], "Choose one"],
        ["", [], publishedExamples[0][0]],
      ];
      for (const [example, args, name] of opened) {
        await open(page, `#screen-3${example}`);
        await shownWith(page, args, 3);
        assert.equal(await chosen(page), name, example);
      }
    }));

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
