#include "walkthrough/options.hpp"

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "walkthrough/plan.hpp"

namespace {

// ------------------------------------------------------------- the texts

// Set at build time from the project's version.
constexpr char kVersion[] = AES_TUTORIAL_VERSION;

constexpr char kHelp[] =
    "Usage: aes-tutorial [--key HEX] [--plaintext HEX | --ciphertext HEX]\n"
    "                    [--detail] [--print]\n"
    "                    [--practice | [--compare HEX] [--compare-key HEX]]\n"
    "       aes-tutorial --table [--key HEX] [--plaintext HEX | --ciphertext HEX]\n"
    "       aes-tutorial -h | --help\n"
    "       aes-tutorial --version\n"
    "\n"
    "A walk through the AES (Rijndael) cipher, one screen at a time: the key\n"
    "schedule and the encryption of one block, or with --ciphertext its\n"
    "decryption, with every byte shown. Press Enter to go on to the next\n"
    "screen, and Ctrl+C to leave before the end (on Windows, Ctrl+C or close\n"
    "the window).\n"
    "\n"
    "Options:\n"
    "  --key HEX        the cipher key: 32, 48 or 64 hex digits, for AES-128,\n"
    "                   AES-192 or AES-256 (128, 192 or 256 bits)\n"
    "  --plaintext HEX  the block to encipher: 32 hex digits, 128 bits\n"
    "  --ciphertext HEX\n"
    "                   the block to decipher instead: 32 hex digits, 128 bits\n"
    "  --detail         show more working: FIPS-197 Appendix A's rows on the key\n"
    "                   schedule's screens; on each MixColumns screen, entry (0,0)\n"
    "                   worked out, its 02 product by a doubling; on each\n"
    "                   InvMixColumns screen, the doublings that give the 0E\n"
    "                   product of entry (0,0), not those of its other products\n"
    "  --practice       work each step out first: a screen asks for one value\n"
    "                   (a key word, a byte, a row or a column) before it shows\n"
    "                   it, names the slip that gives a wrong answer, and the\n"
    "                   results screen gives the score; Enter alone shows it\n"
    "  --compare HEX    a second block, of the run's own direction: every screen\n"
    "                   marks the bytes that differ from the run of that block\n"
    "                   and counts them, and a screen before the results shows\n"
    "                   the bits that differ round by round (the avalanche)\n"
    "  --compare-key HEX\n"
    "                   a second key, of the same size as the key, compared the\n"
    "                   same way, with --compare or alone\n"
    "  --table          print FIPS-197's tables for the key and block instead:\n"
    "                   the key expansion as Appendix A lays it out, and the\n"
    "                   cipher, the inverse cipher and the equivalent inverse\n"
    "                   cipher round by round as Appendix C does\n"
    "  --print          write every screen of the run as text, a form feed\n"
    "                   between screens, without waiting: with --practice a\n"
    "                   worksheet, its answers on pages at the end\n"
    "  -h, --help       print this help and exit (on Windows, -? and /? too)\n"
    "  --version        print the version and exit\n"
    "\n"
    "HEX is hexadecimal digits in either case. Blanks before, between and after\n"
    "them are ignored, so a value in quotes may be grouped as a book prints it.\n"
    "The bytes go in order, column by column. --key=HEX, --plaintext=HEX and\n"
    "the other options' --option=HEX forms work too. Each option may be given\n"
    "once, and a run enciphers or deciphers: the same option twice is an error,\n"
    "and so are --plaintext and --ciphertext together, --practice with\n"
    "--compare or --compare-key, and --table with any option but --key,\n"
    "--plaintext and --ciphertext. A compared key has the size of the key.\n"
    "What is not given stays the tutorial's own example, the bytes\n"
    "000102030405060708090A0B0C0D0E0F for key and plaintext alike.\n"
    "\n"
    "The example of FIPS-197, Appendix B:\n"
    "  aes-tutorial --key \"2b7e1516 28aed2a6 abf71588 09cf4f3c\" --plaintext \"3243f6a8 "
    "885a308d 313198a2 e0370734\"\n"
    "The example of FIPS-197, Appendix C.3, with a 256-bit key:\n"
    "  aes-tutorial --key "
    "000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f --plaintext "
    "00112233445566778899aabbccddeeff\n"
    "The tutorial's own example beside its plaintext with the first bit flipped:\n"
    "  aes-tutorial --key 000102030405060708090a0b0c0d0e0f --plaintext "
    "00112233445566778899aabbccddeeff --compare 80112233445566778899aabbccddeeff\n"
    "The inverse cipher of FIPS-197, Appendix C.1:\n"
    "  aes-tutorial --key 000102030405060708090a0b0c0d0e0f --ciphertext "
    "69c4e0d86a7b0430d8cdb78070b4c55a\n"
    "The example of Appendix B, each step worked out first:\n"
    "  aes-tutorial --practice --key \"2b7e1516 28aed2a6 abf71588 09cf4f3c\" --plaintext "
    "\"3243f6a8 885a308d 313198a2 e0370734\"\n"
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

// One character of a value, read as UTF-8 whatever the locale: its code
// point and its length in bytes. A byte that begins no well-formed
// character is a character of its own, with no code point.
struct Character {
  char32_t code;
  int length;
};
constexpr char32_t kBroken = 0xFFFFFFFF;

Character decode(const char* text) {
  const auto byte = [text](int n) { return static_cast<unsigned char>(text[n]); };
  const unsigned char lead = byte(0);
  if (lead < 0x80) {
    return {lead, 1};
  }
  // The lead byte tells the length; below least, the same character would
  // be written too long.
  int length = 0;
  char32_t least = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    least = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    least = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    least = 0x10000;
  } else {
    return {kBroken, 1};
  }
  char32_t code = lead & (0x7Fu >> length);
  // The terminating NUL is no continuation byte: nothing past it is read.
  for (int n = 1; n < length; ++n) {
    if ((byte(n) & 0xC0) != 0x80) {
      return {kBroken, 1};
    }
    code = code << 6 | (byte(n) & 0x3Fu);
  }
  if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
    return {kBroken, 1};
  }
  return {code, length};
}

