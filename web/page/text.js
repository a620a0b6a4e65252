// The run as text, in a panel under the contents: "Round table" runs the
// program with --table on the key and block of the run shown, and "All
// screens as text" with --print and the run's own options. Either run
// writes to its standard output alone (it attaches no console and reads
// nothing), which the panel collects line by line and shows, a page of
// screens to each element so that the print style sheet puts a screen on
// a page. Copy puts the text on the clipboard, and Download saves it as a
// .txt named after the example, its lines ending as the system's do.
//
// The panel, for scripts and tests: #text-panel's data-kind ("table" or
// "screens") and data-state ("running", "shown" or "failed").
"use strict";

const tutorialText = (() => {
  const element = (id) => document.getElementById(id);

  // The two texts: the button that asks, the panel's title, the arguments
  // of the program for an example, and the last word of the file's name.
  const kKinds = {
    table: {
      title: "Round table",
      argumentsOf: (example) => [
        "--table",
        ...["key", "plaintext", "ciphertext"].flatMap((name) =>
          example[name] === null ? [] : [`--${name}`, example[name]],
        ),
      ],
      file: "table",
    },
    screens: {
      title: "All screens as text",
      argumentsOf: (example) => [...tutorialProgram.argumentsOf(example), "--print"],
      file: "screens",
    },
  };

  // FIPS-197's examples by their appendix ("b", "c1" ...), as the plan
  // names them; the tutorial's own has none.
  const kPublished = tutorialPlan.examples.map((example) => {
    const [, letter = "", number = ""] = /Appendix ([A-Z])(?:\.(\d))?/.exec(example.name) ?? [];
    return { ...example, short: `${letter}${number}`.toLowerCase() };
  });

  // "aes-tutorial-c1-table.txt": the published example the run's values
  // are, or "own" for one's own, and what the run shows besides.
  function fileName(example, kind) {
    const deciphers = tutorialAddress.deciphers(example);
    const block = deciphers ? "ciphertext" : "plaintext";
    const valueOf = (values, name) => tutorialAddress.compact(values[name] ?? kPublished[0][name]);
    const match = kPublished.find((values) =>
      ["key", block].every((name) => valueOf(values, name) === valueOf(example, name)),
    );
    const name = match === undefined ? "own" : match.short;
    const flags = kind === "table" ? [] : ["detail", "practice"].filter((flag) => example[flag]);
    const parts = ["aes-tutorial", name, ...(deciphers ? ["decipher"] : []), ...flags, kKinds[kind].file];
    return `${parts.filter((part) => part !== "").join("-")}.txt`;
  }

  // Runs the program on these arguments: a promise of its exit status, the
  // lines of its standard output and those of its standard error. Nothing
  // is drawn, and a read, which neither run makes, would wait for good.
  function collect(args) {
    return new Promise((settle) => {
      const lines = [];
      tutorialProgram.start(args, {
        draw: () => {},
        key: () => new Promise(() => {}),
        print: (line) => lines.push(line),
        exit: (status, errors) => settle({ status, lines, errors }),
      });
    });
  }

  // The panel and its buttons; example() is the example of the run shown.
  function connect({ example }) {
    const panel = element("text-panel");
    const title = element("text-title");
    const pages = element("text-pages");
    const note = element("text-note");
    const actions = [element("text-copy"), element("text-download")];
    let text = "";
    let kind = null;
    let shown = null; // the example of the text shown
    let asked = 0; // the last text asked for, so that an earlier one does not replace it

    function say(words) {
      note.textContent = words;
      note.hidden = words === "";
    }

    // A page to each form feed's part, the form feed left out: what is
    // printed a page apiece.
    function showText() {
      pages.replaceChildren(
        ...text.split("\f").map((page) => {
          const pre = document.createElement("pre");
          pre.textContent = page;
          // Its lines may be wider than the panel: the keys scroll it too.
          pre.tabIndex = 0;
          return pre;
        }),
      );
    }

    async function open(wanted) {
      const number = ++asked;
      kind = wanted;
      shown = example() ?? tutorialAddress.published();
      text = "";
      panel.dataset.kind = kind;
      panel.dataset.state = "running";
      for (const button of actions) button.disabled = true;
      panel.hidden = false;
      title.textContent = kKinds[kind].title;
      pages.replaceChildren();
      say("Running the program…");
      title.focus();
      const { status, lines, errors } = await collect(kKinds[kind].argumentsOf(shown));
      if (number !== asked) return;
      if (status !== 0) {
        panel.dataset.state = "failed";
        say(errors[0] ?? `The program ended with status ${status}.`);
        return;
      }
      text = lines.map((line) => `${line}\n`).join("");
      showText();
      panel.dataset.state = "shown";
      for (const button of actions) button.disabled = false;
      say("");
    }

    async function copy() {
      try {
        await navigator.clipboard.writeText(text);
        say("Copied.");
      } catch {
        // Where the page may not write to the clipboard, the text is
        // selected for the system's own Copy.
        const range = document.createRange();
        range.selectNodeContents(pages);
        getSelection().removeAllRanges();
        getSelection().addRange(range);
        say("The text is selected: copy it with the system's Copy.");
      }
    }

    // The text as a file; "native" line ends are CR LF on Windows.
    // The file's address is kept until the next one replaces it.
    let file = null;
    function download() {
      if (file !== null) URL.revokeObjectURL(file);
      file = URL.createObjectURL(new Blob([text], { type: "text/plain", endings: "native" }));
      const link = document.createElement("a");
      link.href = file;
      link.download = fileName(shown, kind);
      link.click();
    }

    function close() {
      ++asked;
      panel.hidden = true;
      element(kind === "table" ? "table-text" : "screens-text").focus();
    }

    element("table-text").addEventListener("click", () => open("table"));
    element("screens-text").addEventListener("click", () => open("screens"));
    element("text-copy").addEventListener("click", copy);
    element("text-download").addEventListener("click", download);
    element("text-close").addEventListener("click", close);
  }

  return { connect, fileName };
})();
