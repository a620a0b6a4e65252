// The pictures of the README, taken from the built site in Chromium:
//   node pictures.mjs [folder]      (npm run pictures: into docs/screens/)
// Four screens as the page's terminal shows them, and the whole page on a
// laptop and on a phone held sideways. The browser test takes the same
// pictures into the build folder, so that the suite changes no tracked file.
import { mkdirSync } from "node:fs";
import { join, resolve } from "node:path";
import { pathToFileURL } from "node:url";
import { launch, repository, serve, siteDir } from "./test/site.mjs";

// name: [screen, viewport, what to take]
export const pictures = {
  "intro-2": [2, { width: 1024, height: 600 }, "terminal"],
  "keysched-04": [9, { width: 1024, height: 600 }, "terminal"],
  "encrypt-03": [31, { width: 1024, height: 600 }, "terminal"],
  results: [78, { width: 1024, height: 600 }, "terminal"],
  "page-laptop": [30, { width: 1366, height: 768 }, "page"],
  "page-phone": [75, { width: 844, height: 390, phone: true }, "page"],
};

export async function takePictures(browser, url, dir) {
  mkdirSync(dir, { recursive: true });
  await Promise.all(
    Object.entries(pictures).map(async ([name, [screen, { width, height, phone = false }, what]]) => {
      const context = await browser.newContext({
        viewport: { width, height },
        deviceScaleFactor: phone ? 2 : 1,
        isMobile: phone,
        hasTouch: phone,
      });
      const page = await context.newPage();
      await page.goto(`${url}#screen-${screen}`);
      await page.waitForFunction((n) => window.tutorialState?.screen === n, screen);
      // The frame that paints it.
      await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
      const path = join(dir, `${name}.png`);
      if (what === "terminal") {
        // The screen alone, without the focus ring drawn on its edge.
        await page.evaluate(() => document.activeElement.blur());
        await page.locator("#terminal").screenshot({ path });
      } else {
        await page.screenshot({ path });
      }
      await context.close();
    }),
  );
}

if (import.meta.url === pathToFileURL(process.argv[1]).href) {
  const dir = resolve(process.argv[2] ?? join(repository, "docs/screens"));
  const server = await serve(siteDir);
  const browser = await launch();
  try {
    await takePictures(browser, server.url, dir);
    console.log(`pictures in ${dir}: ${Object.keys(pictures).join(", ")}`);
  } finally {
    await browser.close();
    await server.close();
  }
}
