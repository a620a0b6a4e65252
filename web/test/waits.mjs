// How long the browser test waits, and how much it runs at once: set here
// alone, from the machine it runs on.
//
// A wait follows the program, not the clock. untilRun(page, wanted) waits
// until window.tutorialState has the wanted fields (its screen, whether the
// run has ended, its arguments ...), however long the program takes to get
// there, as long as it keeps moving: every pause it reaches and every write
// it hands the page count. It fails only when the program's state has stood
// still for patience() milliseconds, and then says where it stood. Every
// other wait of Playwright (an action, a navigation, a waitForFunction or
// waitFor without a limit of its own) has patience() as its limit.
//
// patience() is a base that passes on a quiet machine, multiplied by
// machineScale(): how much smaller than a middling machine this one is,
// and how busy it is now. The files run filesAtOnce at a time, and each
// file's process opens at most pagesAtOnce pages at once, the tests beyond
// that waiting their turn; so a small machine runs fewer at once instead of
// running everything slowly.
import os from "node:os";

const cores = os.availableParallelism();

// Far more than any wait takes on a quiet machine of many cores.
const kBaseMilliseconds = 10000;
// Below this many cores each wait may take longer in proportion: the
// browser's own processes and the test's share fewer of them with the
// pages.
const kMiddlingCores = 4;
const kMostScale = 10;

// At least 1: 1 on a quiet machine of kMiddlingCores or more, more on a
// smaller one and on one with more runnable tasks than cores; at most
// kMostScale, so that a wait that hangs still ends.
export function machineScale() {
  const small = Math.max(1, kMiddlingCores / cores);
  const busy = Math.max(1, os.loadavg()[0] / cores);
  return Math.min(kMostScale, small * busy);
}

export const patience = () => Math.round(kBaseMilliseconds * machineScale());

// Test files, each in a process of its own, two cores to each.
export const filesAtOnce = Math.max(1, Math.floor(cores / 2));
// Pages open at once in one file's process: some two per core in all.
export const pagesAtOnce = Math.max(2, Math.ceil((2 * cores) / filesAtOnce));

// Resolves once the page's tutorialState has every field of wanted (compared
// as JSON), the fields of the state as the page names them. Fails when the
// state stood still for patience(), or the page went away.
export async function untilRun(page, wanted) {
  let seen;
  for (;;) {
    const limit = patience();
    let handle;
    try {
      handle = await page.waitForFunction(
        ([fields, before]) => {
          const state = window.tutorialState ?? null;
          const same = ([name, value]) => JSON.stringify(state[name]) === JSON.stringify(value);
          if (state !== null && Object.entries(fields).every(same)) return { reached: true };
          const now = JSON.stringify(state);
          return now !== before && { reached: false, now };
        },
        [wanted, seen],
        { timeout: limit },
      );
    } catch (error) {
      if (error.name !== "TimeoutError") throw error;
      throw new Error(
        `the program stood still for ${limit / 1000} s at ${seen ?? "no state"}, not at ${JSON.stringify(wanted)}`,
      );
    }
    const { reached, now } = await handle.jsonValue();
    if (reached) return;
    seen = now;
  }
}

// Runs body in one of pagesAtOnce turns; the others wait for one to end.
let free = pagesAtOnce;
const waiting = [];
export async function inTurn(body) {
  if (free > 0) free -= 1;
  else await new Promise((begin) => waiting.push(begin));
  try {
    return await body();
  } finally {
    const next = waiting.shift();
    if (next) next();
    else free += 1;
  }
}
