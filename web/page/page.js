// The page of the web edition: the tutorial's window of 80 x 25 cells drawn
// as rows of text (screen.js), and around it what a page adds: going back
// and forth, the contents, an address for every screen, a terminal that
// fits the window, and one's own example (form.js) run as the program's
// arguments.
//
// The program writes each screen in one write just before its pause, and
// hands the page its window of cells after each write. So the page keeps a
// copy of the window at every pause: an earlier screen is shown again by
// drawing its copy, and a later one is reached by answering the program's
// pauses without drawing the screens in between. The terminal only ever
// shows the program's own cells.
//
// An example starts as a run of its own beside the one shown, which it
// replaces at its first pause; a run that ends before it, refused by the
// program, replaces nothing.
//
// For scripts and tests: window.tutorialState says where things are:
//   arguments  the program's arguments in this run, after its name
//   screen     the screen (1 ...) the terminal shows, once it is drawn
//   end        it shows the end of the run, after the last screen's key
//   pauses     pauses the program has reached in this run
//   writes     calls in which the program handed the page its window in
//              this run
//   ended      the program has ended; status is then its exit status
"use strict";

(() => {
  const element = (id) => document.getElementById(id);
  const box = element("terminal");
  const previous = element("previous");
  const next = element("next");
  const again = element("again");
  const ended = element("ended");
  const place = element("place");
  const announcement = element("announcement");
  const turn = element("turn");
  const addressFault = element("address-fault");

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
  // parts and number of screens, its window at each pause, its window now,
  // the answer to the pause it waits in, its window at exit, and its state.
  let run = null;
  // The run that is to replace it at its first pause.
  let coming = null;
  // Where the learner is (1 ... the run's screens, or the end after them),
  // and what the terminal last drew (the same numbers; 0 for nothing yet).
  let wanted = 1;
  let drawn = 0;
  // Moves on asked for before the program was ready, carried out once it
  // is: taps on Next before this script came (index.html), and since.
  let movesBeforeReady = tapsBeforeReady;
  next.removeEventListener("click", tapBeforeReady);

  // The program starts at once: its WebAssembly compiles while the page
  // sets up the rest, and it runs once the page is ready.
  openAddress();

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
        goTo(Number(link.dataset.screen), "push");
        // As at a link to a place in the page: the reader goes on from there.
        toTerminal();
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

  // Runs the program on an example, to be shown from this screen once it
  // has paused, its address in the history as entry says (showPlace): a
  // promise of null then, or of the program's message when it ends before,
  // refusing its arguments. What is new in it (news) is said in place of
  // the place when its first screen is drawn.
  function launch(example, screen, entry = "replace", news = null) {
    return new Promise((settle) => {
      const args = tutorialProgram.argumentsOf(example);
      const current = {
        example,
        ...tutorialParts.forExample(example),
        news,
        kept: [],
        now: null,
        answer: null,
        exit: null,
        state: { arguments: args, screen: 0, end: false, pauses: 0, writes: 0, ended: false, status: null },
      };
      coming = current;
      tutorialProgram.start(args, {
        draw(shown) {
          current.state.writes += 1;
          current.now = tutorialScreen.kept(shown);
        },
        key() {
          return new Promise((resolve) => {
            current.kept.push(current.now);
            current.answer = resolve;
            current.state.pauses = current.kept.length;
            if (current === run) {
              update();
            } else if (current === coming) {
              coming = null;
              show(current, screen, entry);
              settle(null);
            }
            // A run replaced before its first pause waits there for good.
          });
        },
        exit(status, errors) {
          current.exit = current.now;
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

  // The run becomes the one shown, at this screen (its last where it has
  // none such). The boxes show its example where it is another than the
  // one shown so far, and keep what is typed into them otherwise.
  function show(current, screen, entry) {
    if (run === null || !tutorialAddress.same(run.example, current.example)) tutorialForm.show(current.example);
    run = current;
    window.tutorialState = current.state;
    wanted = Math.min(screen, current.screens);
    drawn = 0;
    showContents(current.parts);
    showPlace(entry);
    next.setAttribute("aria-disabled", "false");
    update();
    if (movesBeforeReady > 0) {
      const moves = movesBeforeReady;
      movesBeforeReady = 0;
      goTo(wanted + moves);
    }
  }

  // Brings the terminal to where the learner wants to be: answers the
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
    tutorialScreen.draw(box, wanted === end ? run.exit : run.kept[screen - 1]);
    delete box.dataset.loading;
    const state = window.tutorialState;
    state.screen = screen;
    state.end = wanted === end;
    announcement.textContent = run.news ?? (state.end ? "The tutorial has ended." : placeText(screen));
    run.news = null;
    if (state.end) again.focus();
  }

  const placeText = (screen) => `Screen ${screen} of ${run.screens}, ${partOf(screen).place}`;

  // ---- Moving ----

  // Goes to a screen, or from the end past it to a new run from the first;
  // entry: what the history keeps of it (showPlace). Before the program is
  // ready, the moves are kept for when it is.
  function goTo(where, entry = "replace") {
    if (run === null) {
      movesBeforeReady = Math.max(0, movesBeforeReady + where - wanted);
      return;
    }
    const end = endOf(run);
    if (wanted === end && where === end + 1) {
      launch(run.example, 1, entry);
      return;
    }
    wanted = Math.max(1, Math.min(where, end));
    showPlace(entry);
    update();
  }

  const goOn = () => goTo(wanted + 1);
  const goBack = () => goTo(run !== null && wanted === endOf(run) ? run.screens - 1 : wanted - 1);

  // The address follows the place, in the history entry the learner is at
  // ("replace"), in a new one that Back leaves for where they came from
  // ("push"), or not at all, an address the page could not follow staying
  // as it was written ("keep").
  function showPlace(entry = "replace") {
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
    const address = tutorialAddress.write(screen, run.example);
    if (entry === "keep") return;
    if (entry === "push" && address !== location.hash) history.pushState(null, "", address);
    else history.replaceState(null, "", address);
  }

  // ---- Examples ----

  // Says why the address's example is not the one shown, or nothing.
  function sayOfAddress(text) {
    addressFault.textContent = text ?? "";
    addressFault.hidden = text === null;
  }

  // What the page says of a screen past the last of a run of so many.
  function pastLast(screen, screens) {
    return screen > screens ? `This address names screen ${screen}, and this run's last is ${screens}.` : null;
  }

  // Opens what the address names: its example at its screen, or the
  // published example where the program refuses the address's bytes. An
  // address the page cannot follow as it is stays in the location bar, to
  // be seen and mended.
  async function openAddress() {
    const { screen, example, fault } = tutorialAddress.read(location.hash);
    let why = fault;
    if (why === null && !tutorialAddress.isPublished(example)) {
      const past = pastLast(screen, tutorialParts.forExample(example).screens);
      const refusal = await launch(example, screen, past === null ? "replace" : "keep");
      if (refusal === null) {
        sayOfAddress(past);
        return;
      }
      const { name, text } = tutorialProgram.fault(refusal);
      why =
        name === null
          ? `The example in this address cannot be run (${refusal}).`
          : `The ${name} in this address cannot be used: ${text}.`;
    }
    const own = tutorialAddress.published(example.detail);
    const past = pastLast(screen, tutorialParts.forExample(own).screens);
    const instead = why === null ? null : "This is the tutorial's own example.";
    const said = [why, instead, past].filter((text) => text !== null);
    await launch(own, screen, said.length === 0 ? "replace" : "keep");
    sayOfAddress(said.length === 0 ? null : said.join(" "));
  }

  // The terminal takes the keyboard, and the page goes back to its top,
  // where the controls are (on a phone on its side, the contents and the
  // form are below them).
  function toTerminal() {
    box.focus({ preventScroll: true });
    window.scrollTo(0, 0);
  }

  // What a run of this example says of itself where it differs from the
  // one shown only in its more working.
  function newsOf(example, screen) {
    if (run === null || example.detail === run.example.detail) return null;
    if (!tutorialAddress.same({ ...example, detail: run.example.detail }, run.example)) return null;
    return `Screen ${screen}, now ${example.detail ? "with" : "without"} more working`;
  }

  tutorialForm.connect({
    async start(example, { screen = 1, focus = true, entry = "push" } = {}) {
      const refusal = await launch(example, screen, entry, newsOf(example, screen));
      if (refusal === null) {
        sayOfAddress(null);
        if (focus) toTerminal();
      }
      return refusal;
    },
  });

  previous.addEventListener("click", goBack);
  next.addEventListener("click", goOn);
  again.addEventListener("click", () => {
    goTo(endOf(run) + 1, "push");
    toTerminal();
  });
  // An address typed or followed, or Back and Forward in the history: its
  // screen, and its example where it names another; in the entry the
  // browser made or went to.
  window.addEventListener("hashchange", () => {
    const { screen, example, fault } = tutorialAddress.read(location.hash);
    if (run !== null && fault === null && tutorialAddress.same(example, run.example)) {
      const past = pastLast(screen, run.screens);
      sayOfAddress(past);
      goTo(Math.min(screen, run.screens), past === null ? "replace" : "keep");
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
    // Enter on a choice of the form goes on, as in the terminal, where a
    // form would start the example anew.
    const choosing = event.key === "Enter" && event.target.matches("input[type=checkbox], input[type=radio]");
    if (!choosing && event.target.closest("input, select, textarea")) return;
    // Any character typed goes on, as in the terminal.
    const move = keyMoves[event.key] ?? (Array.from(event.key).length === 1 ? goOn : null);
    if (move === null) return;
    event.preventDefault();
    move();
  });

  // A swipe to the left goes on, to the right goes back: a quick stroke,
  // mostly across, that selects nothing. A tap goes on, as "Press Enter"
  // on every screen invites: a short touch that hardly moves. A slower
  // one, or one that ends with text selected, is the selection's (a long
  // press that selects a byte, then a drag that takes more); two fingers
  // are a pinch.
  const kSwipeTime = 1000;
  const kTapTime = 500;
  const kTapMove = 10;
  let touchStart = null;
  box.addEventListener("touchstart", (event) => {
    touchStart = event.touches.length === 1 ? { touch: event.touches[0], at: event.timeStamp } : null;
  });
  box.addEventListener("touchend", (event) => {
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
      goOn();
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
  const fit = () => tutorialScreen.fit(box, turn, [turn, addressFault]);
  // The window resized or turned, the page's other parts changed size, or
  // a note beside the terminal came, went or changed its text.
  const resized = new ResizeObserver(fitSoon);
  for (const part of [box.parentElement, turn, addressFault]) resized.observe(part);
  document.fonts?.ready.then(fitSoon);
  fit();

  box.focus({ preventScroll: true });
})();
