// The page's address: which screen of which example the page shows, so
// that a reload, a bookmark or a shared link opens the same.
//   #screen-31                             screen 31 of the published example
//   #screen-31&key=HEX&plaintext=HEX       screen 31 of one's own example
//   #screen-31&key=HEX&ciphertext=HEX      screen 31 of a block deciphered
//   #screen-31&detail                      ... with more working shown
//   #screen-31&detail&practice             ... each step worked out first
//   #screen-31&compare=HEX                 ... each screen compared with a
//                                          second block's run
//   #screen-31&compare-key=HEX             ... or a second key's
// An address is fields parted by "&", read in any order, each at most
// once; the page writes them in the order of its table: the screen, the
// example's values, the flags, then what it is compared with. A field left
// out is the screen 1, the value not given, or the flag not set.
// An example is a key and a plaintext or a ciphertext as the program's
// arguments take them (null: not given, the published bytes); one with a
// ciphertext deciphers. In an address they are written without the blanks
// the program ignores, in lower case; a deciphering run's address always
// names its key and its ciphertext, even the published ones, since the
// bare address is the published example enciphered. An example run with
// more working (the program's --detail) has the flag detail, and one that
// asks the learner to work each step out first (--practice) the flag
// practice. An example may also name a second block of its direction
// (compare, the program's --compare) and a second key (compareKey,
// --compare-key), each null when not given, whose run every screen marks
// its bytes against; a run takes practice or a comparison, not both, since
// both need the screens' last row.
"use strict";

