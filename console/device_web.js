// The web device's part in the compiled module's own script (a --pre-js):
// how the run starts and how it ends, and the compiled program kept for the
// next run.
//
// Under Asyncify, main returns to its caller at its first pause, long before
// the program ends, and the runtime would take that return for the end of
// the run. So main is started here instead, once the runtime is up, with
// the arguments the page passes in Module.arguments, as a shell passes them:
// argv[0] is the program's name, then each argument as a C string, then a
// null pointer, all on the stack above main's frame, where they stay for the
// whole run. When main has returned for good, exit(status) runs the atexit
// handlers (the console writes what it still holds and resets the colours)
// and then tells the page through Module.onExit(status).
const tutorialArguments = ["aes-tutorial", ...(Module["arguments"] || [])];
Module["noInitialRun"] = true;
Module["postRun"] = [
  () => {
    const end = (status) => {
      try {
        exit(status);
      } catch (e) {
        handleException(e);
      }
    };
    try {
      const argc = tutorialArguments.length;
      const argv = stackAlloc(4 * (argc + 1));
      tutorialArguments.forEach((argument, n) => {
        HEAP32[(argv >> 2) + n] = allocateUTF8OnStack(argument);
      });
      HEAP32[(argv >> 2) + argc] = 0;
      const status = Module["_main"](argc, argv);
      if (Asyncify.currData) {
        Asyncify.whenDone().then(end);
      } else {
        end(status);
      }
    } catch (e) {
      handleException(e);
    }
  },
];

// A page that starts the program more than once passes the same object
// Module.tutorialCompiled to every run: the first run compiles the
// WebAssembly inside this script and keeps the compiled module there, and
// the later runs only make new instances of it, which takes a fraction of
// a millisecond. The WebAssembly is in this script as a data: address in
// base64, which the browser's own decoder reads where it has one, many
// times faster than the loop in JavaScript that the runtime has for it.
if (Module["tutorialCompiled"]) {
  const kept = Module["tutorialCompiled"];
  const binary = () =>
    Uint8Array.fromBase64
      ? Uint8Array.fromBase64(wasmBinaryFile.slice(wasmBinaryFile.indexOf(",") + 1))
      : getBinary(wasmBinaryFile);
  Module["instantiateWasm"] = (imports, receiveInstance) => {
    kept.module ??= WebAssembly.compile(binary());
    kept.module
      .then((module) => WebAssembly.instantiate(module, imports))
      .then((instance) => receiveInstance(instance), readyPromiseReject);
    return {};
  };
}
