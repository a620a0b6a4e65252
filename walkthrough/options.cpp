#include "walkthrough/options.hpp"

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace {

// ------------------------------------------------------------- the texts

// Set at build time from the project's version.
constexpr char kVersion[] = AES_TUTORIAL_VERSION;

constexpr char kHelp[] =
    "Usage: aes-tutorial [--key HEX] [--plaintext HEX] [--detail]\n"
    "       aes-tutorial --help\n"
    "       aes-tutorial --version\n"
    "\n"
    "A walk through the AES (Rijndael) cipher, one screen at a time: the key\n"
    "schedule and the encryption of one block, with every byte shown. Press\n"
    "Enter to go on to the next screen.\n"
    "\n"
    "Options:\n"
    "  --key HEX        the cipher key: 32, 48 or 64 hex digits, for AES-128,\n"
    "                   AES-192 or AES-256 (128, 192 or 256 bits)\n"
    "  --plaintext HEX  the block to encipher: 32 hex digits, 128 bits\n"
    "  --detail         show more working: FIPS-197 Appendix A's rows on the key\n"
    "                   schedule's screens, and an entry of each MixColumns worked\n"
    "                   out with its doubling\n"
    "  --help           print this help and exit\n"
    "  --version        print the version and exit\n"
    "\n"
    "HEX is hexadecimal digits in either case. Blanks before, between and after\n"
    "them are ignored, so a value in quotes may be grouped as a book prints it.\n"
    "The bytes go in order, column by column. --key=HEX and --plaintext=HEX\n"
    "work too. Each option may be given once: the same option twice is an\n"
    "error. What is not given stays the tutorial's own example, the bytes\n"
    "000102030405060708090A0B0C0D0E0F for key and plaintext alike.\n"
    "\n"
    "The example of FIPS-197, Appendix B:\n"
    "  aes-tutorial --key \"2b7e1516 28aed2a6 abf71588 09cf4f3c\" --plaintext \"3243f6a8 "
    "885a308d 313198a2 e0370734\"\n"
    "The example of FIPS-197, Appendix C.3, with a 256-bit key:\n"
    "  aes-tutorial --key "
    "000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f --plaintext "
    "00112233445566778899aabbccddeeff\n"
    "\n"
    "Exit status: 0 at the end of the tutorial, 1 when the text cannot be\n"
    "written, 2 for a bad command line.\n";

// ------------------------------------------------------ faults and words

// The message of the first fault, written where readArguments was told.
struct Message {
  char* text;
  std::size_t size;
};

Request fault(Message& message, const char* format, ...) __attribute__((format(printf, 2, 3)));

Request fault(Message& message, const char* format, ...) {
  if (message.size > 0) {
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(message.text, message.size, format, arguments);
    va_end(arguments);
  }
  return Request::kUsageError;
}

// A word of the command line as a message may show it: at most 40
// characters, and nothing that is not printable ASCII (no control sequence,
// no broken character) reaches the terminal.
struct Shown {
  char text[48];
};

Shown shown(const char* word, std::size_t length) {
  constexpr std::size_t kLongest = 40;
  Shown out{};
  std::size_t n = 0;
  for (; n < length && n < kLongest; ++n) {
    const unsigned char c = static_cast<unsigned char>(word[n]);
    out.text[n] = c >= 0x20 && c < 0x7F ? static_cast<char>(c) : '?';
  }
  if (n < length) {
    std::memcpy(out.text + n, "...", 4);
  }
  return out;
}

bool startsWith(const char* word, const char* prefix) {
  return std::strncmp(word, prefix, std::strlen(prefix)) == 0;
}

// ---------------------------------------------------------- hex values

// The blanks a value may hold before, between and after its digits.
bool isBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

int hexDigit(char c) {
  if (c >= '0' && c <= '9') {
    return c - '0';
  }
  if (c >= 'a' && c <= 'f') {
    return c - 'a' + 10;
  }
  if (c >= 'A' && c <= 'F') {
    return c - 'A' + 10;
  }
  return -1;
}

// A value's digits: the first kMaxKeyBytes bytes kept, every digit counted.
struct Digits {
  std::uint8_t bytes[kMaxKeyBytes];
  std::size_t count;
};

// Reads the digits of text; false, with the message, at a character that is
// neither a digit nor a blank.
bool readDigits(const char* option, const char* text, Digits& digits, Message& message) {
  digits = {};
  for (const char* c = text; *c != '\0'; ++c) {
    if (isBlank(*c)) {
      continue;
    }
    const int value = hexDigit(*c);
    if (value < 0) {
      const unsigned char byte = static_cast<unsigned char>(*c);
      if (byte >= 0x80) {
        fault(message, "%s: a character outside ASCII is not a hex digit", option);
      } else if (byte < 0x20 || byte == 0x7F) {
        fault(message, "%s: a control character is not a hex digit", option);
      } else {
        fault(message, "%s: '%c' is not a hex digit", option, *c);
      }
      return false;
    }
    if (digits.count < 2 * sizeof digits.bytes) {
      std::uint8_t& byte = digits.bytes[digits.count / 2];
      byte = static_cast<std::uint8_t>(byte << 4 | value);
    }
    ++digits.count;
  }
  return true;
}

// The sizes a key may have in AES: 128, 192 and 256 bits.
constexpr std::size_t kKeyDigits[] = {32, 48, 64};

constexpr std::size_t kBlockDigits = 32;

// "31 hex digits" or "34 hex digits (17 bytes)".
struct Count {
  char text[64];
};

Count counted(std::size_t digits) {
  Count out{};
  if (digits == 0) {
    std::snprintf(out.text, sizeof out.text, "no hex digits");
  } else if (digits % 2 != 0) {
    std::snprintf(out.text, sizeof out.text, "%zu hex digits", digits);
  } else {
    std::snprintf(out.text, sizeof out.text, "%zu hex digits (%zu byte%s)", digits, digits / 2,
                  digits == 2 ? "" : "s");
  }
  return out;
}

bool readKey(const char* option, const char* text, Example& example, Message& message) {
  Digits digits;
  if (!readDigits(option, text, digits, message)) {
    return false;
  }
  for (const std::size_t size : kKeyDigits) {
    if (digits.count == size) {
      std::memcpy(example.key.data(), digits.bytes, digits.count / 2);
      example.keyBytes = static_cast<int>(digits.count / 2);
      return true;
    }
  }
  fault(message, "%s: %s; a key is 32, 48 or 64 hex digits (16, 24 or 32 bytes)", option,
        counted(digits.count).text);
  return false;
}

bool readPlaintext(const char* option, const char* text, Example& example, Message& message) {
  Digits digits;
  if (!readDigits(option, text, digits, message)) {
    return false;
  }
  if (digits.count != kBlockDigits) {
    fault(message, "%s: %s; a block is 32 hex digits (16 bytes)", option,
          counted(digits.count).text);
    return false;
  }
  for (int n = 0; n < 16; ++n) {
    example.plaintext[n % 4][n / 4] = digits.bytes[n];
  }
  return true;
}

// Fewer digits than a block or the shortest key has: what is left of a
// value that the shell split at its blanks.
bool tooShort(const char* text) {
  std::size_t count = 0;
  for (const char* c = text; *c != '\0'; ++c) {
    count += hexDigit(*c) >= 0 ? 1 : 0;
  }
  return count < kBlockDigits && count < kKeyDigits[0];
}

// The words of the command line, argv[1] onwards; null past the last one.
struct Words {
  int count;
  const char* const* argv;

  const char* at(int n) const { return n < count ? argv[n] : nullptr; }
};

// ------------------------------------------------------------ the options

enum class Kind { kKey, kPlaintext, kHelp, kVersion, kDetail };

struct Option {
  const char* name;
  Kind kind;
};
constexpr Option kOptions[] = {
    {"--key", Kind::kKey},
    {"--plaintext", Kind::kPlaintext},
    {"--help", Kind::kHelp},
    {"--version", Kind::kVersion},
    // More working on the screens; no value.
    {"--detail", Kind::kDetail},
};

const Option* findOption(const char* word, std::size_t length) {
  for (const Option& option : kOptions) {
    if (std::strlen(option.name) == length && std::strncmp(option.name, word, length) == 0) {
      return &option;
    }
  }
  return nullptr;
}

bool isOption(const char* word) {
  return word[0] == '-' && word[1] != '\0';
}

// Reads the value of --key or --plaintext, after its '=' or in the next
// word, which n then moves to.
Request readValue(const Option& option, const char* equals, const Words& words, int& n,
                  Example& example, Message& message) {
  const char* value = equals != nullptr ? equals + 1 : words.at(n + 1);
  if (equals == nullptr) {
    if (value == nullptr || startsWith(value, "--")) {
      return fault(message, "%s: missing value", option.name);
    }
    ++n;
  }
  // The rest of a value typed with blanks and without quotes follows it as
  // words of their own.
  int pieces = 1;
  while (words.at(n + pieces) != nullptr && !isOption(words.at(n + pieces))) {
    ++pieces;
  }
  if (pieces > 1 && tooShort(value)) {
    return fault(message, "%s: the value is split into %d words; put it in quotes", option.name,
                 pieces);
  }
  const bool read = option.kind == Kind::kKey ? readKey(option.name, value, example, message)
                                              : readPlaintext(option.name, value, example, message);
  return read ? Request::kRun : Request::kUsageError;
}

// The published example: key and plaintext alike the bytes 00 01 ... 0F.
Example publishedExample() {
  Example example{};
  for (int n = 0; n < 16; ++n) {
    example.key[static_cast<std::size_t>(n)] = static_cast<std::uint8_t>(n);
    example.plaintext[n % 4][n / 4] = static_cast<std::uint8_t>(n);
  }
  example.keyBytes = 16;
  example.published = true;
  return example;
}

bool isPublished(const Example& example) {
  const Example published = publishedExample();
  return example.keyBytes == published.keyBytes && example.key == published.key &&
         example.plaintext == published.plaintext;
}

}  // namespace

