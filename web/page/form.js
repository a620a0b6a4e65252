// The form "Your own example": a key and a plaintext to encipher or a
// ciphertext to decipher, typed or filled in from a published example, and
// Start, which runs the program on them. The direction shows the box of its
// block, and switching it keeps the key. The program itself judges the
// values: the page runs it with each box's value alone, and a value it
// refuses gets the program's own message beside its box, less the
// program's name and the option; the tutorial that runs is left as it was.
// The list names the published example that runs, if any. "Show more
// working" and "Practice: work it out first" belong to the example that
// runs: ticked or cleared, each runs that example again with or without
// the program's --detail or --practice, at the same screen.
"use strict";

const tutorialForm = (() => {
  const element = (id) => document.getElementById(id);
  const choice = element("example-choice");
  // The published examples, the program's own (plan.js), by the names of
  // the list, which offers them in the program's order after its first
  // entry, "Choose one": a key, a plaintext and the ciphertext it
  // enciphers to.
  const kExamples = Object.fromEntries(
    [...choice.options].slice(1).map((option, n) => [option.value, tutorialPlan.examples[n]]),
  );
  // A published example's values by name, as FIPS-197 prints them: key,
  // plaintext or ciphertext.
  const valuesOf = (choiceName) => {
    const { key, plaintext, ciphertext } = kExamples[choiceName];
    return { key: grouped(key), plaintext: grouped(plaintext), ciphertext: grouped(ciphertext) };
  };

  const form = element("own-form");
  const backButton = element("published");
  const names = ["key", "plaintext", "ciphertext"];
  const boxes = Object.fromEntries(names.map((name) => [name, element(name)]));
  const messages = Object.fromEntries(names.map((name) => [name, element(`${name}-message`)]));
  const formMessage = element("own-message");
  const detail = element("detail");
  const practice = element("practice");
  // The flags of the boxes, as an example holds them.
  const flags = () => ({ detail: detail.checked, practice: practice.checked });

  let starting = null; // the example's run, until it starts or is refused
  let handlers = { start: async () => null };
  let running = null; // the example that runs, as the boxes last showed it

  // The block of the direction chosen, whose box is shown.
  const block = () => (form.elements.direction.value === "decipher" ? "ciphertext" : "plaintext");
  function showDirection() {
    for (const name of ["plaintext", "ciphertext"]) boxes[name].closest(".field").hidden = name !== block();
  }

  // Says what is wrong with a box's value, or nothing.
  function say(name, message) {
    const box = boxes[name];
    messages[name].textContent = message ?? "";
    if (message === null) {
      box.removeAttribute("aria-invalid");
      box.removeAttribute("aria-describedby");
    } else {
      box.setAttribute("aria-invalid", "true");
      box.setAttribute("aria-describedby", messages[name].id);
    }
  }

  function clear() {
    for (const name of names) say(name, null);
    formMessage.textContent = "";
  }

  // Groups of eight digits, as FIPS-197 writes them, for a value without
  // blanks; any other value as it is.
  const grouped = (value) => (/^[0-9a-fA-F]+$/.test(value) ? value.replace(/(.{8})(?=.)/g, "$1 ") : value);

  // The boxes show the example that runs: its direction, its key and its
  // block, a value not given as the tutorial's own. The other direction's
  // box holds the same published example's block, or the tutorial's own.
  function show(example) {
    detail.checked = example.detail;
    practice.checked = example.practice;
    // The same example with other flags: the boxes keep what is typed into
    // them.
    const without = (shown) => ({ ...shown, detail: false, practice: false });
    const before = running;
    running = example;
    if (before !== null && tutorialAddress.same(without(before), without(example))) return;
    const given = tutorialAddress.deciphers(example) ? "ciphertext" : "plaintext";
    form.elements.direction.value = given === "ciphertext" ? "decipher" : "encipher";
    showDirection();
    // The list names the published example that runs, or none.
    choice.value =
      Object.keys(kExamples).find((name) => {
        const values = valuesOf(name);
        const named = { ...tutorialAddress.published(example.detail, example.practice),
          key: values.key, [given]: values[given] };
        return tutorialAddress.same(example, named);
      }) ?? "";
    const shown = valuesOf(choice.value === "" ? "tutorial" : choice.value);
    for (const name of names) {
      boxes[name].value = grouped(example[name] ?? tutorialAddress.compact(shown[name]));
    }
    backButton.hidden = tutorialAddress.isPublished(example);
    clear();
  }

  // The key's box wraps a long key onto a second line, but Enter in it
  // starts, as in a box of one line.
  boxes.key.addEventListener("keydown", (event) => {
    if (event.key !== "Enter" || event.isComposing) return;
    event.preventDefault();
    form.requestSubmit();
  });

  choice.addEventListener("change", () => {
    if (kExamples[choice.value] === undefined) return;
    const values = valuesOf(choice.value);
    for (const name of names) boxes[name].value = values[name];
    clear();
  });
  for (const box of Object.values(boxes)) {
    box.addEventListener("input", () => {
      choice.value = "";
    });
  }

  // Another direction: the same key, and its block's box, which holds the
  // same published example's block when the list names one (the list and
  // show() fill in both blocks); what was said of the other block goes
  // with it.
  for (const radio of form.elements.direction) {
    radio.addEventListener("change", () => {
      const other = block() === "plaintext" ? "ciphertext" : "plaintext";
      showDirection();
      say(other, null);
      formMessage.textContent = "";
    });
  }

  // Start: the example runs from its first screen, or each value the
  // program refuses is said beside its box.
  form.addEventListener("submit", async (event) => {
    event.preventDefault();
    if (starting !== null) return;
    const given = ["key", block()];
    const example = {
      ...tutorialAddress.published(detail.checked, practice.checked),
      key: boxes.key.value,
      [block()]: boxes[block()].value,
    };
    starting = handlers.start(example);
    const refusal = await starting;
    if (refusal === null) {
      starting = null;
      clear();
      return;
    }
    const said = await Promise.all(given.map((name) => tutorialProgram.check(`--${name}`, example[name])));
    starting = null;
    clear();
    given.forEach((name, n) => say(name, said[n] === null ? null : tutorialProgram.fault(said[n]).text));
    // Refused together but taken one by one: the program's word for the pair.
    if (said.every((message) => message === null)) formMessage.textContent = refusal;
    const first = given.find((name, n) => said[n] !== null);
    if (first !== undefined) boxes[first].focus();
  });

  // Back to the published example, with the flags as the boxes say.
  backButton.addEventListener("click", () =>
    handlers.start(tutorialAddress.published(detail.checked, practice.checked)),
  );

  // The example that runs, again, with or without more working or
  // practice: at the screen shown, or the last one from the end; the focus
  // stays on the box.
  for (const box of [detail, practice]) {
    box.addEventListener("change", () => {
      if (running === null) return;
      const { screen } = window.tutorialState;
      handlers.start({ ...running, ...flags() }, { screen: Math.max(1, screen), focus: false, entry: "replace" });
    });
  }

  return {
    show,
    // start(example, { screen, focus, entry }): a promise of null once its
    // run has started at that screen (1 by default; the terminal then has
    // the focus unless focus is false), in a new history entry unless entry
    // is "replace", or of the program's message when it refuses it.
    connect(given) {
      handlers = given;
    },
  };
})();
