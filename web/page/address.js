// The page's address: which screen of which example the page shows, so
// that a reload, a bookmark or a shared link opens the same.
//   #screen-31                             screen 31 of the published example
//   #screen-31&key=HEX&plaintext=HEX       screen 31 of one's own example
//   #screen-31&key=HEX&ciphertext=HEX      screen 31 of a block deciphered
//   #screen-31&detail                      ... with more working shown
// An example is a key and a plaintext or a ciphertext as the program's
// arguments take them (null: not given, the published bytes); one with a
// ciphertext deciphers. In an address they are written without the blanks
// the program ignores, in lower case; a deciphering run's address always
// names its key and its ciphertext, even the published ones, since the
// bare address is the published example enciphered. An example run with
// more working (the program's --detail) has &detail at the end.
"use strict";

const tutorialAddress = (() => {
  const kPublished = "000102030405060708090a0b0c0d0e0f";
  // The published example's ciphertext, the block it deciphers by default.
  const kPublishedCiphertext = "0a940bb5416ef045f1c39458c653ea5a";
  const kDefaults = { key: kPublished, plaintext: kPublished, ciphertext: kPublishedCiphertext };
  // The blanks that the program skips in a value: ASCII's, and Unicode's
  // space separators, which a value copied from a PDF may hold.
  const kBlanks = /[ \t\n\v\f\r\u00a0\u1680\u2000-\u200a\u202f\u205f\u3000]/g;
  const compact = (value) => value.replace(kBlanks, "").toLowerCase();
  const published = (detail = false) => ({ key: null, plaintext: null, ciphertext: null, detail });
  const deciphers = (example) => example.ciphertext !== null;
  const isPublished = (example) =>
    !deciphers(example) &&
    [example.key, example.plaintext].every((value) => value === null || compact(value) === kPublished);
  const valueOf = (example, name) => compact(example[name] ?? kDefaults[name]);
  // The same run: the same direction, the same bytes, and more working or
  // not.
  const same = (a, b) =>
    deciphers(a) === deciphers(b) &&
    a.detail === b.detail &&
    ["key", deciphers(a) ? "ciphertext" : "plaintext"].every((name) => valueOf(a, name) === valueOf(b, name));

  // What an address names: { screen, example, fault }. The screen is 1
  // where the address names none; an example that cannot be read is the
  // published one, and fault says why (null when there is nothing to say).
  function read(hash) {
    const [first, ...fields] = hash.replace(/^#/, "").split("&");
    const match = /^screen-([1-9][0-9]{0,2})$/.exec(first);
    const screen = match === null ? 1 : Number(match[1]);
    const example = published();
    const refused = (fault) => ({ screen, example: published(), fault });
    for (const field of fields) {
      if (field === "detail" && !example.detail) {
        example.detail = true;
        continue;
      }
      const [, name, value] = /^(key|plaintext|ciphertext)=(.*)$/.exec(field) ?? [];
      let decoded = null;
      try {
        decoded = decodeURIComponent(value ?? "");
      } catch {
        // not percent-encoded as an address has it
      }
      if (name === undefined || example[name] !== null || decoded === null) {
        return refused("This address names an example in a form the page cannot read.");
      }
      example[name] = decoded;
    }
    if (example.plaintext !== null && example.ciphertext !== null) {
      return refused("This address names both a plaintext and a ciphertext, and an example has only one of them.");
    }
    return { screen, example, fault: null };
  }

  // The address of a screen of an example.
  function write(screen, example) {
    let hash = `#screen-${screen}`;
    if (deciphers(example)) {
      for (const name of ["key", "ciphertext"]) hash += `&${name}=${encodeURIComponent(valueOf(example, name))}`;
    } else if (!isPublished(example)) {
      for (const name of ["key", "plaintext"]) {
        if (example[name] !== null) hash += `&${name}=${encodeURIComponent(compact(example[name]))}`;
      }
    }
    if (example.detail) hash += "&detail";
    return hash;
  }

  return { read, write, compact, published, deciphers, isPublished, same };
})();
