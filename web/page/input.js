// The learner's keys and gestures, as moves: going on, going back, and to
// the first screen. The keys are the page's wherever the focus is, but for
// the browser's own shortcuts and what the form's boxes take; the gestures
// are the terminal's. While a question waits for its answer, what is typed
// and a tap on the terminal go to its box (answering() moves the keyboard
// there, and says whether it did).
"use strict";

const tutorialInput = (() => {
  // Each move is called as the learner asks for it; the gestures are those
  // on the terminal.
  function connect(terminal, { goOn, goBack, home, answering = () => false }) {
    const keyMoves = {
      Enter: goOn,
      " ": goOn,
      ArrowRight: goOn,
      PageDown: goOn,
      ArrowLeft: goBack,
      PageUp: goBack,
      Backspace: goBack,
      Home: home,
    };
    document.addEventListener("keydown", (event) => {
      // Shortcuts of the browser and the system, copying among them.
      if (event.ctrlKey || event.metaKey || event.altKey) return;
      // A button or a link does what it says, and a box of the form takes
      // what is typed into it.
      if ((event.key === "Enter" || event.key === " ") && event.target.closest("a, button")) return;
      // Enter on a choice of the form goes on, as in the terminal, where a
      // form would start the example anew.
      const choosing = event.key === "Enter" && event.target.matches("input[type=checkbox], input[type=radio]");
      if (!choosing && event.target.closest("input, select, textarea")) return;
      // A character typed while a question waits goes into its box.
      if (Array.from(event.key).length === 1 && answering()) return;
      // Any character typed goes on, as in the terminal.
      const move = keyMoves[event.key] ?? (Array.from(event.key).length === 1 ? goOn : null);
      if (move === null) return;
      event.preventDefault();
      move();
    });
    connectTouch(terminal, { goOn, goBack, answering });
    connectClicks(terminal, answering);
  }

  // A click on the terminal while a question waits is for its box too, but
  // for one that selects bytes to copy (a drag, a double click), which the
  // box's focus would clear. Such a click has made the selection, which was
  // another when it was pressed; a plain click leaves the one there was
  // until the browser clears it, after the click.
  function connectClicks(terminal, answering) {
    const selected = () => {
      const selection = document.getSelection();
      if (selection === null || selection.isCollapsed) return null;
      return [selection.anchorNode, selection.anchorOffset, selection.focusNode, selection.focusOffset];
    };
    let pressed = null;
    terminal.addEventListener("mousedown", () => {
      pressed = selected();
    });
    terminal.addEventListener("click", () => {
      const now = selected();
      if (now === null || (pressed !== null && now.every((part, n) => part === pressed[n]))) answering();
    });
  }

  // A swipe to the left goes on, to the right goes back: a quick stroke,
  // mostly across, that selects nothing. A tap goes on, as "Press Enter"
  // on every screen invites: a short touch that hardly moves. A slower
  // one, or one that ends with text selected, is the selection's (a long
  // press that selects a byte, then a drag that takes more); two fingers
  // are a pinch.
  const kSwipeTime = 1000;
  const kTapTime = 500;
  const kTapMove = 10;
  function connectTouch(terminal, { goOn, goBack, answering }) {
    let touchStart = null;
    terminal.addEventListener("touchstart", (event) => {
      touchStart = event.touches.length === 1 ? { touch: event.touches[0], at: event.timeStamp } : null;
    });
    terminal.addEventListener("touchend", (event) => {
      if (touchStart === null || event.changedTouches.length !== 1) return;
      const dx = event.changedTouches[0].clientX - touchStart.touch.clientX;
      const dy = event.changedTouches[0].clientY - touchStart.touch.clientY;
      const time = event.timeStamp - touchStart.at;
      touchStart = null;
      const selection = document.getSelection();
      if (selection !== null && !selection.isCollapsed) return;
      if (time < kSwipeTime && Math.abs(dx) >= 40 && Math.abs(dx) > 2 * Math.abs(dy)) {
        if (dx < 0) goOn();
        else goBack();
      } else if (time < kTapTime && Math.hypot(dx, dy) < kTapMove) {
        if (!answering()) goOn();
      }
    });
  }

  return { connect };
})();
