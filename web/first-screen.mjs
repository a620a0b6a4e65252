// Part of the site's build: the page's index.html with the first screen of
// the published example already in its terminal, drawn by the program
// itself, so that a page opened on it shows it at its first paint, and the
// program's plan of a run as a script for the page:
//   node first-screen.mjs aes-tutorial.js screen.js page.css index.html out.html plan.js
// The compiled program runs here in Node up to its first pause, as the page
// runs it, and its window at that pause becomes the rows, in the markup the
// page itself draws (screen.js), in place of the comment <!-- rows --> of
// index.html. When the program then draws that screen in the page, not one
// row changes. What the first paint needs, the style sheet and screen.js,
// goes into the page too, so that it waits for no other file.
// The plan (web/plan.cpp) is read from the program before it starts: how
// many screens each part has, the published examples and the blanks, which
// plan.js holds as the global tutorialPlan, a plain script as the page's
// others are (a page opened from a folder may fetch no file).
import { readFileSync, writeFileSync } from "node:fs";
import { createRequire } from "node:module";
import { resolve } from "node:path";

const [program, screenScript, styleSheet, page, out, planScript] = process.argv
  .slice(2)
  .map((path) => resolve(path));
const tutorialScreen = new Function(`${readFileSync(screenScript, "utf8")}\nreturn tutorialScreen;`)();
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
let html = readFileSync(page, "utf8");
const inline = (what, by) => {
  if (!html.includes(what)) throw new Error(`${page} has no ${what}`);
  html = html.replace(what, () => by);
};
inline("<!-- rows -->", tutorialScreen.markup(firstWindow));
inline('<link rel="stylesheet" href="page.css">', `<style>\n${readFileSync(styleSheet, "utf8")}</style>`);
inline('<script src="screen.js"></script>', `<script>\n${readFileSync(screenScript, "utf8")}</script>`);
writeFileSync(out, html);
writeFileSync(
  planScript,
  `// The plan of a run, as the program holds it: written by the site's build.
"use strict";

const tutorialPlan = ${JSON.stringify(plan, null, 2)};
`,
);
// The program waits at its pause for good; nothing else is to be done.
process.exit(0);
