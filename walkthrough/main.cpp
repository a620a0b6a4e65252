// aes-tutorial: a walk through the Rijndael cipher on its first published
// test vector, one screen at a time.
#include <cstring>

#include "cipher/block.hpp"
#include "console/console.hpp"
#include "walkthrough/encrypt.hpp"
#include "walkthrough/intro.hpp"
#include "walkthrough/keysched.hpp"

int main() {
  // Key and plaintext alike: the bytes 00 01 ... 0F, laid out column by
  // column (row j, column i holds 4 * i + j).
  BlockMatrix clave = {{{0x00, 0x04, 0x08, 0x0C},
                        {0x01, 0x05, 0x09, 0x0D},
                        {0x02, 0x06, 0x0A, 0x0E},
                        {0x03, 0x07, 0x0B, 0x0F}}};
  BlockMatrix A = clave;
  RoundKeyArray W;

  console::attachStandardStreams();
  showIntroduction();

  std::memset(&W, 0, sizeof W);
  console::clrscr();
  rijndaelKeySched(clave, 128, 128, W);
  console::textcolor(14);
  rijndaelEncrypt(A, 128, 128, W);
  console::textcolor(15);

  showResults(A, W);
  return 0;
}
