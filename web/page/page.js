// The page of the web edition: the tutorial's window of 80 x 25 cells drawn
// as rows of text (screen.js) and fitted to the window (fit.js), and around
// it what a page adds: going back and forth and an address for every screen
// (navigation.js), keys and gestures (input.js), and one's own example
// (form.js), run as the program's arguments (run.js), the answer box of a
// practice run (answer.js), and the run as text in a panel (text.js). This
// script wires them together; each talks to the others only through what
// it is handed here.
"use strict";

(() => {
  const element = (id) => document.getElementById(id);
  const box = element("terminal");
  const next = element("next");
  const turn = element("turn");

  if (typeof WebAssembly !== "object") {
    element("no-webassembly").hidden = false;
    return;
  }

  // The terminal and the controls work from here on.
  for (const part of [box, document.querySelector(".bar"), document.querySelector("nav"), element("own")]) {
    part.hidden = false;
  }

  // The terminal takes the keyboard, and the page goes back to its top,
  // where the controls are (on a phone on its side, the contents and the
  // form are below them).
  function toTerminal() {
    box.focus({ preventScroll: true });
    window.scrollTo(0, 0);
  }

  // Taps on Next before this script came (index.html) are carried out once
  // the program is ready, as are those since.
  next.removeEventListener("click", tapBeforeReady);
  const navigation = tutorialNavigation.create({
    draw(shown) {
      tutorialScreen.draw(box, shown);
      delete box.dataset.loading;
    },
    showExample: (example) => tutorialForm.show(example),
    toTerminal,
    moves: tapsBeforeReady,
    ask: tutorialAnswer.ask,
  });

  // The program starts at once: its WebAssembly compiles while the page
  // sets up the rest, and it runs once the page is ready.
  navigation.open();

  tutorialForm.connect({ start: navigation.start });
  tutorialText.connect({ example: navigation.example });
  element("previous").addEventListener("click", navigation.goBack);
  next.addEventListener("click", navigation.goOn);
  element("again").addEventListener("click", navigation.startAgain);
  window.addEventListener("hashchange", navigation.follow);
  tutorialInput.connect(box, { ...navigation, answering: tutorialAnswer.take });
  tutorialFit.follow(box, turn, [turn, element("answer"), element("address-fault")]);
  tutorialFit.besideKeyboard(document.querySelector("main"), element("answer"), element("answer-line"));

  box.focus({ preventScroll: true });
})();