const tutorialAddress = (() => {
  // The published example, the program's first (plan.js): its key and
  // plaintext, and the ciphertext it deciphers by default.
  const [kDefaults] = tutorialPlan.examples;
  // The blanks that the program skips in a value, as its plan lists them:
  // ASCII's, and Unicode's space separators, which a value copied from a
  // PDF may hold.
  const codePoint = (code) => `\\u{${code.toString(16)}}`;
  const kBlanks = new RegExp(
    `[${tutorialPlan.blanks.map(([first, last]) => `${codePoint(first)}-${codePoint(last)}`).join("")}]`,
    "gu",
  );
  const compact = (value) => value.replace(kBlanks, "").toLowerCase();
  const published = (detail = false, practice = false) => ({
    key: null,
    plaintext: null,
    ciphertext: null,
    detail,
    practice,
    compare: null,
    compareKey: null,
  });
  const deciphers = (example) => example.ciphertext !== null;
  const compares = (example) => example.compare !== null || example.compareKey !== null;
  // What a run is compared with, as the address writes it, or null.
  const compared = (example, property) => (example[property] === null ? null : compact(example[property]));
  const isPublished = (example) =>
    !deciphers(example) &&
    ["key", "plaintext"].every((name) => example[name] === null || compact(example[name]) === kDefaults[name]);
  const valueOf = (example, name) => compact(example[name] ?? kDefaults[name]);
  // The same run: the same direction, the same bytes, more working or not,
  // practice or not, compared with the same or with nothing.
  const same = (a, b) =>
    deciphers(a) === deciphers(b) &&
    a.detail === b.detail &&
    a.practice === b.practice &&
    ["key", deciphers(a) ? "ciphertext" : "plaintext"].every((name) => valueOf(a, name) === valueOf(b, name)) &&
    ["compare", "compareKey"].every((property) => compared(a, property) === compared(b, property));

  // The value of a field an example writes: its bytes, or null where the
  // address leaves it out. A deciphering run names key and ciphertext
  // always, an enciphering one what it gives unless it is the published
  // example.
  const ownValue = (name, example) => {
    if (deciphers(example)) return name === "plaintext" ? null : valueOf(example, name);
    if (name === "ciphertext" || isPublished(example) || example[name] === null) return null;
    return compact(example[name]);
  };

  // Every field an address may have, in the order the page writes them.
  // A screen is "screen-N", a value "name=VALUE" (percent-encoded), a flag
  // its name alone; property is what an example calls it. read(text) gives
  // what the field holds, or undefined where its text cannot be;
  // write(place) what the page writes, or null for a field left out.
  const kFields = [
    {
      name: "screen",
      kind: "screen",
      read: (text) => (/^[1-9][0-9]*$/.test(text) ? Number(text) : undefined),
      write: ({ screen }) => String(screen),
    },
    ...["key", "plaintext", "ciphertext"].map((name) => ({
      name,
      property: name,
      kind: "value",
      read: decoded,
      write: ({ example }) => ownValue(name, example),
    })),
    ...["detail", "practice"].map((name) => ({
      name,
      property: name,
      kind: "flag",
      read: () => true,
      write: ({ example }) => example[name] || null,
    })),
    ...[
      ["compare", "compare"],
      ["compare-key", "compareKey"],
    ].map(([name, property]) => ({
      name,
      property,
      kind: "value",
      read: decoded,
      write: ({ example }) => compared(example, property),
    })),
  ];

  function decoded(text) {
    try {
      return decodeURIComponent(text);
    } catch {
      return undefined; // not percent-encoded as an address has it
    }
  }

  // A field's row and the text of its value (null for a flag's), or none.
  function rowOf(field) {
    for (const row of kFields) {
      const dashed = `${row.name}-`;
      if (row.kind === "screen" && field.startsWith(dashed)) return { row, text: field.slice(dashed.length) };
      if (row.kind !== "screen" && (field === row.name || field.startsWith(`${row.name}=`))) {
        return { row, text: field === row.name ? null : field.slice(row.name.length + 1) };
      }
    }
    return null;
  }

  // What is wrong with one field, or null: the note names it as written.
  function faultOf(field, found, given) {
    const named = `The field '${field}' in this address`;
    if (found === null) return `${named} is not one the page knows.`;
    const { row, text } = found;
    if (row.name in given) return `${named} repeats '${row.name}'.`;
    if (row.kind === "flag" && text !== null) return `${named} is a flag and takes no value.`;
    if (row.kind === "value" && text === null) return `${named} has no value.`;
    if (row.read(text ?? "") === undefined) {
      return row.kind === "screen" ? `${named} names no screen.` : `${named} cannot be read.`;
    }
    return null;
  }

  // What an address names: { screen, example, fault }. The screen is 1
  // where the address names none; an example that cannot be read is the
  // published one, and fault says why (null when there is nothing to say).
  // A field that cannot be read leaves the others as they are read.
  function read(hash) {
    const text = hash.replace(/^#/, "");
    const given = {};
    let fault = null;
    for (const field of text === "" ? [] : text.split("&")) {
      const found = rowOf(field);
      const wrong = faultOf(field, found, given);
      if (wrong === null) given[found.row.name] = found.row.read(found.text ?? "");
      else fault ??= wrong;
    }
    const screen = given.screen ?? 1;
    const example = published();
    for (const { name, property, kind } of kFields) {
      if (kind === "value") example[property] = given[name] ?? null;
      if (kind === "flag") example[property] = given[name] ?? false;
    }
    if (fault === null && example.plaintext !== null && example.ciphertext !== null) {
      fault = "This address names both a plaintext and a ciphertext, and an example has only one of them.";
    }
    if (fault === null && example.practice && compares(example)) {
      const what = example.compare !== null ? "a compared block" : "a compared key";
      fault = `This address names both practice and ${what}, and a run takes only one of them.`;
    }
    return fault === null ? { screen, example, fault } : { screen, example: published(), fault };
  }

  // The address of a screen of an example.
  function write(screen, example) {
    const fields = [];
    for (const row of kFields) {
      const value = row.write({ screen, example });
      if (value === null) continue;
      if (row.kind === "screen") fields.push(`screen-${value}`);
      else if (row.kind === "value") fields.push(`${row.name}=${encodeURIComponent(value)}`);
      else fields.push(row.name);
    }
    return `#${fields.join("&")}`;
  }

  return { read, write, compact, published, deciphers, compares, isPublished, same };
})();
