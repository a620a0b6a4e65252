// npm test: every browser test file, as many at once as suit the machine
// (waits.mjs). Arguments go to node --test; any that are not options name
// the files to run instead of all of them.
import { spawnSync } from "node:child_process";
import { readdirSync } from "node:fs";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import { filesAtOnce } from "./waits.mjs";

const here = dirname(fileURLToPath(import.meta.url));
const given = process.argv.slice(2);
const files = given.some((word) => !word.startsWith("-"))
  ? []
  : readdirSync(here)
      .filter((name) => name.endsWith(".test.mjs"))
      .sort()
      .map((name) => join(here, name));
const run = spawnSync(process.execPath, ["--test", `--test-concurrency=${filesAtOnce}`, ...given, ...files], {
  stdio: "inherit",
});
process.exit(run.status ?? 1);
