// Part of the site's build: the page's index.html with the first screen of
// the published example already in its terminal, drawn by the program
// itself, so that a page opened on it shows it at its first paint, and the
// scripts the page loads after it:
//   node first-screen.mjs aes-tutorial.js page/ site/
// The compiled program runs here in Node up to its first pause, as the page
// runs it, and its window at that pause becomes the rows, in the markup the
// page itself draws (screen.js), in place of the comment <!-- rows --> of
// index.html. When the program then draws that screen in the page, not one
// row changes. What the first paint needs, the style sheet and the scripts
// of the head, goes into the page too, so that it waits for no other file.
// The scripts it loads after the first frame are those of its list
// pageScripts, copied beside it: the program's, and the others from page/.
import { copyFileSync, readFileSync, writeFileSync } from "node:fs";
import { createRequire } from "node:module";
import { basename, join, resolve } from "node:path";

const [program, pageDir, site] = process.argv.slice(2).map((path) => resolve(path));
const source = (name) => readFileSync(join(pageDir, name), "utf8");
const page = join(pageDir, "index.html");
let html = source("index.html");
// The scripts of its head, each a tag <script src="NAME"></script>, and
// its list of the others, read as the page reads it.
const headScripts = Array.from(html.matchAll(/<script src="([a-z-]+\.js)"><\/script>/g));
const [, list] = /const pageScripts = (\[[^\]]*\]);/.exec(html) ?? [];
if (list === undefined) throw new Error(`${page} has no list pageScripts`);
const pageScripts = new Function(`return ${list};`)();

const tutorialScreen = new Function(`${source("screen.js")}\nreturn tutorialScreen;`)();
const createTutorial = createRequire(import.meta.url)(program);

const firstWindow = await new Promise((resolveWindow, reject) => {
  let last = null;
  createTutorial({
    arguments: [],
    tutorialCompiled: {},
    tutorialPage: {
      draw: (shown) => {
        last = tutorialScreen.kept(shown);
      },
      // The first pause: the window is the first screen.
      key: () => {
        resolveWindow(last);
        return new Promise(() => {});
      },
    },
    onExit: (status) => reject(new Error(`the program ended with status ${status} before its first pause`)),
    print: (text) => console.log(text),
    printErr: (text) => console.error(text),
  }).catch(reject);
});

// Each piece replaced once, where index.html has it.
const inline = (what, by) => {
  if (!html.includes(what)) throw new Error(`${page} has no ${what}`);
  html = html.replace(what, () => by);
};
inline("<!-- rows -->", tutorialScreen.markup(firstWindow));
inline('<link rel="stylesheet" href="page.css">', `<style>\n${source("page.css")}</style>`);
for (const [tag, name] of headScripts) inline(tag, `<script>\n${source(name)}</script>`);
writeFileSync(join(site, "index.html"), html);
for (const name of pageScripts) {
  copyFileSync(name === basename(program) ? program : join(pageDir, name), join(site, name));
}
// The program waits at its pause for good; nothing else is to be done.
process.exit(0);
