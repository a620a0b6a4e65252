// The run as text: "Round table" runs the program with --table on the run's
// key and block and shows its standard output in the panel, as the
// terminal test's golden file of Appendix C.1 has it; "All screens as text"
// runs it with --print and the run's own options and shows what it wrote,
// a screen to a printed page. Copy and Download give the same text.
import { describe, test } from "node:test";
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { join } from "node:path";
import { axeViolations, draws, withPage } from "./browser.mjs";
import { appendixB, appendixCPlaintext, compact } from "./examples.mjs";
import { shown } from "./screens.mjs";
import { repository } from "./site.mjs";

const tableOfC1 = readFileSync(join(repository, "tests/screens/golden/table-c1.txt"), "utf8");
const appendixC1Key = "000102030405060708090a0b0c0d0e0f";
const appendixC1Ciphertext = "69c4e0d86a7b0430d8cdb78070b4c55a";
const c1Address = `#screen-3&key=${appendixC1Key}&plaintext=${appendixCPlaintext}`;

// Inside the page, before its scripts: every run's arguments
// (window.programRuns) and the options of every text/plain Blob made
// (window.textBlobs). A run with --print has a stand-in of two screens,
// the second after its form feed: what the page does with --print's
// output is the page's, what the program prints is the terminal test's.
function watchRuns() {
  window.programRuns = [];
  window.textBlobs = [];
  let program;
  Object.defineProperty(window, "createTutorial", {
    configurable: true,
    get: () => (options) => {
      window.programRuns.push(options.arguments);
      if (!options.arguments.includes("--print")) return program(options);
      options.print("screen one");
      options.print("\fscreen two");
      options.onExit(0);
      return Promise.resolve();
    },
    set: (value) => {
      program = value;
    },
  });
  const NativeBlob = Blob;
  window.Blob = class extends NativeBlob {
    constructor(parts, options) {
      super(parts, options);
      if (options?.type === "text/plain") window.textBlobs.push(options);
    }
  };
}

const panel = (page) => page.getByRole("region", { name: /Round table|All screens as text/ });

// The panel once it shows the text of this kind.
async function textShown(page, kind) {
  await page.locator(`#text-panel[data-kind="${kind}"][data-state="shown"]`).waitFor();
  return page.locator("#text-pages pre").allTextContents();
}

// The file a click on Download gives: its name and its text.
async function downloaded(page) {
  const [download] = await Promise.all([
    page.waitForEvent("download"),
    panel(page).getByRole("button", { name: "Download" }).click(),
  ]);
  return { name: download.suggestedFilename(), text: readFileSync(await download.path(), "utf8") };
}

describe("the run as text", { concurrency: true }, () => {
  test("the round table of Appendix C.1 is the program's own, in the panel, copied and downloaded", () =>
    withPage({ address: c1Address, acceptDownloads: true }, async (page, context) => {
      await context.grantPermissions(["clipboard-read", "clipboard-write"]);
      // Watched from a reload, once the first load has fetched all it asks.
      await shown(page, 3);
      await page.addInitScript(watchRuns);
      await page.reload();
      await shown(page, 3);
      const drawn = await draws(page);
      await page.getByRole("navigation", { name: "Contents" }).getByRole("button", { name: "Round table" }).click();
      const pages = await textShown(page, "table");
      assert.deepEqual(pages, [tableOfC1]);
      assert.ok(tableOfC1.includes("\nround[10].output   69c4e0d86a7b0430d8cdb78070b4c55a\n"));
      assert.deepEqual(await page.evaluate(() => window.programRuns.at(-1)), [
        "--table",
        "--key",
        appendixC1Key,
        "--plaintext",
        appendixCPlaintext,
      ]);
      assert.equal(await draws(page), drawn, "nothing drawn in the terminal");
      assert.equal(await panel(page).getByRole("heading").textContent(), "Round table");
      assert.deepEqual(await axeViolations(page), []);

      await panel(page).getByRole("button", { name: "Copy" }).click();
      await panel(page).getByText("Copied.").waitFor();
      assert.equal(await page.evaluate(() => navigator.clipboard.readText()), tableOfC1);

      assert.deepEqual(await downloaded(page), { name: "aes-tutorial-c1-table.txt", text: tableOfC1 });
      assert.deepEqual(await page.evaluate(() => window.textBlobs), [{ type: "text/plain", endings: "native" }]);
    }));

  test("a deciphering run's table deciphers its ciphertext, and its file says so", () =>
    withPage({ address: `#screen-1&key=${appendixC1Key}&ciphertext=${appendixC1Ciphertext}` }, async (page) => {
      await shown(page, 1);
      await page.addInitScript(watchRuns);
      await page.reload();
      await shown(page, 1);
      await page.getByRole("button", { name: "Round table" }).click();
      const [text] = await textShown(page, "table");
      assert.deepEqual(text.split("\n").slice(0, 3), [
        `PLAINTEXT:         ${appendixCPlaintext}`,
        `KEY:               ${appendixC1Key}`,
        `CIPHERTEXT:        ${appendixC1Ciphertext}`,
      ]);
      const sections = (table) => table.slice(table.indexOf("\nKEY EXPANSION:"));
      assert.equal(sections(text), sections(tableOfC1));
      assert.equal((await downloaded(page)).name, "aes-tutorial-c1-decipher-table.txt");
    }));

  test("all screens as text: --print with the run's options, a page for each screen, in print too", () =>
    withPage(
      { address: `#screen-2&key=${compact(appendixB.key)}&plaintext=${compact(appendixB.plaintext)}&detail` },
      async (page) => {
        await shown(page, 2);
        await page.addInitScript(watchRuns);
        await page.reload();
        await shown(page, 2);
        await page.getByRole("button", { name: "All screens as text" }).click();
        assert.deepEqual(await textShown(page, "screens"), ["screen one\n", "screen two\n"]);
        assert.deepEqual(await page.evaluate(() => window.programRuns.at(-1)), [
          "--key",
          compact(appendixB.key),
          "--plaintext",
          compact(appendixB.plaintext),
          "--detail",
          "--print",
        ]);
        assert.deepEqual(await downloaded(page), {
          name: "aes-tutorial-b-detail-screens.txt",
          text: "screen one\n\fscreen two\n",
        });

        // Printed, the panel's pages alone, the first ending its page.
        await page.emulateMedia({ media: "print" });
        const printed = await page.evaluate(() => ({
          shown: Array.from(document.querySelectorAll("main, nav, #own, footer, #text-panel :is(h2, button)"))
            .filter((part) => part.getClientRects().length > 0)
            .map((part) => part.id || part.tagName),
          breaks: Array.from(document.querySelectorAll("#text-pages pre"), (pre) => getComputedStyle(pre).breakAfter),
        }));
        assert.deepEqual(printed, { shown: [], breaks: ["page", "auto"] });

        // Closed, the button that opened it has the keyboard.
        await page.emulateMedia({ media: "screen" });
        await panel(page).getByRole("button", { name: "Close" }).click();
        assert.equal(await page.locator("#text-panel").isHidden(), true);
        assert.equal(await page.evaluate(() => document.activeElement.id), "screens-text");
      },
    ));
});