// The blanks a value may hold before, between and after its digits are the
// plan's (walkthrough/plan.hpp), which the page skips too.
using plan::isBlank;

int hexDigit(char32_t c) {
  if (c >= '0' && c <= '9') {
    return static_cast<int>(c - '0');
  }
  if (c >= 'a' && c <= 'f') {
    return static_cast<int>(c - 'a' + 10);
  }
  if (c >= 'A' && c <= 'F') {
    return static_cast<int>(c - 'A' + 10);
  }
  return -1;
}

// A value's digits: the first kMaxKeyBytes bytes kept, every digit counted.
// The bytes come last, so that one stored past them would be outside the
// object, where the sanitizers see it.
struct Digits {
  std::size_t count;
  std::uint8_t bytes[kMaxKeyBytes];
};

// How to mend the commonest mistakes, by the character that is no digit;
// noun is what the value is, "key" or "block".
struct Hint {
  char text[112];
};

Hint hint(char32_t c, bool afterLoneZero, const char* noun) {
  Hint out{};
  if ((c == 'x' || c == 'X') && afterLoneZero) {
    std::snprintf(out.text, sizeof out.text, "; the bytes go without 0x");
  } else if (c == ':' || c == '-' || c == ',' || c == '.') {
    std::snprintf(out.text, sizeof out.text, "; separate the bytes by blanks, or not at all");
  } else if ((c >= 'g' && c <= 'z') || (c >= 'G' && c <= 'Z')) {
    std::snprintf(out.text, sizeof out.text,
                  "; hex digits are 0-9 and a-f, and a %s written as text must be given as its "
                  "bytes in hex",
                  noun);
  }
  return out;
}

// Where a character is: "at character 35".
struct Place {
  char text[40];
};

Place place(std::size_t position) {
  Place out{};
  std::snprintf(out.text, sizeof out.text, "at character %zu", position);
  return out;
}

// The fault at a character that is neither a digit nor a blank, at
// position (in characters, from 1, blanks included).
void notADigit(const char* option, const char* noun, char32_t c, std::size_t position,
               bool afterLoneZero, Message& message) {
  const Place at = place(position);
  if (c == kBroken || c >= 0x80) {
    fault(message, "%s: a character outside ASCII %s is not a hex digit", option, at.text);
  } else if (c < 0x20 || c == 0x7F) {
    fault(message, "%s: a control character %s is not a hex digit", option, at.text);
  } else {
    fault(message, "%s: '%c' %s is not a hex digit%s", option, static_cast<char>(c), at.text,
          hint(c, afterLoneZero, noun).text);
  }
}

