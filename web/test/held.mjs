// A page at its first frame, before any of the scripts it loads after that
// frame has run: what the build wrote into it, and its head's scripts.
import { browser, server } from "./browser.mjs";

// A page at the address whose program and page scripts are held back until
// release() lets them load.
export async function heldPage(address, size = { viewport: { width: 1366, height: 768 } }) {
  const context = await browser.newContext(size);
  const page = await context.newPage();
  const problems = [];
  page.on("pageerror", (error) => problems.push(error.message));
  const held = [];
  let released = false;
  // Every script it asks for: those of its head are inside it.
  await page.route(/\.js$/, (route) => (released ? route.continue() : held.push(route)));
  // Not until "load": the scripts the page asks for after its first frame
  // delay the load event when that frame comes first, and they are held.
  await page.goto(server.url + address, { waitUntil: "domcontentloaded" });
  // A frame painted, and the scripts asked for: the page has done all it
  // does without them.
  await page.waitForFunction(() => document.querySelectorAll("script[src]").length === pageScripts.length);
  const release = async () => {
    released = true;
    for (const route of held) await route.continue();
  };
  return { page, context, problems, release };
}
