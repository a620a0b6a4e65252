// The answer box of a practice run: while the screen shown asks a
// question, a box labelled with it stands under the terminal and has the
// keyboard; Enter in it sends the line to the program, which checks it and
// says its verdict on the screen; the page says it too, for a screen
// reader: the program's verdict row while the question is asked again,
// and its record row once it is settled. Between questions it is hidden.
"use strict";

const tutorialAnswer = (() => {
  const element = (id) => document.getElementById(id);
  const field = element("answer");
  const line = element("answer-line");
  const label = element("answer-label");
  // Said in the page's announcement, where a move says the place.
  const verdict = element("announcement");
  let run = null; // the run whose question waits, while one does
  // The question last asked, how often questions had been asked then, and
  // the pauses the program had reached: the next pause is its own.
  let lastLabel = null;
  let times = 0;
  let pauses = 0;
  // The text in the box is typed for the question that waits at this
  // pause of this run: a later question's box starts empty, so that no
  // half-typed answer, passed by with Next, becomes the start of its
  // answer.
  let typedFor = { run: null, pauses: -1 };

  // The text of a row of the program's window (1-based), without the
  // blanks around it; the record of a settled question ends before the
  // pause's prompt at column 60.
  const rowText = (shown, y, end = shown.columns) => {
    const codes = [];
    for (let x = 0; x < end; x += 1) codes.push(shown.cells[2 * ((y - 1) * shown.columns + x)]);
    return String.fromCharCode(...codes).trim();
  };

  // The screen drawn asks a question ({ label, length }) of this run, or
  // none (null).
  function ask(question, asked, shown) {
    // Settled where it was asked, not left for another screen.
    const settled = question === null && run !== null && asked.state.pauses === pauses + 1;
    if (settled) verdict.textContent = rowText(shown, 24, 58);
    if (question !== null && question.label === lastLabel && asked.state.asked > times) {
      verdict.textContent = rowText(shown, 23);
    }
    if (question !== null) [lastLabel, times, pauses] = [question.label, asked.state.asked, asked.state.pauses];
    run = question === null ? null : asked;
    field.hidden = question === null;
    if (question === null) return;
    if (typedFor.run !== asked || typedFor.pauses !== asked.state.pauses) line.value = "";
    typedFor = { run: asked, pauses: asked.state.pauses };
    label.textContent = `${question.label}, ${question.length} hex digits (Enter alone shows it)`;
    take();
  }

  // The box takes the keyboard while a question waits: true then.
  function take() {
    if (run === null) return false;
    line.focus({ preventScroll: true });
    // On a phone the keyboard covers the page's foot: the box, and the
    // terminal's question row above it, stay in sight.
    field.scrollIntoView({ block: "nearest" });
    return true;
  }

  line.addEventListener("keydown", (event) => {
    if (event.key !== "Enter" || event.isComposing) return;
    event.preventDefault();
    const text = line.value;
    line.value = "";
    run?.answer(text);
  });

  return { ask, take };
})();
