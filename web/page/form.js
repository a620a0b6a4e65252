// The form "Your own example": a key and a plaintext typed or filled in
// from a published example, and Start, which runs the program on them. The
// program itself judges the values: the page runs it with each box's value
// alone, and a value it refuses gets the program's own message beside its
// box, less the program's name and the option; the tutorial that runs is
// left as it was. The list names the published example that runs, if any.
"use strict";

const tutorialForm = (() => {
  // The published examples, as FIPS-197 prints them: a key and a plaintext.
  const kExamples = {
    tutorial: ["00010203 04050607 08090a0b 0c0d0e0f", "00010203 04050607 08090a0b 0c0d0e0f"],
    // FIPS-197, Appendix B
    "fips-b": ["2b7e1516 28aed2a6 abf71588 09cf4f3c", "3243f6a8 885a308d 313198a2 e0370734"],
    // FIPS-197, Appendix C.1
    "fips-c1": ["00010203 04050607 08090a0b 0c0d0e0f", "00112233 44556677 8899aabb ccddeeff"],
    // FIPS-197, Appendix C.2
    "fips-c2": ["00010203 04050607 08090a0b 0c0d0e0f 10111213 14151617", "00112233 44556677 8899aabb ccddeeff"],
    // FIPS-197, Appendix C.3
    "fips-c3": [
      "00010203 04050607 08090a0b 0c0d0e0f 10111213 14151617 18191a1b 1c1d1e1f",
      "00112233 44556677 8899aabb ccddeeff",
    ],
  };

  const element = (id) => document.getElementById(id);
  const form = element("own-form");
  const choice = element("example-choice");
  const backButton = element("published");
  const boxes = { key: element("key"), plaintext: element("plaintext") };
  const messages = { key: element("key-message"), plaintext: element("plaintext-message") };
  const formMessage = element("own-message");
  const options = { key: "--key", plaintext: "--plaintext" };

  let starting = null; // the example's run, until it starts or is refused
  let handlers = { start: async () => null, published: () => {} };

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

  // Groups of eight digits, as FIPS-197 writes them, for a value without
  // blanks; any other value as it is.
  const grouped = (value) => (/^[0-9a-fA-F]+$/.test(value) ? value.replace(/(.{8})(?=.)/g, "$1 ") : value);

  // The boxes show the example that runs.
  function show(example) {
    boxes.key.value = grouped(example.key ?? tutorialAddress.compact(kExamples.tutorial[0]));
    boxes.plaintext.value = grouped(example.plaintext ?? tutorialAddress.compact(kExamples.tutorial[1]));
    backButton.hidden = tutorialAddress.isPublished(example);
    // The list names the published example that runs, or none.
    choice.value =
      Object.keys(kExamples).find((name) => {
        const [key, plaintext] = kExamples[name];
        return tutorialAddress.same(example, { key, plaintext });
      }) ?? "";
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
    const values = kExamples[choice.value];
    if (values === undefined) return;
    [boxes.key.value, boxes.plaintext.value] = values;
    clear();
  });
  for (const box of Object.values(boxes)) {
    box.addEventListener("input", () => {
      choice.value = "";
    });
  }

  // Start: the example runs from its first screen, or each value the
  // program refuses is said beside its box.
  form.addEventListener("submit", async (event) => {
    event.preventDefault();
    if (starting !== null) return;
    const example = { key: boxes.key.value, plaintext: boxes.plaintext.value };
    starting = handlers.start(example);
    const refusal = await starting;
    if (refusal === null) {
      starting = null;
      clear();
      return;
    }
    const said = await Promise.all(
      Object.keys(boxes).map((name) => tutorialProgram.check(options[name], example[name])),
    );
    starting = null;
    clear();
    Object.keys(boxes).forEach((name, n) => say(name, said[n] === null ? null : tutorialProgram.fault(said[n]).text));
    // Refused together but taken one by one: the program's word for the pair.
    if (said.every((message) => message === null)) formMessage.textContent = refusal;
    const first = Object.keys(boxes).find((name, n) => said[n] !== null);
    if (first !== undefined) boxes[first].focus();
  });

  backButton.addEventListener("click", () => handlers.published());

  return {
    show,
    // start(example): a promise of null once its run has started, or of
    // the program's message when it refuses it; published(): back to the
    // published example.
    connect(given) {
      handlers = given;
    },
  };
})();
