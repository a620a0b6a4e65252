// The page's address: which screen of which example the page shows, so
// that a reload, a bookmark or a shared link opens the same.
//   #screen-31                             screen 31 of the published example
//   #screen-31&key=HEX&plaintext=HEX       screen 31 of one's own example
// An example is a key and a plaintext as the program's arguments take them
// (null: not given, the published bytes). In an address they are written
// without the blanks the program ignores, in lower case.
"use strict";

const tutorialAddress = (() => {
  const kPublished = "000102030405060708090a0b0c0d0e0f";
  // The blanks that the program skips in a value: ASCII's, and Unicode's
  // space separators, which a value copied from a PDF may hold.
  const kBlanks = /[ \t\n\v\f\r\u00a0\u1680\u2000-\u200a\u202f\u205f\u3000]/g;
  const compact = (value) => value.replace(kBlanks, "").toLowerCase();
  const published = () => ({ key: null, plaintext: null });
  const isPublished = (example) =>
    [example.key, example.plaintext].every((value) => value === null || compact(value) === kPublished);
  const same = (a, b) =>
    ["key", "plaintext"].every((name) => compact(a[name] ?? kPublished) === compact(b[name] ?? kPublished));

  // What an address names: { screen, example, fault }. The screen is 1
  // where the address names none; an example that cannot be read is the
  // published one, and fault says why (null when there is nothing to say).
  function read(hash) {
    const [first, ...fields] = hash.replace(/^#/, "").split("&");
    const match = /^screen-([1-9][0-9]{0,2})$/.exec(first);
    const screen = match === null ? 1 : Number(match[1]);
    const example = published();
    for (const field of fields) {
      const [, name, value] = /^(key|plaintext)=(.*)$/.exec(field) ?? [];
      let decoded = null;
      try {
        decoded = decodeURIComponent(value ?? "");
      } catch {
        // not percent-encoded as an address has it
      }
      if (name === undefined || example[name] !== null || decoded === null) {
        return { screen, example: published(), fault: "This address names an example in a form the page cannot read." };
      }
      example[name] = decoded;
    }
    return { screen, example, fault: null };
  }

  // The address of a screen of an example.
  function write(screen, example) {
    let hash = `#screen-${screen}`;
    if (!isPublished(example)) {
      for (const name of ["key", "plaintext"]) {
        if (example[name] !== null) hash += `&${name}=${encodeURIComponent(compact(example[name]))}`;
      }
    }
    return hash;
  }

  return { read, write, compact, published, isPublished, same };
})();
