// The program's plan of a run as the site's build wrote it for the page
// (plan.js): how many screens each part has for each key size, the
// published examples and the blanks. The tests count from it as the page
// does; the counts they pin beside it are what the runs are known to show.
import { readFileSync } from "node:fs";
import { join } from "node:path";
import { siteDir } from "./site.mjs";

export const plan = new Function(`${readFileSync(join(siteDir, "plan.js"), "utf8")}\nreturn tutorialPlan;`)();

// The screens of a run's cipher, either way: the initial key addition, each
// round but the last, and the final round.
export const cipherScreens = (rounds) => plan.initialKeyAddition + plan.round * (rounds - 1) + plan.finalRound;

// Where each part of a run of this size (an entry of plan.sizes) starts,
// numbered from 1 as the page numbers screens: round(r) for r = 1 ... Nr,
// round(Nr) being the final round.
export function firsts({ keySchedule, rounds }) {
  const cipher = plan.introduction + keySchedule + 1;
  const round = (r) => cipher + plan.initialKeyAddition + plan.round * (r - 1);
  return { keySchedule: plan.introduction + 1, cipher, round, final: round(rounds), results: round(rounds) + plan.finalRound };
}
