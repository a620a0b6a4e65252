// The web device's part in the compiled module's own script (a --pre-js):
// how the run starts and how it ends.
//
// Under Asyncify, main returns to its caller at its first pause, long before
// the program ends, and the runtime would take that return for the end of
// the run. So main is started here instead, once the runtime is up; when it
// has returned for good, exit(status) runs the atexit handlers (the console
// writes what it still holds and resets the colours) and then tells the page
// through Module.onExit(status).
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
      const status = Module["_main"](0, 0);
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
