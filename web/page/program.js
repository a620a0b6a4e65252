// Running the program: each run a fresh instance of the compiled module,
// started with its arguments as a shell starts it (the program's name comes
// first, then each argument as it is). The WebAssembly is compiled once,
// for the first run, and only instantiated for the others.
"use strict";

const tutorialProgram = (() => {
  const compiled = {};

  // Starts the program with these arguments. The device's page:
  //   draw(window)  the program's window after each write: its cells, to
  //                 be read at once (device_web.cpp);
  //   key()         a promise of the next key;
  //   exit(status, errors)  at its end: the exit status, and the lines
  //                 written to standard error;
  //   print(line)   a line written to standard output, without its line
  //                 end (the browser's console, where it is not given).
  function start(args, { draw, key, exit, print = (text) => console.log(text) }) {
    const errors = [];
    createTutorial({
      arguments: args,
      tutorialCompiled: compiled,
      tutorialPage: { draw, key },
      onExit: (status) => exit(status, errors),
      print,
      printErr: (text) => errors.push(text),
    }).catch((error) => console.error(error));
  }

  // What the program says of the value of one option, given alone or
  // after it the arguments it is judged with (a compared key beside its
  // key): null when it takes them, or the line it writes to standard error
  // when it refuses them. A refusal is exit status 2 with nothing written
  // to the terminal; values the program takes start the tutorial, which is
  // left at its first write.
  function check(option, value, beside = []) {
    return new Promise((resolve) => {
      let written = false;
      start([option, value, ...beside], {
        draw: () => {
          written = true;
          resolve(null);
        },
        key: () => new Promise(() => resolve(null)),
        exit: (status, errors) => resolve(status === 2 && !written ? (errors[0] ?? "") : null),
      });
    });
  }

  // A line of the program's refusal as the page says it beside what it
  // refuses: without the program's name and the option, which the box or
  // the page's own words name. { name, text }: the value's name (key,
  // plaintext, ciphertext, compare or compare-key) and the rest of the line
  // word for word, or a null name and the whole line where it names none.
  function fault(line) {
    const [, name, text] =
      /^aes-tutorial: --(key|plaintext|ciphertext|compare-key|compare): (.*)$/s.exec(line) ?? [];
    return name === undefined ? { name: null, text: line } : { name, text };
  }

  // The arguments for an example (a key and a plaintext or a ciphertext,
  // each null when not given, more working or not, practice or not, a
  // second block and a second key to compare with, each null when not
  // given): each value given, as it is, then --detail, then --practice,
  // then what the run is compared with, so that the program's word on
  // practice with a comparison names the comparison.
  const valueArguments = (example, names) =>
    names.flatMap(([option, property]) => (example[property] === null ? [] : [`--${option}`, example[property]]));
  const argumentsOf = (example) => [
    ...valueArguments(example, [
      ["key", "key"],
      ["plaintext", "plaintext"],
      ["ciphertext", "ciphertext"],
    ]),
    ...(example.detail ? ["--detail"] : []),
    ...(example.practice ? ["--practice"] : []),
    ...valueArguments(example, [
      ["compare", "compare"],
      ["compare-key", "compareKey"],
    ]),
  ];

  return { start, check, fault, argumentsOf };
})();
