// The program's plan of a run (walkthrough/plan.hpp) handed to the site's
// build: an export of the web module, which the build calls once, before
// the program starts, and writes out for the page. The tutorial itself
// never calls it.
//
// Module.tutorialPlan becomes, as JSON has it:
//   introduction, initialKeyAddition, round, finalRound, diffusion, results
//                 the screens of each part that every key size shares
//                 (diffusion: a compared run's, after the final round);
//   sizes         for each key size its key's hexadecimal digits, its key
//                 schedule's screens, its rounds, a run's screens and a
//                 compared run's (comparedScreens);
//   examples      the published examples in order: name, key, plaintext
//                 and ciphertext in lower-case hexadecimal;
//   blanks        the blanks a value may hold, as [first, last] code points.
#include <emscripten.h>

#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "walkthrough/plan.hpp"

namespace {

// clang-format off
EM_JS(void, handPlan, (const char* json), {
  Module.tutorialPlan = JSON.parse(UTF8ToString(json));
});
// clang-format on

// Room for the whole text: the examples take some 700 characters.
char text[4096];
std::size_t used = 0;

void put(const char* format, ...) __attribute__((format(printf, 1, 2)));

void put(const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  const int n = std::vsnprintf(text + used, sizeof text - used, format, arguments);
  va_end(arguments);
  if (n > 0) {
    used = used + static_cast<std::size_t>(n) < sizeof text ? used + static_cast<std::size_t>(n)
                                                            : sizeof text - 1;
  }
}

void putHex(const std::uint8_t* bytes, int count) {
  put("\"");
  for (int n = 0; n < count; ++n) {
    put("%02x", bytes[n]);
  }
  put("\"");
}

void putSizes() {
  put("\"sizes\":[");
  for (std::size_t n = 0; n < plan::kKeySizes.size(); ++n) {
    const KeySize size = plan::kKeySizes[n];
    put("%s{\"digits\":%d,\"keySchedule\":%d,\"rounds\":%d,\"screens\":%d,"
        "\"comparedScreens\":%d}",
        n == 0 ? "" : ",", 8 * keyWords(size), plan::keyScheduleScreens(size), rounds(size),
        plan::runScreens(size), plan::runScreens(size, true));
  }
  put("]");
}

void putExamples() {
  put("\"examples\":[");
  for (std::size_t n = 0; n < plan::kPublishedExamples.size(); ++n) {
    const plan::PublishedExample& example = plan::kPublishedExamples[n];
    put("%s{\"name\":\"%s\",\"key\":", n == 0 ? "" : ",", example.name);
    putHex(example.key.data(), plan::keyBytes(example));
    put(",\"plaintext\":");
    putHex(example.plaintext.data(), 16);
    put(",\"ciphertext\":");
    putHex(example.ciphertext.data(), 16);
    put("}");
  }
  put("]");
}

void putBlanks() {
  put("\"blanks\":[");
  for (std::size_t n = 0; n < plan::kBlanks.size(); ++n) {
    put("%s[%u,%u]", n == 0 ? "" : ",", static_cast<unsigned>(plan::kBlanks[n].first),
        static_cast<unsigned>(plan::kBlanks[n].last));
  }
  put("]");
}

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void tutorialPlan() {
  used = 0;
  put("{\"introduction\":%d,\"initialKeyAddition\":%d,\"round\":%d,\"finalRound\":%d,"
      "\"diffusion\":%d,\"results\":%d,",
      plan::kIntroductionScreens, plan::kInitialKeyAdditionScreens, plan::kRoundScreens,
      plan::kFinalRoundScreens, plan::kDiffusionScreens, plan::kResultsScreens);
  putSizes();
  put(",");
  putExamples();
  put(",");
  putBlanks();
  put("}");
  handPlan(text);
}