// Reads the digits of text, a key or a block as noun says; false, with the
// message, at the first character that is neither a digit nor a blank.
bool readDigits(const char* option, const char* noun, const char* text, Digits& digits,
                Message& message) {
  digits = {};
  std::size_t position = 0;
  std::size_t groupDigits = 0;  // since the last blank
  char32_t last = 0;            // the last digit
  for (const char* c = text; *c != '\0';) {
    const Character character = decode(c);
    c += character.length;
    ++position;
    if (isBlank(character.code)) {
      groupDigits = 0;
      continue;
    }
    const int value = hexDigit(character.code);
    if (value < 0) {
      notADigit(option, noun, character.code, position, groupDigits == 1 && last == '0', message);
      return false;
    }
    if (digits.count < 2 * sizeof digits.bytes) {
      std::uint8_t& byte = digits.bytes[digits.count / 2];
      byte = static_cast<std::uint8_t>(byte << 4 | value);
    }
    ++digits.count;
    ++groupDigits;
    last = character.code;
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
  } else if (digits == 1) {
    std::snprintf(out.text, sizeof out.text, "1 hex digit");
  } else if (digits % 2 != 0) {
    std::snprintf(out.text, sizeof out.text, "%zu hex digits", digits);
  } else {
    std::snprintf(out.text, sizeof out.text, "%zu hex digits (%zu byte%s)", digits, digits / 2,
                  digits == 2 ? "" : "s");
  }
  return out;
}

// A key of any size AES has into key; its length in bytes into bytes.
bool readKey(const char* option, const char* text, std::array<std::uint8_t, kMaxKeyBytes>& key,
             int& bytes, Message& message) {
  Digits digits;
  if (!readDigits(option, "key", text, digits, message)) {
    return false;
  }
  for (const std::size_t size : kKeyDigits) {
    if (digits.count == size) {
      std::memcpy(key.data(), digits.bytes, digits.count / 2);
      bytes = static_cast<int>(digits.count / 2);
      return true;
    }
  }
  fault(message, "%s: %s; a key is 32, 48 or 64 hex digits (16, 24 or 32 bytes)", option,
        counted(digits.count).text);
  return false;
}

// A block of 16 bytes, column by column, by the rules of every option that
// takes one.
bool readBlock(const char* option, const char* text, BlockMatrix& block, Message& message) {
  Digits digits;
  if (!readDigits(option, "block", text, digits, message)) {
    return false;
  }
  if (digits.count != kBlockDigits) {
    fault(message, "%s: %s; a block is 32 hex digits (16 bytes)", option,
          counted(digits.count).text);
    return false;
  }
  for (int n = 0; n < 16; ++n) {
    block[n % 4][n / 4] = digits.bytes[n];
  }
  return true;
}

