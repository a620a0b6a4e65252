// The page as a whole: its look in forced colours, screen readers, where
// it cannot run, and the site opened from its folder.
import { describe, test } from "node:test";
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { join } from "node:path";
import { pathToFileURL } from "node:url";
import { pictures, takePictures } from "../pictures.mjs";
import { accessibleText, axeViolations, browser, desktop, phone, server, withPage } from "./browser.mjs";
import { assertScreen, golden, screens, shown } from "./screens.mjs";
import { siteDir } from "./site.mjs";

const kScreens = screens.length;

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
