// FIPS-197's own tables for any key and block, printed as plain text: the
// key expansion as Appendix A lays it out, and the cipher, the inverse
// cipher and the equivalent inverse cipher state by state as Appendix C
// does. The cipher computes them quietly; nothing here draws a screen.
#pragma once

#include <cstdio>

#include "walkthrough/options.hpp"

// Writes the tables of the example to out: PLAINTEXT: and KEY: (and, when
// it deciphers, CIPHERTEXT:), KEY EXPANSION:, CIPHER (ENCRYPT):,
// INVERSE CIPHER (DECRYPT): and EQUIVALENT INVERSE CIPHER (DECRYPT):, a
// blank line between them. A deciphering example's plaintext is the one
// its ciphertext deciphers to. False when out took the text with an error.
bool printRoundTable(std::FILE* out, const Example& example);

// The tables on standard output, and the exit status: 0, or 1 with the
// write error said on standard error, as for the help.
int answerTable(const Example& example);
