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

  // The run on the terminal: keys typed and not yet taken, the pause that
  // waits for one, and the writes the emulator has not parsed yet.
  let run = null;

  // A key is one character; the sequence of a function key counts as one.
  terminal.onData((data) => {
    const typed = data.startsWith("\x1b") ? [data[0]] : Array.from(data);
    for (const character of typed) {
      run.keys.push(character.charCodeAt(0) & 0xff);
    }
    if (run.waiting !== null && run.keys.length > 0) {
      const take = run.waiting;
      run.waiting = null;
      take(run.keys.shift());
    }
  });

  // What the program's console calls: a screen's bytes, and the pause. The
  // pause counts once the emulator has parsed every byte written before it.
  function pageFor(current) {
    return {
      write(bytes) {
        window.tutorialState.writes += 1;
        current.unparsed += 1;
        terminal.write(bytes, () => {
          current.unparsed -= 1;
          if (current.unparsed === 0 && current.whenParsed !== null) {
            const go = current.whenParsed;
            current.whenParsed = null;
            go();
          }
        });
      },
      key() {
        return new Promise((resolve) => {
          const atPause = () => {
            window.tutorialState.pauses += 1;
            if (current.keys.length > 0) {
              resolve(current.keys.shift());
            } else {
              current.waiting = resolve;
            }
          };
          if (current.unparsed === 0) {
            atPause();
          } else {
            current.whenParsed = atPause;
          }
        });
      },
    };
  }

  function finish(status) {
    window.tutorialState.ended = true;
    window.tutorialState.status = status;
    hint.hidden = true;
    ended.hidden = false;
  }

  function start() {
    run = { keys: [], waiting: null, unparsed: 0, whenParsed: null };
    window.tutorialState = { pauses: 0, writes: 0, ended: false, status: null };
    terminal.reset();
    hint.hidden = false;
    ended.hidden = true;
    createTutorial({
      tutorialPage: pageFor(run),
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
