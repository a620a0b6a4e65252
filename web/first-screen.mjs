// Part of the site's build: the page's index.html with the first screen of
// the published example already in its terminal, drawn by the program
// itself, so that a page opened on it shows it at its first paint, and the
// scripts the page loads after it, and the program's plan of a run as one
// of them:
//   node first-screen.mjs aes-tutorial.js page/ site/
// The compiled program runs here in Node up to its first pause, as the page
// runs it, and its window at that pause becomes the rows, in the markup the
// page itself draws (screen.js), in place of the comment <!-- rows --> of
// index.html. When the program then draws that screen in the page, not one
// row changes. What the first paint needs, the style sheet and the scripts
// of the head, goes into the page too, so that it waits for no other file.
// The scripts it loads after the first frame are those of its list
// pageScripts, beside it: the program's, plan.js, and the others copied
// from page/. The plan (web/plan.cpp) is read from the program before it
// starts: how many screens each part has, the published examples and the
// blanks, which plan.js holds as the global tutorialPlan, a plain script as
// the page's others are (a page opened from a folder may fetch no file).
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

let plan = null;
const firstWindow = await new Promise((resolveWindow, reject) => {
  let last = null;
  const options = {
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
    // The module is these options, with the program's exports on them.
    onRuntimeInitialized: () => {
      options._tutorialPlan();
      plan = options.tutorialPlan;
    },
  };
  createTutorial(options).catch(reject);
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
const made = {
  [basename(program)]: () => copyFileSync(program, join(site, basename(program))),
  "plan.js": () =>
    writeFileSync(
      join(site, "plan.js"),
      `// The plan of a run, as the program holds it: written by the site's build.
"use strict";

const tutorialPlan = ${JSON.stringify(plan, null, 2)};
`,
    ),
};
for (const name of pageScripts) {
  if (name in made) made[name]();
  else copyFileSync(join(pageDir, name), join(site, name));
}
// The program waits at its pause for good; nothing else is to be done.
process.exit(0);
