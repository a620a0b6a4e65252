// The examples screen 5 names, the published ones: the tutorial's own, and
// those FIPS-197 prints round by round. Each is known by its bytes, however
// they were typed, and carries the rows that name it below the key.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "walkthrough/options.hpp"
#include "walkthrough/plan.hpp"

struct NamedExample {
  const plan::PublishedExample& published;  // its name and bytes
  // The three rows below the key when the run enciphers the plaintext, the
  // last with the blank row after it.
  std::array<const char*, 3> encipheringRows;
  // The same when the run deciphers the ciphertext.
  std::array<const char*, 3> decipheringRows;
};

// The examples in the order the page's list offers them, the tutorial's
// own first.
extern const NamedExample kNamedExamples[plan::kPublishedExamples.size()];

// The named example whose key and plaintext the run teaches (its key and
// ciphertext, when the run deciphers), or null for an example of the
// learner's own.
const NamedExample* namedExample(const Example& example);

// Whether the example's ciphertext is the one the tutorial's own key gives
// its own plaintext.
bool isTutorialsCiphertext(const Example& example);
