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
// the program's --detail or --practice, at the same screen. "Compare with"
// may add a second block of the direction and a second key (the program's
// --compare and --compare-key), each optional, the block's box labelled
// for the direction; "One bit away" fills it with the example's block with
// its first bit flipped, the top bit of byte 0. What the program refuses
// only of values together (a compared key of another size than the key,
// practice with a comparison) is said beside the box it names.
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
  // The example's own values, and what it is compared with: each box by
  // its option's name, and what an example calls its value.
  const names = ["key", "plaintext", "ciphertext"];
  const comparedNames = ["compare", "compare-key"];
  const propertyOf = (name) => (name === "compare-key" ? "compareKey" : name);
  const boxes = Object.fromEntries([...names, ...comparedNames].map((name) => [name, element(name)]));
  const messages = Object.fromEntries(Object.keys(boxes).map((name) => [name, element(`${name}-message`)]));
  const comparedBlock = element("compare-block");
  const oneBitAway = element("one-bit-away");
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
    comparedBlock.textContent = block() === "plaintext" ? "Plaintext" : "Ciphertext";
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
    for (const name of Object.keys(boxes)) say(name, null);
    formMessage.textContent = "";
  }

  // What the program said of an example it refused although it took each
  // of its values alone: beside the compared box it names, or below the
  // form.
  function sayRefusal(refusal, focus = true) {
    const { name, text } = tutorialProgram.fault(refusal);
    if (!comparedNames.includes(name)) {
      formMessage.textContent = refusal;
      return;
    }
    say(name, text);
    if (focus) boxes[name].focus();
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
          compare: example.compare, compareKey: example.compareKey, key: values.key, [given]: values[given] };
        return tutorialAddress.same(example, named);
      }) ?? "";
    const shown = valuesOf(choice.value === "" ? "tutorial" : choice.value);
    for (const name of names) {
      boxes[name].value = grouped(example[name] ?? tutorialAddress.compact(shown[name]));
    }
    for (const name of comparedNames) boxes[name].value = grouped(example[propertyOf(name)] ?? "");
    backButton.hidden = tutorialAddress.isPublished(example) && !tutorialAddress.compares(example);
    clear();
  }

  // The keys' boxes wrap a long key onto a second line, but Enter in them
  // starts, as in a box of one line.
  for (const box of [boxes.key, boxes["compare-key"]]) {
    box.addEventListener("keydown", (event) => {
      if (event.key !== "Enter" || event.isComposing) return;
      event.preventDefault();
      form.requestSubmit();
    });
  }

  choice.addEventListener("change", () => {
    if (kExamples[choice.value] === undefined) return;
    const values = valuesOf(choice.value);
    for (const name of names) boxes[name].value = values[name];
    clear();
  });
  for (const name of names) {
    boxes[name].addEventListener("input", () => {
      choice.value = "";
    });
  }

  // The example's block with its first bit, the top bit of byte 0,
  // flipped, in the compared block's box; or what the program says of the
  // block, beside its box.
  oneBitAway.addEventListener("click", async () => {
    const name = block();
    const refusal = await tutorialProgram.check(`--${name}`, boxes[name].value);
    if (refusal !== null) {
      say(name, tutorialProgram.fault(refusal).text);
      boxes[name].focus();
      return;
    }
    say(name, null);
    const digits = tutorialAddress.compact(boxes[name].value);
    const first = (parseInt(digits.slice(0, 2), 16) ^ 0x80).toString(16).padStart(2, "0");
    boxes.compare.value = grouped(first + digits.slice(2));
    say("compare", null);
  });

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

  // A compared box's value, or null where it holds nothing but blanks: it
  // compares with nothing.
  const comparedValue = (name) => (tutorialAddress.compact(boxes[name].value) === "" ? null : boxes[name].value);

  // What the program says of a box's value: alone, but a compared key
  // beside the key, whose size it must have (what it says of the key
  // itself is said beside the key's box).
  async function check(name, value, key) {
    if (name !== "compare-key") return tutorialProgram.check(`--${name}`, value);
    const refusal = await tutorialProgram.check(`--${name}`, value, ["--key", key]);
    return refusal !== null && tutorialProgram.fault(refusal).name === name ? refusal : null;
  }

  // Start: the example runs from its first screen, or each value the
  // program refuses is said beside its box.
  form.addEventListener("submit", async (event) => {
    event.preventDefault();
    if (starting !== null) return;
    const example = {
      ...tutorialAddress.published(detail.checked, practice.checked),
      key: boxes.key.value,
      [block()]: boxes[block()].value,
      compare: comparedValue("compare"),
      compareKey: comparedValue("compare-key"),
    };
    const given = ["key", block(), ...comparedNames.filter((name) => example[propertyOf(name)] !== null)];
    starting = handlers.start(example);
    const refusal = await starting;
    if (refusal === null) {
      starting = null;
      clear();
      return;
    }
    const said = await Promise.all(given.map((name) => check(name, example[propertyOf(name)], example.key)));
    starting = null;
    clear();
    given.forEach((name, n) => say(name, said[n] === null ? null : tutorialProgram.fault(said[n]).text));
    // Refused together but taken one by one: the program's word for them.
    if (said.every((message) => message === null)) sayRefusal(refusal);
    const first = given.find((name, n) => said[n] !== null);
    if (first !== undefined) boxes[first].focus();
  });

  // Back to the published example, with the flags as the boxes say.
  backButton.addEventListener("click", () =>
    handlers.start(tutorialAddress.published(detail.checked, practice.checked)),
  );

  // The example that runs, again, with or without more working or
  // practice: at the screen shown, or the last one from the end; the focus
  // stays on the box. Practice with a comparison is refused, and said so
  // beside the compared box.
  for (const box of [detail, practice]) {
    box.addEventListener("change", async () => {
      if (running === null) return;
      const { screen } = window.tutorialState;
      const options = { screen: Math.max(1, screen), focus: false, entry: "replace" };
      const refusal = await handlers.start({ ...running, ...flags() }, options);
      if (refusal !== null) sayRefusal(refusal, false);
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
