// Where the learner is, and the address that says it: the run shown and
// the screen wanted in it, the terminal brought there, the bar's place and
// its buttons, the contents, and the history's entries. An address opens
// its example at its screen.
//
// An example starts as a run of its own beside the one shown, which it
// replaces at its first pause; a run that ends before it, refused by the
// program, replaces nothing. The terminal only ever shows the program's own
// cells.
//
// The place in the run shown, for scripts and tests (window.tutorialState,
// beside what the run says of itself, run.js):
//   screen     the screen (1 ...) the terminal shows, once it is drawn
//   end        it shows the end of the run, after the last screen's key
"use strict";

const tutorialNavigation = (() => {
  const element = (id) => document.getElementById(id);

  // A run's end is the place after its last screen.
  const endOf = (run) => run.screens + 1;
  const partOf = (run, screen) => run.parts.findLast((part) => part.first <= screen);

  // The values of an example as the page's notes name them, by the
  // program's options.
  const kValueNames = { compare: "compared block", "compare-key": "compared key" };

  // What the page says of a screen past the last of a run of so many.
  const pastLast = (screen, screens) =>
    screen > screens ? `This address names screen ${screen}, and this run's last is ${screens}.` : null;

  // The navigation of the page, handed:
  //   draw(window)    the terminal draws a window of the program's;
  //   showExample(example)  an example other than the one shown so far is
  //                   to be shown (its boxes);
  //   toTerminal()    the reader goes on from the terminal;
  //   moves           moves on asked for before the program was ready;
  //   ask(question, run, window)  the screen drawn (window) asks this
  //                   question ({ label, length }, answered through
  //                   run.answer), or null.
  function create({ draw, showExample, toTerminal, moves, ask = () => {} }) {
    const previous = element("previous");
    const next = element("next");
    const again = element("again");
    const ended = element("ended");
    const place = element("place");
    const announcement = element("announcement");
    const addressFault = element("address-fault");
    const contents = tutorialContents.create(element("contents"), (screen) => {
      goTo(screen, "push");
      // As at a link to a place in the page: the reader goes on from there.
      toTerminal();
    });

    // The run shown, and the one that is to replace it at its first pause.
    let run = null;
    let coming = null;
    // Where the learner is (1 ... the run's screens, or the end after them),
    // and what the terminal last drew (the same numbers; 0 for nothing yet).
    let wanted = 1;
    let drawn = 0;
    let drawnWindow = null;
    // Moves on asked for before the program was ready, carried out once it
    // is.
    let movesBeforeReady = moves;
    // What is new in the run shown, said in place of the place when its
    // first screen is drawn.
    let news = null;

    // Runs the program on an example, to be shown from this screen once it
    // has paused, its address in the history as entry says (showPlace): a
    // promise of null then, or of the program's message when it ends before,
    // refusing its arguments. What is new in it (said) is said in place of
    // the place when its first screen is drawn.
    function launch(example, screen, entry = "replace", said = null) {
      return new Promise((settle) => {
        coming = tutorialRun.start(example, {
          paused(current) {
            if (current === run) {
              update();
            } else if (current === coming) {
              coming = null;
              show(current, screen, entry, said);
              settle(null);
            }
            // A run replaced before its first pause waits there for good.
          },
          ended(current, errors) {
            if (current === run) {
              for (const line of errors) console.error(line);
              update();
            } else if (current === coming) {
              coming = null;
              settle(tutorialRun.refusal(current, errors));
            }
          },
        });
      });
    }

    // The run becomes the one shown, at this screen (its last where it has
    // none such). The boxes show its example where it is another than the
    // one shown so far, and keep what is typed into them otherwise.
    function show(current, screen, entry, said) {
      if (run === null || !tutorialAddress.same(run.example, current.example)) showExample(current.example);
      run = current;
      news = said;
      window.tutorialState = current.state;
      wanted = Math.min(screen, current.screens);
      drawn = 0;
      contents.show(current.parts);
      showPlace(entry);
      next.setAttribute("aria-disabled", "false");
      update();
      if (movesBeforeReady > 0) {
        const moves = movesBeforeReady;
        movesBeforeReady = 0;
        goTo(wanted + moves);
      }
    }

    // Brings the terminal to where the learner wants to be: the program
    // answered until it has given that screen, which is then drawn.
    function update() {
      const shown = run.windowAt(wanted);
      if (shown === null || (drawn === wanted && shown === drawnWindow)) return;
      // The same screen drawn anew: a question asked again, or settled.
      const redrawn = drawn === wanted;
      drawn = wanted;
      drawnWindow = shown;
      draw(shown);
      ask(run.asking(wanted), run, shown);
      if (redrawn) return;
      const screen = Math.min(wanted, run.screens);
      const state = window.tutorialState;
      state.screen = screen;
      state.end = wanted === endOf(run);
      announcement.textContent = news ?? (state.end ? "The tutorial has ended." : placeText(screen));
      news = null;
      if (state.end) again.focus();
    }

    const placeText = (screen) => `Screen ${screen} of ${run.screens}, ${partOf(run, screen).place}`;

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

    // On a screen that asks, going on is Enter alone, which shows the
    // answer there.
    const goOn = () => (run?.asking(wanted) ? run.answer("") : goTo(wanted + 1));
    const goBack = () => goTo(run !== null && wanted === endOf(run) ? run.screens - 1 : wanted - 1);
    const home = () => goTo(1);
    // Start again, at the end: a new run, Back leading to the end.
    const startAgain = () => {
      goTo(endOf(run) + 1, "push");
      toTerminal();
    };

    // The address follows the place, in the history entry the learner is at
    // ("replace"), in a new one that Back leaves for where they came from
    // ("push"), or not at all, an address the page could not follow staying
    // as it was written ("keep").
    function showPlace(entry = "replace") {
      const screen = Math.min(wanted, run.screens);
      const end = wanted === endOf(run);
      element("place-screen").textContent = `Screen ${screen} of ${run.screens}`;
      element("place-part").textContent = partOf(run, screen).place;
      place.hidden = end;
      ended.hidden = !end;
      previous.setAttribute("aria-disabled", String(wanted === 1));
      contents.mark(partOf(run, screen).first);
      const address = tutorialAddress.write(screen, run.example);
      if (entry === "keep") return;
      if (entry === "push" && address !== location.hash) history.pushState(null, "", address);
      else history.replaceState(null, "", address);
    }

    // Says why the address's example is not the one shown, or nothing.
    function sayOfAddress(text) {
      addressFault.textContent = text ?? "";
      addressFault.hidden = text === null;
    }

    // Opens what the address names: its example at its screen, or the
    // published example where the program refuses the address's bytes. An
    // address the page cannot follow as it is stays in the location bar, to
    // be seen and mended.
    async function open() {
      const { screen, example, fault } = tutorialAddress.read(location.hash);
      let why = fault;
      if (why === null && (!tutorialAddress.isPublished(example) || tutorialAddress.compares(example))) {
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
            : `The ${kValueNames[name] ?? name} in this address cannot be used: ${text}.`;
      }
      const own = tutorialAddress.published(example.detail, example.practice);
      const past = pastLast(screen, tutorialParts.forExample(own).screens);
      const instead = why === null ? null : "This is the tutorial's own example.";
      const said = [why, instead, past].filter((text) => text !== null);
      await launch(own, screen, said.length === 0 ? "replace" : "keep");
      sayOfAddress(said.length === 0 ? null : said.join(" "));
    }

    // An address typed or followed, or Back and Forward in the history: its
    // screen, and its example where it names another; in the entry the
    // browser made or went to.
    function follow() {
      const { screen, example, fault } = tutorialAddress.read(location.hash);
      if (run !== null && fault === null && tutorialAddress.same(example, run.example)) {
        const past = pastLast(screen, run.screens);
        sayOfAddress(past);
        goTo(Math.min(screen, run.screens), past === null ? "replace" : "keep");
      } else {
        open();
      }
    }

    // What a run of this example says of itself where it differs from the
    // one shown only in its more working.
    function newsOf(example, screen) {
      if (run === null || example.detail === run.example.detail) return null;
      if (!tutorialAddress.same({ ...example, detail: run.example.detail }, run.example)) return null;
      return `Screen ${screen}, now ${example.detail ? "with" : "without"} more working`;
    }

    // One's own example started (form.js): the promise of its refusal, or
    // of null once it is shown.
    async function start(example, { screen = 1, focus = true, entry = "push" } = {}) {
      const refusal = await launch(example, screen, entry, newsOf(example, screen));
      if (refusal === null) {
        sayOfAddress(null);
        if (focus) toTerminal();
      }
      return refusal;
    }

    // The example of the run shown, or null before the first.
    const example = () => run?.example ?? null;

    return { open, follow, start, goOn, goBack, home, startAgain, example };
  }

  return { create };
})();
