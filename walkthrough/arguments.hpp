// The command line as the UTF-8 that was typed, on every system.
//
// On POSIX the arguments are the bytes of the terminal, UTF-8, as they
// are. Windows hands main its arguments in the ANSI code page, which turns
// what it cannot hold into something else (a fullwidth digit into an ASCII
// one, a no-break space into a byte that no UTF-8 has): there the words
// are read again from the command line itself, which is UTF-16.
#pragma once

#if defined(_WIN32)
// The words of GetCommandLineW, split by CommandLineToArgvW and turned into
// UTF-8, with argc set to their count; argc and argv as they were when the
// command line cannot be read so. The words last until the program ends.
char** argumentsAsUtf8(int& argc, char** argv);
#else
inline char** argumentsAsUtf8(int& /*argc*/, char** argv) {
  return argv;
}
#endif
