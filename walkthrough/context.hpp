// What every screen of a walk is told about the run: one value handed down
// from main, in place of settings kept anywhere else.
#pragma once

#include "cipher/block.hpp"
#include "walkthrough/compare.hpp"
#include "walkthrough/options.hpp"
#include "walkthrough/practice.hpp"

struct Walk {
  const Example* example = nullptr;  // what the run teaches
  bool detail = false;               // --detail: the rows of detail.cpp shown
  Practice* practice = nullptr;      // --practice: the score so far; null without it
  // K[0] ... K[Nr], once the key schedule has made them: a practice
  // question names the round keys next to the one a step adds.
  const RoundKeyArray* roundKeys = nullptr;
  // --compare, --compare-key: the second run every screen marks the
  // differences from; null without them.
  const Comparison* compared = nullptr;
};