Request readArguments(int argc, const char* const* argv, Example& example, char* text,
                      std::size_t size) {
  Message message{text, size};
  if (size > 0) {
    text[0] = '\0';
  }
  example = publishedExample();
  bool given[2] = {false, false};
  const Words words{argv == nullptr ? 0 : argc, argv};
  for (int n = 1; const char* word = words.at(n); ++n) {
#ifdef _WIN32
    if (std::strcmp(word, "/?") == 0) {
      return Request::kHelp;  // as Windows programs take it
    }
#endif
    if (!isOption(word)) {
      return fault(message, "'%s' is not an option", shown(word, std::strlen(word)).text);
    }
    const char* equals = std::strchr(word, '=');
    const std::size_t nameLength =
        equals != nullptr ? static_cast<std::size_t>(equals - word) : std::strlen(word);
    const Option* option = findOption(word, nameLength);
    if (option == nullptr) {
      return fault(message, "%s: unknown option", shown(word, nameLength).text);
    }
    if (option->kind == Kind::kHelp || option->kind == Kind::kVersion) {
      if (equals != nullptr) {
        return fault(message, "%s: takes no value", option->name);
      }
      return option->kind == Kind::kHelp ? Request::kHelp : Request::kVersion;
    }
    if (option->kind == Kind::kDetail) {
      if (equals != nullptr) {
        return fault(message, "%s: takes no value", option->name);
      }
      if (example.detail) {
        return fault(message, "%s: given twice", option->name);
      }
      example.detail = true;
      continue;
    }
    bool& seen = given[option->kind == Kind::kKey ? 0 : 1];
    if (seen) {
      return fault(message, "%s: given twice", option->name);
    }
    seen = true;
    const Request read = readValue(*option, equals, words, n, example, message);
    if (read != Request::kRun) {
      return read;
    }
  }
  example.published = isPublished(example);
  example.keyGiven = given[0];
  example.plaintextGiven = given[1];
  return Request::kRun;
}

KeyMatrix keyMatrix(const Example& example) {
  KeyMatrix m{};
  for (int n = 0; n < example.keyBytes; ++n) {
    m[n % 4][n / 4] = example.key[static_cast<std::size_t>(n)];
  }
  return m;
}

int answerRequest(Request request, const char* message) {
  if (request == Request::kUsageError) {
    std::fprintf(stderr, "aes-tutorial: %s\nTry 'aes-tutorial --help'.\n", message);
    return 2;
  }
  if (request == Request::kHelp) {
    std::fputs(kHelp, stdout);
  } else {
    std::printf("aes-tutorial %s\n", kVersion);
  }
  // Told to print and unable to, the program says so, as the tutorial does.
  if (std::fflush(stdout) != 0 || std::ferror(stdout) != 0) {
    std::fprintf(stderr, "aes-tutorial: write error: %s\n", std::strerror(errno));
    return 1;
  }
  return 0;
}
