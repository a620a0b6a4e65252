// A run of the program on an example: a fresh start of the program with
// the example's arguments (program.js), its window kept at every pause.
//
// The program writes each screen in one write just before its pause, and
// hands the page its window of cells after each write. So a run keeps a
// copy of the window at every pause: an earlier screen is shown again from
// its copy, and a later one is reached by answering the program's pauses
// without drawing the screens in between.
//
// In a practice run a screen may ask a question before its pause: the
// program says so as it reads the answer's keys. The window that asks is
// not kept, since the screen is kept as it is settled, at its pause. A
// question waits for the learner's answer (answer(line)); a later place
// asked for passes it by as Enter alone does, which shows the answer.
//
// The state of a run, for scripts and tests (window.tutorialState when the
// run is shown; the place in it is set where it is shown):
//   arguments  the program's arguments in this run, after its name
//   pauses     pauses the program has reached in this run
//   writes     calls in which the program handed the page its window in
//              this run
//   ended      the program has ended; status is then its exit status
//   question   the question the program waits to have answered, as
//              { label, length }, or null
//   asked      times the program has asked a question in this run, each
//              answer that does not settle it asking it again
"use strict";

const tutorialRun = (() => {
  // Starts the program on an example. At each pause, paused(run); at its
  // end, ended(run, errors), with the lines written to standard error. The
  // run: the example and the program's arguments for it, its parts and
  // number of screens (parts.js), and its state.
  function start(example, { paused, ended }) {
    const args = tutorialProgram.argumentsOf(example);
    let now = null;
    let exit = null;
    let answer = null;
    // The keys of the answer line still to be read, and the program's
    // promise of the next of them while it waits.
    let typed = [];
    let asked = null;
    const kept = [];
    const run = {
      example,
      ...tutorialParts.forExample(example),
      state: {
        arguments: args,
        screen: 0,
        end: false,
        pauses: 0,
        writes: 0,
        ended: false,
        status: null,
        question: null,
        asked: 0,
      },
      windowAt,
      asking,
      answer: answerLine,
    };

    // The question waiting at a place, or null.
    function asking(place) {
      return asked !== null && place === kept.length + 1 ? run.state.question : null;
    }

    // Sends the line that answers the question waiting, with its line end;
    // a character the program's one byte cannot hold goes as "?", which it
    // refuses as it refuses any other that is no hex digit, and so does a
    // NUL, which would end the program's line as a C string there.
    function answerLine(line) {
      if (asked === null) return;
      const byte = (c) => (c.codePointAt(0) > 0 && c.codePointAt(0) < 128 ? c.codePointAt(0) : 63);
      typed = [...Array.from(line, byte), 13];
      const key = asked;
      asked = null;
      key(typed.shift());
    }

    // The window at a place of the run (its screens 1 ..., and its end
    // after them), or null until the program has come to it, the pause it
    // waits in then answered so that it goes on.
    function windowAt(place) {
      if (asking(place) !== null) return now;
      const shown = place > run.screens ? exit : (kept[place - 1] ?? null);
      if (shown === null && asked !== null) answerLine("");
      else if (shown === null && answer !== null) {
        const key = answer;
        answer = null;
        key(13);
      }
      return shown;
    }

    tutorialProgram.start(args, {
      draw(shown) {
        run.state.writes += 1;
        now = tutorialScreen.kept(shown);
      },
      key(question) {
        if (question !== null && typed.length > 0) return Promise.resolve(typed.shift());
        if (question !== null) {
          return new Promise((resolve) => {
            asked = resolve;
            run.state.question = question;
            run.state.asked += 1;
            paused(run);
          });
        }
        run.state.question = null;
        return new Promise((resolve) => {
          kept.push(now);
          answer = resolve;
          run.state.pauses = kept.length;
          paused(run);
        });
      },
      exit(status, errors) {
        exit = now;
        run.state.ended = true;
        run.state.status = status;
        ended(run, errors);
      },
    });
    return run;
  }

  // What the program said when a run ended before its first pause: its
  // refusal of the arguments (exit status 2, nothing written to the
  // terminal), or how it ended.
  const refusal = ({ state }, errors) =>
    state.status === 2 && state.writes === 0
      ? (errors[0] ?? "")
      : `The program ended with status ${state.status} before its first screen.`;

  return { start, refusal };
})();