// Fewer digits than a block or the shortest key has: what is left of a
// value that the shell split at its blanks.
bool tooShort(const char* text) {
  std::size_t count = 0;
  for (const char* c = text; *c != '\0'; ++c) {
    count += hexDigit(static_cast<unsigned char>(*c)) >= 0 ? 1 : 0;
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

enum class Kind {
  kKey,
  kPlaintext,
  kCiphertext,
  kHelp,
  kVersion,
  kDetail,
  kPractice,
  kCompare,
  kCompareKey,
  kTable,
  kPrint,
};
constexpr int kKinds = static_cast<int>(Kind::kPrint) + 1;

struct Option {
  const char* name;
  Kind kind;
};
// Each name is matched whole: a prefix of one is an unknown option.
// clang-format off
constexpr Option kOptions[] = {
    {"--key", Kind::kKey},
    {"--plaintext", Kind::kPlaintext},
    {"--ciphertext", Kind::kCiphertext},
    {"--help", Kind::kHelp},
    {"-h", Kind::kHelp},  // as most programs take it
    {"--version", Kind::kVersion},
    // More working on the screens; no value.
    {"--detail", Kind::kDetail},
    // Each step asked before it is shown; no value.
    {"--practice", Kind::kPractice},
    // A second block or key to compare every screen with.
    {"--compare", Kind::kCompare},
    {"--compare-key", Kind::kCompareKey},
    // The run's tables alone, or its screens as text; no value.
    {"--table", Kind::kTable},
    {"--print", Kind::kPrint},
};
// clang-format on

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

// The dashes that a word processor or a PDF puts where hyphens were typed
// (an en dash for "--"), by their Unicode names.
struct Dash {
  char32_t code;
  const char* name;
};
constexpr Dash kDashes[] = {
    {0x2010, "a hyphen"},      {0x2011, "a non-breaking hyphen"},
    {0x2012, "a figure dash"}, {0x2013, "an en dash"},
    {0x2014, "an em dash"},    {0x2212, "a minus sign"},
};

// The dash that text starts with, if it is one of those; character gets
// its length in bytes.
const Dash* dashAt(const char* text, Character& character) {
  character = decode(text);
  for (const Dash& dash : kDashes) {
    if (dash.code == character.code) {
      return &dash;
    }
  }
  return nullptr;
}

// The option that the rest of a word names, with two hyphens or with one
// before it: its name up to an '='.
const Option* optionNamed(const char* rest) {
  const char* equals = std::strchr(rest, '=');
  const std::size_t length =
      equals != nullptr ? static_cast<std::size_t>(equals - rest) : std::strlen(rest);
  for (const Option& option : kOptions) {
    const std::size_t hyphens = std::strspn(option.name, "-");
    if (std::strlen(option.name) == hyphens + length &&
        std::strncmp(option.name + hyphens, rest, length) == 0) {
      return &option;
    }
  }
  return nullptr;
}

// A word that starts with such a dash, alone or followed by another dash or a
// hyphen: an option typed in a document, most likely.
Request optionTypedWithADash(const char* word, const Dash& dash, std::size_t length,
                             Message& message) {
  const char* rest = word + length;
  Character second{};
  if (*rest == '-') {
    ++rest;
  } else if (dashAt(rest, second) != nullptr) {
    rest += second.length;
  }
  const Shown echo = shown(word, std::strlen(word));
  const Option* option = optionNamed(rest);
  if (option == nullptr) {
    return fault(message,
                 "'%s' is not an option: it starts with %s (U+%04X); options start with "
                 "two hyphens",
                 echo.text, dash.name, static_cast<unsigned>(dash.code));
  }
  return fault(message, "'%s' is not an option: it starts with %s (U+%04X); type %s: %s", echo.text,
               dash.name, static_cast<unsigned>(dash.code),
               option->name[1] == '-' ? "two hyphens" : "a hyphen", option->name);
}

// cmd.exe splits at blanks inside single quotes and hands the quotes on, as
// a POSIX shell would not.
#ifdef _WIN32
constexpr bool kCmdKeepsSingleQuotes = true;
#else
constexpr bool kCmdKeepsSingleQuotes = false;
#endif
constexpr char kDoubleQuotes[] = "cmd.exe keeps single quotes: put the value in double quotes";

bool takesValue(Kind kind) {
  return kind == Kind::kKey || kind == Kind::kPlaintext || kind == Kind::kCiphertext ||
         kind == Kind::kCompare || kind == Kind::kCompareKey;
}

// Options that a run cannot take together, each pair with what is said at
// the second of the two, whichever comes first; where an option meets
// several it has read before, the first pair here is the one told.
struct Exclusive {
  Kind one;
  Kind other;
  const char* why;
};
// clang-format off
constexpr Exclusive kExclusive[] = {
    // A run enciphers or deciphers one block, never both.
    {Kind::kPlaintext, Kind::kCiphertext, "give --plaintext or --ciphertext, not both"},
    // Both use the screens' row 24: the question, or the count of what differs.
    {Kind::kPractice, Kind::kCompare, "give --practice or --compare, not both"},
    {Kind::kPractice, Kind::kCompareKey, "give --practice or --compare-key, not both"},
    // The table is printed in place of the screens.
    {Kind::kTable, Kind::kDetail, "--table prints the table alone; leave out --detail"},
    {Kind::kTable, Kind::kPractice, "--table prints the table alone; leave out --practice"},
    {Kind::kTable, Kind::kCompare, "--table prints the table alone; leave out --compare"},
    {Kind::kTable, Kind::kCompareKey, "--table prints the table alone; leave out --compare-key"},
    {Kind::kTable, Kind::kPrint, "--table prints the table alone; leave out --print"},
};
// clang-format on

// What excludes the option of the given kind, from those already seen.
const Exclusive* excluded(Kind kind, const bool* seen) {
  for (const Exclusive& pair : kExclusive) {
    if ((pair.one == kind && seen[static_cast<int>(pair.other)]) ||
        (pair.other == kind && seen[static_cast<int>(pair.one)])) {
      return &pair;
    }
  }
  return nullptr;
}

// Reads the value of an option that takes one, after its '=' or in the next
// word, which n then moves to.
Request readValue(const Option& option, const char* equals, const Words& words, int& n,
                  Example& example, int& compareKeyBytes, Message& message) {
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
    return fault(message, "%s: the value is split into %d words; %s", option.name, pieces,
                 kCmdKeepsSingleQuotes && value[0] == '\'' ? kDoubleQuotes : "put it in quotes");
  }
  bool read = false;
  switch (option.kind) {
    case Kind::kKey:
      read = readKey(option.name, value, example.key, example.keyBytes, message);
      break;
    case Kind::kCompareKey:
      read = readKey(option.name, value, example.compareKey, compareKeyBytes, message);
      break;
    case Kind::kPlaintext:
      read = readBlock(option.name, value, example.plaintext, message);
      break;
    case Kind::kCiphertext:
      read = readBlock(option.name, value, example.ciphertext, message);
      example.deciphers = true;
      break;
    default:
      read = readBlock(option.name, value, example.compare, message);
      break;
  }
  return read ? Request::kRun : Request::kUsageError;
}

static_assert(kMaxKeyBytes == plan::kMaxKeyBytes);

// The published example: the tutorial's own, key and plaintext alike the
// bytes 00 01 ... 0F, and the ciphertext they give, should the run
// decipher it.
Example publishedExample() {
  const plan::PublishedExample& own = plan::kTutorialsOwn;
  Example example{};
  example.key = own.key;
  example.keyBytes = plan::keyBytes(own);
  for (int n = 0; n < 16; ++n) {
    const auto byte = static_cast<std::size_t>(n);
    example.plaintext[n % 4][n / 4] = own.plaintext[byte];
    example.ciphertext[n % 4][n / 4] = own.ciphertext[byte];
  }
  example.published = true;
  return example;
}

bool isPublished(const Example& example) {
  const Example published = publishedExample();
  return example.keyBytes == published.keyBytes && example.key == published.key &&
         (example.deciphers ? example.ciphertext == published.ciphertext
                            : example.plaintext == published.plaintext);
}

}  // namespace

