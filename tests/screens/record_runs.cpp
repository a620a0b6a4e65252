// record_runs: keeps what the tutorial sends in twelve runs, so that a change
// meant to leave the program's behaviour alone can be shown to, byte for
// byte.
//
//   record_runs DIR [PROGRAM]
//
// For each key size (FIPS-197's keys 000102...), enciphering its plaintext
// and deciphering the ciphertext of Appendix C, with and without --detail,
// DIR gets NAME.tty, every byte sent to an 80 x 25 terminal with Enter
// answering each pause, and NAME.out, the text written to a file with
// standard input at its end. PROGRAM is the binary, the build's own by
// default. Record before a change, record again after it, and compare:
//
//   record_runs /tmp/before && (make the change, build) &&
//   record_runs /tmp/after && diff -r /tmp/before /tmp/after
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "harness.hpp"
#include "tutorial.hpp"

namespace {

struct Run {
  std::string name;
  std::vector<std::string> arguments;
};

const char* const kPlaintext = "00112233445566778899aabbccddeeff";

std::vector<Run> runs() {
  struct Size {
    const char* bits;
    const char* key;
    const char* ciphertext;  // the plaintext enciphered
  };
  const Size sizes[] = {
      {"128", "000102030405060708090a0b0c0d0e0f", "69c4e0d86a7b0430d8cdb78070b4c55a"},
      {"192", "000102030405060708090a0b0c0d0e0f1011121314151617",
       "dda97ca4864cdfe06eaf70a0ec0d7191"},
      {"256", "000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f",
       "8ea2b7ca516745bfeafc49904b496089"},
  };
  std::vector<Run> out;
  for (const Size& size : sizes) {
    for (const bool deciphers : {false, true}) {
      for (const bool detail : {false, true}) {
        std::string name = std::string(deciphers ? "decipher-" : "encipher-") + size.bits;
        std::vector<std::string> arguments = {"--key", size.key};
        arguments.push_back(deciphers ? "--ciphertext" : "--plaintext");
        arguments.push_back(deciphers ? size.ciphertext : kPlaintext);
        if (detail) {
          name += "-detail";
          arguments.push_back("--detail");
        }
        out.push_back({name, arguments});
      }
    }
  }
  return out;
}

bool save(const std::string& path, const std::string& bytes) {
  std::ofstream file(path, std::ios::binary);
  file << bytes;
  return static_cast<bool>(file);
}

bool onTerminal(screens::Options options, const std::string& path) {
  screens::Session session;
  if (!session.start(options)) {
    return false;
  }
  const screens::RunResult run = screens::runToEnd(session);
  return screens::describeStatus(run.status) == "exit 0" && save(path, run.transcript);
}

bool toFile(screens::Options options, const std::string& path) {
  options.input = screens::Input::DevNull;
  options.output = screens::Output::File;
  screens::Session session;
  if (!session.start(options)) {
    return false;
  }
  const int status = session.waitExit();
  return screens::describeStatus(status) == "exit 0" && save(path, session.output());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: record_runs DIR [PROGRAM]\n");
    return 2;
  }
  const std::string dir = argv[1];
  // A new folder is made; one already there is written into.
  if (mkdir(dir.c_str(), 0777) != 0 && errno != EEXIST) {
    std::fprintf(stderr, "record_runs: %s: %s\n", dir.c_str(), std::strerror(errno));
    return 1;
  }
  int failed = 0;
  for (const Run& run : runs()) {
    screens::Options options = tutorial::options();
    if (argc == 3) {
      options.program = argv[2];
    }
    options.arguments = run.arguments;
    const std::string base = dir + "/" + run.name;
    if (!onTerminal(options, base + ".tty") || !toFile(options, base + ".out")) {
      std::fprintf(stderr, "record_runs: %s failed\n", run.name.c_str());
      ++failed;
    }
  }
  return failed == 0 ? 0 : 1;
}
