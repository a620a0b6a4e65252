// The contents: the link of the part the learner is in marked as the
// current place, the mark following every move. (Where each link leads is
// the parts' test.)
import { test } from "node:test";
import assert from "node:assert/strict";
import { withPage } from "./browser.mjs";
import { assertScreen, screens, shown } from "./screens.mjs";

const kScreens = screens.length;

// The links marked, by their text, with the mark.
const marked = (page) =>
  page.evaluate(() =>
    Array.from(document.querySelectorAll("#contents [aria-current]"), (link) => [
      link.textContent,
      link.getAttribute("aria-current"),
    ]),
  );

test("the part the learner is in is marked, and the mark follows the place to the end", () =>
  withPage({ address: "#screen-34" }, async (page) => {
    await shown(page, 34);
    assert.deepEqual(await marked(page), [["Round 1", "location"]]);
    await page.keyboard.press("Enter");
    await assertScreen(page, 35);
    assert.deepEqual(await marked(page), [["Round 2", "location"]]);
    await page.keyboard.press("Home");
    await assertScreen(page, 1);
    assert.deepEqual(await marked(page), [["Introduction", "location"]]);
    await page.getByRole("navigation", { name: "Contents" }).getByRole("link", { name: "Results" }).click();
    await assertScreen(page, kScreens);
    await page.keyboard.press("Enter");
    await shown(page, kScreens, true);
    assert.deepEqual(await marked(page), [["Results", "location"]]);
  }));
