// The answer box of a practice run: while the screen shown asks a
// question, a box labelled with it stands under the terminal and has the
// keyboard; Enter in it sends the line to the program, which checks it and
// says its verdict on the screen. Between questions it is hidden.
"use strict";

const tutorialAnswer = (() => {
  const element = (id) => document.getElementById(id);
  const field = element("answer");
  const line = element("answer-line");
  const label = element("answer-label");
  let run = null; // the run whose question waits, while one does

  // The screen drawn asks a question ({ label, length }) of this run, or
  // none (null).
  function ask(question, asked) {
    run = question === null ? null : asked;
    field.hidden = question === null;
    if (question === null) return;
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
