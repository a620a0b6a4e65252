// The page of the web edition: one terminal emulator, 80 x 25, the tutorial
// run on it, and around it what a page adds: going back and forth, the
// contents, an address for every screen, its text for screen readers, a
// terminal that fits the window, and one's own example (form.js) run as the
// program's arguments.
//
// The program writes each screen in one write just before its pause, and
// each screen but the first begins by clearing the window. So the page keeps
// the bytes of every screen it has been given: an earlier screen is shown
// again by resetting the emulator and writing them once more, and a later
// one is reached by answering the program's pauses without drawing the
// screens in between. The emulator only ever shows the program's own bytes.
//
// An example starts as a run of its own beside the one shown, which it
// replaces at its first pause; a run that ends before it, refused by the
// program, replaces nothing.
//
// For scripts and tests: window.tutorialTerminal is the emulator (its
// buffer holds the screen), and window.tutorialState says where things are:
//   arguments  the program's arguments in this run, after its name
//   screen     the screen (1 ...) the emulator shows, once it has parsed it
//   end        it shows the end of the run, after the last screen's key
//   pauses     pauses the program has reached in this run
//   writes     calls in which the program handed the page bytes in this run
//   ended      the program has ended; status is then its exit status
"use strict";

(() => {
  const element = (id) => document.getElementById(id);
  const box = element("terminal");
  const screenText = element("screen-text");
  const previous = element("previous");
  const next = element("next");
  const again = element("again");
  const ended = element("ended");
  const place = element("place");
  const announcement = element("announcement");
  const turn = element("turn");
  const addressFault = element("address-fault");

  const kColumns = 80;
  const kRows = 25;
  const kFont = '"DejaVu Sans Mono", "Liberation Mono", Menlo, Consolas, monospace';

  if (typeof WebAssembly !== "object") {
    element("no-webassembly").hidden = false;
    return;
  }

  // The terminal and the controls work from here on.
  for (const part of [box, document.querySelector(".bar"), document.querySelector("nav"), element("own")]) {
    part.hidden = false;
  }

  // ---- The runs ----

  // The run shown: the example and the program's arguments for it, its
  // parts and number of screens, the bytes of each screen it has paused on,
  // what it has written since its last pause, the answer to the pause it
  // waits in, what it wrote at exit, and its state.
  let run = null;
  // The run that is to replace it at its first pause.
  let coming = null;
  // Where the learner is (1 ... the run's screens, or the end after them),
  // and what the emulator was last handed (the same numbers; 0 for
  // nothing yet).
  let wanted = 1;
  let drawn = 0;

  // The program starts at once: its WebAssembly compiles while the page
  // sets up the emulator, and it runs once the page is ready.
  openAddress();

  // ---- The terminal, fitted to the window ----

  // The cells at a font size, as the emulator will lay them out, worked out
  // beforehand so that it is given its size once and not tried size after
  // size (each size it takes costs it a new measuring and drawing). It
  // measures a "W" of the font on a canvas: a cell is that wide, and a row
  // is the glyphs' height in whole device pixels times the line height,
  // rounded down. The rows here are two device pixels taller than the
  // glyphs: the underscore lies on the font's descent line, and in a row no
  // taller than the font, rounding to whole pixels may draw it just below
  // the row, which cuts it off; a pixel above and below leaves it room (two
  // and a half more, rounded down, make two).
  const measuring = document.createElement("canvas").getContext("2d");
  function cellsAt(fontSize) {
    measuring.font = `${fontSize}px ${kFont}`;
    const metrics = measuring.measureText("W");
    const ratio = window.devicePixelRatio;
    const glyphs = Math.ceil((metrics.fontBoundingBoxAscent + metrics.fontBoundingBoxDescent) * ratio);
    const lineHeight = (glyphs + 2.5) / glyphs;
    return {
      fontSize,
      lineHeight,
      width: Math.round((metrics.width * ratio * kColumns) / ratio),
      height: Math.round((Math.floor(glyphs * lineHeight) * kRows) / ratio),
    };
  }

  // The room for the cells: the terminal's place, less the box's padding
  // and border and the notes shown beside it.
  function room() {
    const area = box.parentElement;
    const style = getComputedStyle(box);
    const sum = (...sides) => sides.reduce((total, side) => total + parseFloat(style[side]), 0);
    const gap = parseFloat(getComputedStyle(area).rowGap) || 0;
    const notes = [turn, addressFault].reduce((total, note) => total + (note.hidden ? 0 : note.offsetHeight + gap), 0);
    return {
      width: area.clientWidth - sum("paddingLeft", "paddingRight", "borderLeftWidth", "borderRightWidth"),
      height: area.clientHeight - sum("paddingTop", "paddingBottom", "borderTopWidth", "borderBottomWidth") - notes,
    };
  }

  // The largest font, in quarter pixels and at least 4 px, whose cells fit:
  // from a first guess (the widths grow with the font; the rows too, but
  // for their two pixels), a quarter pixel at a time.
  function largest({ width, height }) {
    const fits = (cells) => cells.width <= width && cells.height <= height;
    const unit = cellsAt(100);
    const ratio = window.devicePixelRatio;
    const glyphs = ((unit.height * ratio) / kRows - 2) / 100;
    const guess = Math.min(width / unit.width, ((height * ratio) / kRows - 2) / glyphs / 100) * 100;
    let fontSize = Math.max(4, Math.floor(guess * 4) / 4);
    while (fontSize > 4 && !fits(cellsAt(fontSize))) fontSize -= 0.25;
    while (fits(cellsAt(fontSize + 0.25))) fontSize += 0.25;
    return cellsAt(fontSize);
  }

  // The cells for the window as it is; small text on an upright phone
  // suggests turning it, and the note takes room of its own.
  const kSmallFont = 9;
  function fitted() {
    let cells = largest(room());
    const small = cells.fontSize < kSmallFont && window.innerHeight > window.innerWidth;
    if (turn.hidden === small) {
      turn.hidden = !small;
      cells = largest(room());
    }
    return cells;
  }

  function fit() {
    let cells = fitted();
    setFont(cells);
    // Should the emulator lay its cells out otherwise: smaller until they
    // fit.
    const screen = terminal.element.querySelector(".xterm-screen");
    const { width, height } = room();
    for (let tries = 0; tries < 16 && cells.fontSize > 4; ++tries) {
      if (screen.offsetWidth <= width && screen.offsetHeight <= height) break;
      cells = cellsAt(cells.fontSize - 0.25);
      setFont(cells);
    }
  }

  // The emulator takes a value it already has as no change.
  function setFont({ fontSize, lineHeight }) {
    terminal.options.fontSize = fontSize;
    terminal.options.lineHeight = lineHeight;
  }

  const { fontSize, lineHeight } = fitted();
  const terminal = new Terminal({
    cols: kColumns,
    rows: kRows,
    scrollback: 0,
    cursorInactiveStyle: "block",
    fontFamily: kFont,
    fontSize,
    lineHeight,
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
  terminal.open(box);
  window.tutorialTerminal = terminal;
  // The keys are the page's, so the emulator's text field never takes the
  // focus: a tap opens no on-screen keyboard. Screen readers read the rows
  // from screenText instead of the emulator's cells.
  terminal.textarea.disabled = true;
  terminal.textarea.tabIndex = -1;
  terminal.element.setAttribute("aria-hidden", "true");
  const rows = Array.from({ length: terminal.rows }, () => screenText.appendChild(document.createElement("div")));

  // ---- Contents ----

  // The contents of a run with these parts, built anew when the parts
  // change.
  const contents = element("contents");
  let links = [];
  function showContents(parts) {
    const built = parts.map((part) => `${part.first} ${part.place}`).join("\n");
    if (contents.dataset.parts === built) return;
    contents.dataset.parts = built;
    contents.replaceChildren();
    let groupList = null;
    for (const part of parts) {
      const item = document.createElement("li");
      const link = document.createElement("a");
      link.href = `#screen-${part.first}`;
      link.textContent = part.link;
      link.dataset.screen = part.first;
      link.addEventListener("click", (event) => {
        if (event.button !== 0 || event.ctrlKey || event.metaKey || event.shiftKey || event.altKey) return;
        event.preventDefault();
        goTo(Number(link.dataset.screen));
        // As at a link to a place in the page: the reader goes on from there.
        box.focus();
      });
      item.append(link);
      if (part.group) {
        if (groupList === null) {
          const group = document.createElement("li");
          group.append(part.group);
          groupList = group.appendChild(document.createElement("ol"));
          contents.append(group);
        }
        groupList.append(item);
      } else {
        contents.append(item);
      }
    }
    links = Array.from(contents.querySelectorAll("a"));
  }

  const endOf = (current) => current.screens + 1;
  const partOf = (screen) => run.parts.findLast((part) => part.first <= screen);

  const joined = (chunks) => {
    const bytes = new Uint8Array(chunks.reduce((sum, chunk) => sum + chunk.length, 0));
    let at = 0;
    for (const chunk of chunks) {
      bytes.set(chunk, at);
      at += chunk.length;
    }
    return bytes;
  };

  // Runs the program on an example, to be shown from this screen once it
  // has paused: a promise of null then, or of the program's message when it
  // ends before, refusing its arguments.
  function launch(example, screen) {
    return new Promise((settle) => {
      const args = tutorialProgram.argumentsOf(example);
      const current = {
        example,
        ...tutorialParts.forExample(example),
        kept: [],
        unpaused: [],
        answer: null,
        exit: null,
        state: { arguments: args, screen: 0, end: false, pauses: 0, writes: 0, ended: false, status: null },
      };
      coming = current;
      tutorialProgram.start(args, {
        write(bytes) {
          current.state.writes += 1;
          current.unpaused.push(bytes);
        },
        key() {
          return new Promise((resolve) => {
            current.kept.push(joined(current.unpaused));
            current.unpaused = [];
            current.answer = resolve;
            current.state.pauses = current.kept.length;
            if (current === run) {
              update();
            } else if (current === coming) {
              coming = null;
              show(current, screen);
              settle(null);
            }
            // A run replaced before its first pause waits there for good.
          });
        },
        exit(status, errors) {
          current.exit = joined(current.unpaused);
          current.state.ended = true;
          current.state.status = status;
          if (current === run) {
            for (const line of errors) console.error(line);
            update();
          } else if (current === coming) {
            coming = null;
            const refused = status === 2 && current.state.writes === 0;
            settle(refused ? (errors[0] ?? "") : `The program ended with status ${status} before its first screen.`);
          }
        },
      });
    });
  }

  // The run becomes the one shown, at this screen (the first where it has
  // none such). The boxes show its example where it is another than the
  // one shown so far, and keep what is typed into them otherwise.
  function show(current, screen) {
    if (run === null || !tutorialAddress.same(run.example, current.example)) tutorialForm.show(current.example);
    run = current;
    window.tutorialState = current.state;
    wanted = screen <= current.screens ? screen : 1;
    drawn = 0;
    showContents(current.parts);
    showPlace();
    update();
  }

  // Brings the emulator to where the learner wants to be: answers the
  // program's pauses until it has given that screen, then draws it.
  function update() {
    const end = endOf(run);
    const screen = Math.min(wanted, run.screens);
    const have = wanted === end ? run.exit !== null : run.kept.length >= screen;
    if (!have) {
      if (run.answer !== null) {
        const answer = run.answer;
        run.answer = null;
        answer(13);
      }
      return;
    }
    if (drawn === wanted) return;
    drawn = wanted;
    // RIS first: the emulator as it was before the program's first write.
    const chunks = [new Uint8Array([0x1b, 0x63]), run.kept[screen - 1]];
    if (wanted === end) chunks.push(run.exit);
    const state = window.tutorialState;
    const at = wanted;
    // The screen was asked for, on a move, at Start or with the page: the
    // emulator parses it at once, as it does a write after a key typed
    // into it, and not after a timer.
    terminal.input("", true);
    terminal.write(joined(chunks), () => {
      if (drawn !== at || state !== window.tutorialState) return;
      showText();
      state.screen = screen;
      state.end = at === end;
      announcement.textContent = at === end ? "The tutorial has ended." : placeText(screen);
      if (at === end) again.focus();
    });
  }

  const placeText = (screen) => `Screen ${screen} of ${run.screens}, ${partOf(screen).place}`;

  // The rows as the emulator holds them, for assistive technology.
  function showText() {
    const buffer = terminal.buffer.active;
    rows.forEach((row, y) => {
      row.textContent = buffer.getLine(buffer.viewportY + y).translateToString(true).replace(/ +$/, "");
    });
  }

  // ---- Moving ----

  function goTo(where) {
    if (run === null) return;
    const end = endOf(run);
    if (wanted === end && where === end + 1) {
      launch(run.example, 1);
      return;
    }
    wanted = Math.max(1, Math.min(where, end));
    showPlace();
    update();
  }

  const goOn = () => goTo(wanted + 1);
  const goBack = () => goTo(wanted === endOf(run) ? run.screens - 1 : wanted - 1);

  function showPlace() {
    const screen = Math.min(wanted, run.screens);
    const end = wanted === endOf(run);
    element("place-screen").textContent = `Screen ${screen} of ${run.screens}`;
    element("place-part").textContent = partOf(screen).place;
    place.hidden = end;
    ended.hidden = !end;
    previous.setAttribute("aria-disabled", String(wanted === 1));
    const part = partOf(screen);
    for (const link of links) {
      if (Number(link.dataset.screen) === part.first) link.setAttribute("aria-current", "location");
      else link.removeAttribute("aria-current");
    }
    // The address follows without a history entry for every screen.
    history.replaceState(null, "", tutorialAddress.write(screen, run.example));
  }

  // ---- Examples ----

  // Says why the address's example is not the one shown, or nothing.
  function sayOfAddress(text) {
    addressFault.textContent = text ?? "";
    addressFault.hidden = text === null;
  }

  // Opens what the address names: its example at its screen, or the
  // published example where the program refuses the address's bytes.
  async function openAddress() {
    const { screen, example, fault } = tutorialAddress.read(location.hash);
    let why = fault;
    if (why === null && !tutorialAddress.isPublished(example)) {
      const refusal = await launch(example, screen);
      if (refusal === null) {
        sayOfAddress(null);
        return;
      }
      const { name, text } = tutorialProgram.fault(refusal);
      why =
        name === null
          ? `The example in this address cannot be run (${refusal}).`
          : `The ${name} in this address cannot be used: ${text}.`;
    }
    await launch(tutorialAddress.published(example.detail), screen);
    sayOfAddress(why === null ? null : `${why} This is the tutorial's own example.`);
  }

  tutorialForm.connect({
    async start(example, { screen = 1, focus = true } = {}) {
      const refusal = await launch(example, screen);
      if (refusal === null) {
        sayOfAddress(null);
        if (focus) box.focus();
      }
      return refusal;
    },
  });

  previous.addEventListener("click", goBack);
  next.addEventListener("click", goOn);
  again.addEventListener("click", () => {
    goTo(endOf(run) + 1);
    box.focus();
  });
  // An address typed or followed: its screen, and its example where it
  // names another.
  window.addEventListener("hashchange", () => {
    const { screen, example, fault } = tutorialAddress.read(location.hash);
    if (run !== null && fault === null && tutorialAddress.same(example, run.example)) {
      sayOfAddress(null);
      goTo(screen <= run.screens ? screen : 1);
    } else {
      openAddress();
    }
  });

  const keyMoves = {
    Enter: goOn,
    " ": goOn,
    ArrowRight: goOn,
    PageDown: goOn,
    ArrowLeft: goBack,
    PageUp: goBack,
    Backspace: goBack,
    Home: () => goTo(1),
  };
  document.addEventListener("keydown", (event) => {
    // Shortcuts of the browser and the system, copying among them.
    if (event.ctrlKey || event.metaKey || event.altKey) return;
    // A button or a link does what it says, and a box of the form takes
    // what is typed into it.
    if ((event.key === "Enter" || event.key === " ") && event.target.closest("a, button")) return;
    if (event.target.closest("input, select, textarea")) return;
    // Any character typed goes on, as in the terminal.
    const move = keyMoves[event.key] ?? (Array.from(event.key).length === 1 ? goOn : null);
    if (move === null) return;
    event.preventDefault();
    move();
  });

  // The emulator's selection is its own, not the document's.
  document.addEventListener("copy", (event) => {
    if (!terminal.hasSelection() || event.target.closest("input, select, textarea")) return;
    event.clipboardData.setData("text/plain", terminal.getSelection());
    event.preventDefault();
  });

  // A swipe to the left goes on, to the right goes back; two fingers are a
  // pinch.
  let touchStart = null;
  box.addEventListener("touchstart", (event) => {
    touchStart = event.touches.length === 1 ? event.touches[0] : null;
  });
  box.addEventListener("touchend", (event) => {
    if (touchStart === null || event.changedTouches.length !== 1) return;
    const dx = event.changedTouches[0].clientX - touchStart.clientX;
    const dy = event.changedTouches[0].clientY - touchStart.clientY;
    touchStart = null;
    if (Math.abs(dx) >= 40 && Math.abs(dx) > 2 * Math.abs(dy)) {
      if (dx < 0) goOn();
      else goBack();
    }
  });

  // ---- Fitting the window ----

  let fitting = false;
  const fitSoon = () => {
    if (fitting) return;
    fitting = true;
    requestAnimationFrame(() => {
      fitting = false;
      fit();
    });
  };
  // The window resized or turned, the page's other parts changed size, or
  // a note beside the terminal came, went or changed its text.
  const resized = new ResizeObserver(fitSoon);
  for (const part of [box.parentElement, turn, addressFault]) resized.observe(part);
  document.fonts?.ready.then(fitSoon);
  fit();

  box.focus({ preventScroll: true });
})();
