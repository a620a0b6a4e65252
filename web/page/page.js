// The page of the web edition: one terminal emulator, 80 x 25, and the
// tutorial run on it, again each time the reader asks.
//
// For scripts and tests: window.tutorialTerminal is the emulator (its
// buffer holds the screen), and window.tutorialState says where the run is:
//   pauses  pauses of this run so far whose screen the emulator has drawn
//   writes  calls that handed the emulator bytes in this run
//   ended   the run has ended; status is then its exit status
"use strict";

(() => {
  const terminal = new Terminal({
    cols: 80,
    rows: 25,
    scrollback: 0,
    fontFamily: '"DejaVu Sans Mono", "Liberation Mono", Menlo, Consolas, monospace',
    fontSize: 16,
    // The sixteen colours of a PC text screen, whose palette the tutorial's
    // colour numbers come from.
    theme: {
      background: "#000000",
      foreground: "#aaaaaa",
      cursor: "#aaaaaa",
      black: "#000000",
      red: "#aa0000",
      green: "#00aa00",
      yellow: "#aa5500",
      blue: "#0000aa",
      magenta: "#aa00aa",
      cyan: "#00aaaa",
      white: "#aaaaaa",
      brightBlack: "#555555",
      brightRed: "#ff5555",
      brightGreen: "#55ff55",
      brightYellow: "#ffff55",
      brightBlue: "#5555ff",
      brightMagenta: "#ff55ff",
      brightCyan: "#55ffff",
      brightWhite: "#ffffff",
    },
  });
  terminal.open(document.getElementById("terminal"));
  window.tutorialTerminal = terminal;

  const hint = document.getElementById("hint");
  const ended = document.getElementById("ended");
  const again = document.getElementById("again");

  // Keys typed and not yet taken, and the pause waiting for one.
  let keys = [];
  let waiting = null;

  // A key is one character; the sequence of a function key counts as one.
  terminal.onData((data) => {
    const typed = data.startsWith("\x1b") ? [data[0]] : Array.from(data);
    for (const character of typed) {
      keys.push(character.charCodeAt(0) & 0xff);
    }
    if (waiting !== null && keys.length > 0) {
      const take = waiting;
      waiting = null;
      take(keys.shift());
    }
  });

  // What the program's console calls: a screen's bytes, and the pause.
  const tutorialPage = {
    write(bytes) {
      window.tutorialState.writes += 1;
      terminal.write(bytes);
    },
    key() {
      return new Promise((resolve) => {
        // The callback runs once the emulator has drawn all written so far.
        terminal.write("", () => {
          window.tutorialState.pauses += 1;
          if (keys.length > 0) {
            resolve(keys.shift());
          } else {
            waiting = resolve;
          }
        });
      });
    },
  };

  function finish(status) {
    window.tutorialState.ended = true;
    window.tutorialState.status = status;
    hint.hidden = true;
    ended.hidden = false;
  }

  function start() {
    keys = [];
    waiting = null;
    window.tutorialState = { pauses: 0, writes: 0, ended: false, status: null };
    terminal.reset();
    hint.hidden = false;
    ended.hidden = true;
    createTutorial({
      tutorialPage,
      onExit: finish,
      print: (text) => console.log(text),
      printErr: (text) => console.error(text),
    }).catch((error) => console.error(error));
    terminal.focus();
  }

  again.addEventListener("click", start);
  document.addEventListener("click", () => terminal.focus());
  start();
})();