Request readArguments(int argc, const char* const* argv, Example& example, char* text,
                      std::size_t size) {
  Message message{text, size};
  if (size > 0) {
    text[0] = '\0';
  }
  example = publishedExample();
  bool seen[kKinds] = {};
  int compareKeyBytes = 0;
  const Words words{argv == nullptr ? 0 : argc, argv};
  // The option just read, when it takes no value: a word after it is one.
  const Option* valueless = nullptr;
  for (int n = 1; const char* word = words.at(n); ++n) {
    const Option* before = valueless;
    valueless = nullptr;
#ifdef _WIN32
    if (std::strcmp(word, "/?") == 0 || std::strcmp(word, "-?") == 0) {
      return Request::kHelp;  // as Windows programs take it
    }
#endif
    Character first{};
    if (const Dash* dash = dashAt(word, first)) {
      return optionTypedWithADash(word, *dash, static_cast<std::size_t>(first.length), message);
    }
    if (!isOption(word)) {
      const Shown echo = shown(word, std::strlen(word));
      if (before != nullptr) {
        return fault(message, "'%s' is not an option (%s takes no value)", echo.text, before->name);
      }
      return fault(message, "'%s' is not an option", echo.text);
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
    const bool value = takesValue(option->kind);
    if (!value && equals != nullptr) {
      return fault(message, "%s: takes no value", option->name);
    }
    bool& given = seen[static_cast<int>(option->kind)];
    if (given) {
      return fault(message, "%s: given twice", option->name);
    }
    if (const Exclusive* pair = excluded(option->kind, seen)) {
      return fault(message, "%s: %s", option->name, pair->why);
    }
    given = true;
    if (!value) {
      valueless = option;
      continue;
    }
    const Request read = readValue(*option, equals, words, n, example, compareKeyBytes, message);
    if (read != Request::kRun) {
      return read;
    }
  }
  // Known once every option is read: --key may come after it.
  if (seen[static_cast<int>(Kind::kCompareKey)] && compareKeyBytes != example.keyBytes) {
    return fault(message,
                 "--compare-key: %d hex digits, but the key has %d: compare keys of one size",
                 2 * compareKeyBytes, 2 * example.keyBytes);
  }
  example.detail = seen[static_cast<int>(Kind::kDetail)];
  example.practice = seen[static_cast<int>(Kind::kPractice)];
  example.compareGiven = seen[static_cast<int>(Kind::kCompare)];
  example.compareKeyGiven = seen[static_cast<int>(Kind::kCompareKey)];
  example.table = seen[static_cast<int>(Kind::kTable)];
  example.print = seen[static_cast<int>(Kind::kPrint)];
  example.published = isPublished(example);
  example.keyGiven = seen[static_cast<int>(Kind::kKey)];
  example.plaintextGiven = seen[static_cast<int>(Kind::kPlaintext)];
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
