// A run of the program as the page keeps it: the program answered up to
// the screen wanted and no further, the window of every pause kept, so that
// a screen shown again runs nothing, and its end the program's exit.
import { test } from "node:test";
import assert from "node:assert/strict";
import { draws, withPage } from "./browser.mjs";
import { assertScreen, screens, shown, state } from "./screens.mjs";

const kScreens = screens.length;

test("a jump on answers the program up to its screen, a jump back runs nothing, and the end is its exit", () =>
  withPage({ address: "#screen-3" }, async (page) => {
    // [pauses, writes, ended, status, screens drawn]
    const counts = async () => {
      const { pauses, writes, ended, status } = await state(page);
      return [pauses, writes, ended, status, await draws(page)];
    };
    await shown(page, 3);
    assert.deepEqual(await counts(), [3, 3, false, null, 1]);
    await page.evaluate(() => (location.hash = "#screen-40"));
    await assertScreen(page, 40);
    assert.deepEqual(await counts(), [40, 40, false, null, 2]);
    await page.evaluate(() => (location.hash = "#screen-5"));
    await assertScreen(page, 5);
    assert.deepEqual(await counts(), [40, 40, false, null, 3]);
    await page.getByRole("navigation", { name: "Contents" }).getByRole("link", { name: "Results" }).click();
    await assertScreen(page, kScreens);
    await page.keyboard.press("Enter");
    await shown(page, kScreens, true);
    assert.deepEqual(await counts(), [kScreens, kScreens + 1, true, 0, 5]);
  }));
