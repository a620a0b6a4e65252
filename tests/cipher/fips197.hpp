// Published values of FIPS-197, for any test that needs known round keys,
// plaintexts, ciphertexts and the values of every round, and the known
// answers made of them: the one place the cipher, walkthrough and screen
// tests take them from. They are written as the appendices print them, as
// hexadecimal byte strings in byte order.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string_view>

#include "cipher/block.hpp"

namespace fips197 {

using ByteString = std::array<std::uint8_t, 16>;
using RoundKeyStrings = std::array<ByteString, 11>;

// Reads 32 lower-case hexadecimal digits; blanks only separate groups.
constexpr ByteString hex(std::string_view text) {
  ByteString bytes{};
  std::size_t digit = 0;
  for (const char c : text) {
    if (c == ' ') {
      continue;
    }
    const int value = c <= '9' ? c - '0' : c - 'a' + 10;
    bytes[digit / 2] = static_cast<std::uint8_t>(bytes[digit / 2] << 4 | value);
    digit++;
  }
  return bytes;
}

// ---- Appendix A.1 and Appendix B: key 2b7e1516 28aed2a6 abf71588 09cf4f3c ----

// Appendix A.1, the expanded key w[0] ... w[43], four words a round key.
inline constexpr RoundKeyStrings appendixA1RoundKeys = {{
    hex("2b7e1516 28aed2a6 abf71588 09cf4f3c"),  // w[0] ... w[3]
    hex("a0fafe17 88542cb1 23a33939 2a6c7605"),  // w[4] ... w[7]
    hex("f2c295f2 7a96b943 5935807a 7359f67f"),  // w[8] ... w[11]
    hex("3d80477d 4716fe3e 1e237e44 6d7a883b"),  // w[12] ... w[15]
    hex("ef44a541 a8525b7f b671253b db0bad00"),  // w[16] ... w[19]
    hex("d4d1c6f8 7c839d87 caf2b8bc 11f915bc"),  // w[20] ... w[23]
    hex("6d88a37a 110b3efd dbf98641 ca0093fd"),  // w[24] ... w[27]
    hex("4e54f70e 5f5fc9f3 84a64fb2 4ea6dc4f"),  // w[28] ... w[31]
    hex("ead27321 b58dbad2 312bf560 7f8d292f"),  // w[32] ... w[35]
    hex("ac7766f3 19fadc21 28d12941 575c006e"),  // w[36] ... w[39]
    hex("d014f9a8 c9ee2589 e13f0cc8 b6630ca6"),  // w[40] ... w[43]
}};

// Appendix B.
inline constexpr ByteString appendixBPlaintext = hex("3243f6a8 885a308d 313198a2 e0370734");
inline constexpr ByteString appendixBCiphertext = hex("3925841d 02dc09fb dc118597 196a0b32");

// Appendix B, the cipher example: the state of each round as its table
// shows it, start of round, after SubBytes, after ShiftRows, after
// MixColumns (none in round 10, whose entry stays all zero), and the round
// key added at its end.
struct AppendixBRound {
  int round;
  ByteString start;
  ByteString afterSubBytes;
  ByteString afterShiftRows;
  ByteString afterMixColumns;
  ByteString roundKey;
};

inline void PrintTo(const AppendixBRound& round, std::ostream* os) {
  *os << "round " << round.round;
}

inline constexpr AppendixBRound appendixBRounds[] = {
    {1, hex("193de3be a0f4e22b 9ac68d2a e9f84808"), hex("d42711ae e0bf98f1 b8b45de5 1e415230"),
     hex("d4bf5d30 e0b452ae b84111f1 1e2798e5"), hex("046681e5 e0cb199a 48f8d37a 2806264c"),
     hex("a0fafe17 88542cb1 23a33939 2a6c7605")},
    {2, hex("a49c7ff2 689f352b 6b5bea43 026a5049"), hex("49ded289 45db96f1 7f39871a 7702533b"),
     hex("49db873b 45395389 7f02d2f1 77de961a"), hex("584dcaf1 1b4b5aac dbe7caa8 1b6bb0e5"),
     hex("f2c295f2 7a96b943 5935807a 7359f67f")},
    {3, hex("aa8f5f03 61dde3ef 82d24ad2 6832469a"), hex("ac73cf7b efc111df 13b5d6b5 45235ab8"),
     hex("acc1d6b8 efb55a7b 1323cfdf 457311b5"), hex("75ec0993 200b6333 53c0cf7c bb25d0dc"),
     hex("3d80477d 4716fe3e 1e237e44 6d7a883b")},
    {4, hex("486c4eee 671d9d0d 4de3b138 d65f58e7"), hex("52502f28 85a45ed7 e311c807 f6cf6a94"),
     hex("52a4c894 85116a28 e3cf2fd7 f6505e07"), hex("0fd6daa9 603138bf 6fc0106b 5eb31301"),
     hex("ef44a541 a8525b7f b671253b db0bad00")},
    {5, hex("e0927fe8 c86363c0 d9b13550 85b8be01"), hex("e14fd29b e8fbfbba 35c89653 976cae7c"),
     hex("e1fb967c e8c8ae9b 356cd2ba 974ffb53"), hex("25d1a9ad bd11d168 b63a338e 4c4cc0b0"),
     hex("d4d1c6f8 7c839d87 caf2b8bc 11f915bc")},
    {6, hex("f1006f55 c1924cef 7cc88b32 5db5d50c"), hex("a163a8fc 784f29df 10e83d23 4cd503fe"),
     hex("a14f3dfe 78e803fc 10d5a8df 4c632923"), hex("4b868d6d 2c4a8980 339df4e8 37d218d8"),
     hex("6d88a37a 110b3efd dbf98641 ca0093fd")},
    {7, hex("260e2e17 3d41b77d e86472a9 fdd28b25"), hex("f7ab31f0 2783a9ff 9b4340d3 54b53d3f"),
     hex("f783403f 27433df0 9bb531ff 54aba9d3"), hex("1415b5bf 461615ec 274656d7 342ad843"),
     hex("4e54f70e 5f5fc9f3 84a64fb2 4ea6dc4f")},
    {8, hex("5a4142b1 1949dc1f a3e01965 7a8c040c"), hex("be832cc8 d43b86c0 0ae1d44d da64f2fe"),
     hex("be3bd4fe d4e1f2c8 0a642cc0 da83864d"), hex("00512fd1 b1c889ff 54766dcd fa1b99ea"),
     hex("ead27321 b58dbad2 312bf560 7f8d292f")},
    {9, hex("ea835cf0 0445332d 655d98ad 8596b0c5"), hex("87ec4a8c f26ec3d8 4d4c4695 9790e7a6"),
     hex("876e46a6 f24ce78c 4d904ad8 97ecc395"), hex("473794ed 40d4e4a5 a3703aa6 4c9f42bc"),
     hex("ac7766f3 19fadc21 28d12941 575c006e")},
    {10,
     hex("eb40f21e 592e3884 8ba113e7 1bc342d2"),
     hex("e9098972 cb31075f 3d327d94 af2e2cb5"),
     hex("e9317db5 cb322c72 3d2e895f af090794"),
     {},
     hex("d014f9a8 c9ee2589 e13f0cc8 b6630ca6")},
};

// ---- Appendix C.1: key 00 01 ... 0f --------------------------------------------

// Appendix C.1, round[0].ik_sch and round[1] ... round[10].k_sch.
inline constexpr RoundKeyStrings appendixC1RoundKeys = {{
    hex("000102030405060708090a0b0c0d0e0f"),  // round[0]
    hex("d6aa74fdd2af72fadaa678f1d6ab76fe"),  // round[1]
    hex("b692cf0b643dbdf1be9bc5006830b3fe"),  // round[2]
    hex("b6ff744ed2c2c9bf6c590cbf0469bf41"),  // round[3]
    hex("47f7f7bc95353e03f96c32bcfd058dfd"),  // round[4]
    hex("3caaa3e8a99f9deb50f3af57adf622aa"),  // round[5]
    hex("5e390f7df7a69296a7553dc10aa31f6b"),  // round[6]
    hex("14f9701ae35fe28c440adf4d4ea9c026"),  // round[7]
    hex("47438735a41c65b9e016baf4aebf7ad2"),  // round[8]
    hex("549932d1f08557681093ed9cbe2c974e"),  // round[9]
    hex("13111d7fe3944a17f307a78b4d2b30c5"),  // round[10]
}};

// Appendix C.1.
inline constexpr ByteString appendixC1Plaintext = hex("00112233445566778899aabbccddeeff");
inline constexpr ByteString appendixC1Ciphertext = hex("69c4e0d86a7b0430d8cdb78070b4c55a");

// ---- Appendix A.2: key 8e73b0f7 da0e6452 c810f32b 809079e5 62f8ead2 522c6b7b ----
// ---- Appendix A.3: key 603deb10 15ca71be 2b73aef0 857d7781
//                        1f352c07 3b6108d7 2d9810a3 0914dff4 ---------------------
// The key is the first Nk words of its expansion.

// Appendix A.2, the expanded key w[0] ... w[51], four words a round key.
inline constexpr std::array<ByteString, 13> appendixA2RoundKeys = {{
    hex("8e73b0f7 da0e6452 c810f32b 809079e5"),  // w[0] ... w[3]
    hex("62f8ead2 522c6b7b fe0c91f7 2402f5a5"),  // w[4] ... w[7]
    hex("ec12068e 6c827f6b 0e7a95b9 5c56fec2"),  // w[8] ... w[11]
    hex("4db7b4bd 69b54118 85a74796 e92538fd"),  // w[12] ... w[15]
    hex("e75fad44 bb095386 485af057 21efb14f"),  // w[16] ... w[19]
    hex("a448f6d9 4d6dce24 aa326360 113b30e6"),  // w[20] ... w[23]
    hex("a25e7ed5 83b1cf9a 27f93943 6a94f767"),  // w[24] ... w[27]
    hex("c0a69407 d19da4e1 ec1786eb 6fa64971"),  // w[28] ... w[31]
    hex("485f7032 22cb8755 e26d1352 33f0b7b3"),  // w[32] ... w[35]
    hex("40beeb28 2f18a259 6747d26b 458c553e"),  // w[36] ... w[39]
    hex("a7e1466c 9411f1df 821f750a ad07d753"),  // w[40] ... w[43]
    hex("ca400538 8fcc5006 282d166a bc3ce7b5"),  // w[44] ... w[47]
    hex("e98ba06f 448c773c 8ecc7204 01002202"),  // w[48] ... w[51]
}};

// Appendix A.3, the expanded key w[0] ... w[59], four words a round key.
inline constexpr std::array<ByteString, 15> appendixA3RoundKeys = {{
    hex("603deb10 15ca71be 2b73aef0 857d7781"),  // w[0] ... w[3]
    hex("1f352c07 3b6108d7 2d9810a3 0914dff4"),  // w[4] ... w[7]
    hex("9ba35411 8e6925af a51a8b5f 2067fcde"),  // w[8] ... w[11]
    hex("a8b09c1a 93d194cd be49846e b75d5b9a"),  // w[12] ... w[15]
    hex("d59aecb8 5bf3c917 fee94248 de8ebe96"),  // w[16] ... w[19]
    hex("b5a9328a 2678a647 98312229 2f6c79b3"),  // w[20] ... w[23]
    hex("812c81ad dadf48ba 24360af2 fab8b464"),  // w[24] ... w[27]
    hex("98c5bfc9 bebd198e 268c3ba7 09e04214"),  // w[28] ... w[31]
    hex("68007bac b2df3316 96e939e4 6c518d80"),  // w[32] ... w[35]
    hex("c814e204 76a9fb8a 5025c02d 59c58239"),  // w[36] ... w[39]
    hex("de136967 6ccc5a71 fa256395 9674ee15"),  // w[40] ... w[43]
    hex("5886ca5d 2e2f31d7 7e0af1fa 27cf73c3"),  // w[44] ... w[47]
    hex("749c47ab 18501dda e2757e4f 7401905a"),  // w[48] ... w[51]
    hex("cafaaae3 e4d59b34 9adf6ace bd10190d"),  // w[52] ... w[55]
    hex("fe4890d1 e6188d0b 046df344 706c631e"),  // w[56] ... w[59]
}};

// ---- Appendix C.2: key 00 01 ... 17; Appendix C.3: key 00 01 ... 1f --------------
// Both encipher the plaintext of Appendix C.1.

// What the appendix prints for a standard round r: the state at its start,
// after SubBytes, after ShiftRows and after MixColumns.
struct RoundValues {
  ByteString start;
  ByteString sBox;
  ByteString sRow;
  ByteString mCol;
};

// The final round has no MixColumns.
struct FinalRoundValues {
  ByteString start;
  ByteString sBox;
  ByteString sRow;
};

// Appendix C.2, round[0].ik_sch and round[1] ... round[12].k_sch.
inline constexpr std::array<ByteString, 13> appendixC2RoundKeys = {{
    hex("000102030405060708090a0b0c0d0e0f"),  // round[0]
    hex("10111213141516175846f2f95c43f4fe"),  // round[1]
    hex("544afef55847f0fa4856e2e95c43f4fe"),  // round[2]
    hex("40f949b31cbabd4d48f043b810b7b342"),  // round[3]
    hex("58e151ab04a2a5557effb5416245080c"),  // round[4]
    hex("2ab54bb43a02f8f662e3a95d66410c08"),  // round[5]
    hex("f501857297448d7ebdf1c6ca87f33e3c"),  // round[6]
    hex("e510976183519b6934157c9ea351f1e0"),  // round[7]
    hex("1ea0372a995309167c439e77ff12051e"),  // round[8]
    hex("dd7e0e887e2fff68608fc842f9dcc154"),  // round[9]
    hex("859f5f237a8d5a3dc0c02952beefd63a"),  // round[10]
    hex("de601e7827bcdf2ca223800fd8aeda32"),  // round[11]
    hex("a4970a331a78dc09c418c271e3a41d5d"),  // round[12]
}};

// Appendix C.2, round[1] ... round[11]: start, s_box, s_row, m_col.
inline constexpr std::array<RoundValues, 11> appendixC2Rounds = {{
    {hex("00102030405060708090a0b0c0d0e0f0"), hex("63cab7040953d051cd60e0e7ba70e18c"),
     hex("6353e08c0960e104cd70b751bacad0e7"), hex("5f72641557f5bc92f7be3b291db9f91a")},  // round[1]
    {hex("4f63760643e0aa85aff8c9d041fa0de4"), hex("84fb386f1ae1ac977941dd70832dd769"),
     hex("84e1dd691a41d76f792d389783fbac70"), hex("9f487f794f955f662afc86abd7f1ab29")},  // round[2]
    {hex("cb02818c17d2af9c62aa64428bb25fd7"), hex("1f770c64f0b579deaaac432c3d37cf0e"),
     hex("1fb5430ef0accf64aa370cde3d77792c"), hex("b7a53ecbbf9d75a0c40efc79b674cc11")},  // round[3]
    {hex("f75c7778a327c8ed8cfebfc1a6c37f53"), hex("684af5bc0acce85564bb0878242ed2ed"),
     hex("68cc08ed0abbd2bc642ef555244ae878"), hex("7a1e98bdacb6d1141a6944dd06eb2d3e")},  // round[4]
    {hex("22ffc916a81474416496f19c64ae2532"), hex("9316dd47c2fa92834390a1de43e43f23"),
     hex("93faa123c2903f4743e4dd83431692de"), hex("aaa755b34cffe57cef6f98e1f01c13e6")},  // round[5]
    {hex("80121e0776fd1d8a8d8c31bc965d1fee"), hex("cdc972c53854a47e5d64c765904cc028"),
     hex("cd54c7283864c0c55d4c727e90c9a465"), hex("921f748fd96e937d622d7725ba8ba50c")},  // round[6]
    {hex("671ef1fd4e2a1e03dfdcb1ef3d789b30"), hex("8572a1542fe5727b9e86c8df27bc1404"),
     hex("85e5c8042f8614549ebca17b277272df"), hex("e913e7b18f507d4b227ef652758acbcc")},  // round[7]
    {hex("0c0370d00c01e622166b8accd6db3a2c"), hex("fe7b5170fe7c8e93477f7e4bf6b98071"),
     hex("fe7c7e71fe7f807047b95193f67b8e4b"), hex("6cf5edf996eb0a069c4ef21cbfc25762")},  // round[8]
    {hex("7255dad30fb80310e00d6c6b40d0527c"), hex("40fc5766766c7bcae1d7507f09700010"),
     hex("406c501076d70066e17057ca09fc7b7f"), hex("7478bcdce8a50b81d4327a9009188262")},  // round[9]
    {hex("a906b254968af4e9b4bdb2d2f0c44336"), hex("d36f3720907ebf1e8d7a37b58c1c1a05"),
     hex("d37e3705907a1a208d1c371e8c6fbfb5"),
     hex("0d73cc2d8f6abe8b0cf2dd9bb83d422e")},  // round[10]
    {hex("88ec930ef5e7e4b6cc32f4c906d29414"), hex("c4cedcabe694694e4b23bfdd6fb522fa"),
     hex("c494bffae62322ab4bb5dc4e6fce69dd"),
     hex("71d720933b6d677dc00b8f28238e0fb7")},  // round[11]
}};
// Appendix C.2, round[12], which has no m_col, and the output.
inline constexpr FinalRoundValues appendixC2FinalRound = {hex("afb73eeb1cd1b85162280f27fb20d585"),
                                                          hex("79a9b2e99c3e6cd1aa3476cc0fb70397"),
                                                          hex("793e76979c3403e9aab7b2d10fa96ccc")};
inline constexpr ByteString appendixC2Ciphertext = hex("dda97ca4 864cdfe0 6eaf70a0 ec0d7191");

// Appendix C.3, round[0].ik_sch and round[1] ... round[14].k_sch.
inline constexpr std::array<ByteString, 15> appendixC3RoundKeys = {{
    hex("000102030405060708090a0b0c0d0e0f"),  // round[0]
    hex("101112131415161718191a1b1c1d1e1f"),  // round[1]
    hex("a573c29fa176c498a97fce93a572c09c"),  // round[2]
    hex("1651a8cd0244beda1a5da4c10640bade"),  // round[3]
    hex("ae87dff00ff11b68a68ed5fb03fc1567"),  // round[4]
    hex("6de1f1486fa54f9275f8eb5373b8518d"),  // round[5]
    hex("c656827fc9a799176f294cec6cd5598b"),  // round[6]
    hex("3de23a75524775e727bf9eb45407cf39"),  // round[7]
    hex("0bdc905fc27b0948ad5245a4c1871c2f"),  // round[8]
    hex("45f5a66017b2d387300d4d33640a820a"),  // round[9]
    hex("7ccff71cbeb4fe5413e6bbf0d261a7df"),  // round[10]
    hex("f01afafee7a82979d7a5644ab3afe640"),  // round[11]
    hex("2541fe719bf500258813bbd55a721c0a"),  // round[12]
    hex("4e5a6699a9f24fe07e572baacdf8cdea"),  // round[13]
    hex("24fc79ccbf0979e9371ac23c6d68de36"),  // round[14]
}};

// Appendix C.3, round[1] ... round[13]: start, s_box, s_row, m_col.
inline constexpr std::array<RoundValues, 13> appendixC3Rounds = {{
    {hex("00102030405060708090a0b0c0d0e0f0"), hex("63cab7040953d051cd60e0e7ba70e18c"),
     hex("6353e08c0960e104cd70b751bacad0e7"), hex("5f72641557f5bc92f7be3b291db9f91a")},  // round[1]
    {hex("4f63760643e0aa85efa7213201a4e705"), hex("84fb386f1ae1ac97df5cfd237c49946b"),
     hex("84e1fd6b1a5c946fdf4938977cfbac23"), hex("bd2a395d2b6ac438d192443e615da195")},  // round[2]
    {hex("1859fbc28a1c00a078ed8aadc42f6109"), hex("adcb0f257e9c63e0bc557e951c15ef01"),
     hex("ad9c7e017e55ef25bc150fe01ccb6395"), hex("810dce0cc9db8172b3678c1e88a1b5bd")},  // round[3]
    {hex("975c66c1cb9f3fa8a93a28df8ee10f63"), hex("884a33781fdb75c2d380349e19f876fb"),
     hex("88db34fb1f807678d3f833c2194a759e"), hex("b2822d81abe6fb275faf103a078c0033")},  // round[4]
    {hex("1c05f271a417e04ff921c5c104701554"), hex("9c6b89a349f0e18499fda678f2515920"),
     hex("9cf0a62049fd59a399518984f26be178"), hex("aeb65ba974e0f822d73f567bdb64c877")},  // round[5]
    {hex("c357aae11b45b7b0a2c7bd28a8dc99fa"), hex("2e5bacf8af6ea9e73ac67a34c286ee2d"),
     hex("2e6e7a2dafc6eef83a86ace7c25ba934"), hex("b951c33c02e9bd29ae25cdb1efa08cc7")},  // round[6]
    {hex("7f074143cb4e243ec10c815d8375d54c"), hex("d2c5831a1f2f36b278fe0c4cec9d0329"),
     hex("d22f0c291ffe031a789d83b2ecc5364c"), hex("ebb19e1c3ee7c9e87d7535e9ed6b9144")},  // round[7]
    {hex("d653a4696ca0bc0f5acaab5db96c5e7d"), hex("f6ed49f950e06576be74624c565058ff"),
     hex("f6e062ff507458f9be50497656ed654c"), hex("5174c8669da98435a8b3e62ca974a5ea")},  // round[8]
    {hex("5aa858395fd28d7d05e1a38868f3b9c5"), hex("bec26a12cfb55dff6bf80ac4450d56a6"),
     hex("beb50aa6cff856126b0d6aff45c25dc4"), hex("0f77ee31d2ccadc05430a83f4ef96ac3")},  // round[9]
    {hex("4a824851c57e7e47643de50c2af3e8c9"), hex("d61352d1a6f3f3a04327d9fee50d9bdd"),
     hex("d6f3d9dda6279bd1430d52a0e513f3fe"),
     hex("bd86f0ea748fc4f4630f11c1e9331233")},  // round[10]
    {hex("c14907f6ca3b3aa070e9aa313b52b5ec"), hex("783bc54274e280e0511eacc7e200d5ce"),
     hex("78e2acce741ed5425100c5e0e23b80c7"),
     hex("af8690415d6e1dd387e5fbedd5c89013")},  // round[11]
    {hex("5f9c6abfbac634aa50409fa766677653"), hex("cfde0208f4b418ac5309db5c338538ed"),
     hex("cfb4dbedf4093808538502ac33de185c"),
     hex("7427fae4d8a695269ce83d315be0392b")},  // round[12]
    {hex("516604954353950314fb86e401922521"), hex("d133f22a1aed2a7bfa0f44697c4f3ffd"),
     hex("d1ed44fd1a0f3f2afa4ff27b7c332a69"),
     hex("2c21a820306f154ab712c75eee0da04f")},  // round[13]
}};
// Appendix C.3, round[14], which has no m_col, and the output.
inline constexpr FinalRoundValues appendixC3FinalRound = {hex("627bceb9999d5aaac945ecf423f56da5"),
                                                          hex("aa218b56ee5ebeacdd6ecebf26e63c06"),
                                                          hex("aa5ece06ee6e3c56dde68bac2621bebf")};
inline constexpr ByteString appendixC3Ciphertext = hex("8ea2b7ca 516745bf eafc4990 4b496089");

// ---- Appendix C, the inverse cipher --------------------------------------------

// What the appendix prints for round r of the inverse cipher: the state at
// its start, after InvShiftRows, after InvSubBytes, the round key K[Nr - r]
// and the state after the key addition; in round Nr that is the output.
struct InverseRoundValues {
  ByteString istart;
  ByteString isRow;
  ByteString isBox;
  ByteString ikSch;
  ByteString ikAdd;  // ioutput in round Nr
};

// Appendix C.1, the inverse cipher: round[1] ... round[10].
inline constexpr std::array<InverseRoundValues, 10> appendixC1InverseRounds = {{
    {hex("7ad5fda789ef4e272bca100b3d9ff59f"), hex("7a9f102789d5f50b2beffd9f3dca4ea7"),
     hex("bd6e7c3df2b5779e0b61216e8b10b689"), hex("549932d1f08557681093ed9cbe2c974e"),
     hex("e9f74eec023020f61bf2ccf2353c21c7")},  // round[1]
    {hex("54d990a16ba09ab596bbf40ea111702f"), hex("5411f4b56bd9700e96a0902fa1bb9aa1"),
     hex("fde3bad205e5d0d73547964ef1fe37f1"), hex("47438735a41c65b9e016baf4aebf7ad2"),
     hex("baa03de7a1f9b56ed5512cba5f414d23")},  // round[2]
    {hex("3e1c22c0b6fcbf768da85067f6170495"), hex("3e175076b61c04678dfc2295f6a8bfc0"),
     hex("d1876c0f79c4300ab45594add66ff41f"), hex("14f9701ae35fe28c440adf4d4ea9c026"),
     hex("c57e1c159a9bd286f05f4be098c63439")},  // round[3]
    {hex("b458124c68b68a014b99f82e5f15554c"), hex("b415f8016858552e4bb6124c5f998a4c"),
     hex("c62fe109f75eedc3cc79395d84f9cf5d"), hex("5e390f7df7a69296a7553dc10aa31f6b"),
     hex("9816ee7400f87f556b2c049c8e5ad036")},  // round[4]
    {hex("e8dab6901477d4653ff7f5e2e747dd4f"), hex("e847f56514dadde23f77b64fe7f7d490"),
     hex("c81677bc9b7ac93b25027992b0261996"), hex("3caaa3e8a99f9deb50f3af57adf622aa"),
     hex("f4bcd45432e554d075f1d6c51dd03b3c")},  // round[5]
    {hex("36339d50f9b539269f2c092dc4406d23"), hex("36400926f9336d2d9fb59d23c42c3950"),
     hex("247240236966b3fa6ed2753288425b6c"), hex("47f7f7bc95353e03f96c32bcfd058dfd"),
     hex("6385b79ffc538df997be478e7547d691")},  // round[6]
    {hex("2d6d7ef03f33e334093602dd5bfb12c7"), hex("2dfb02343f6d12dd09337ec75b36e3f0"),
     hex("fa636a2825b339c940668a3157244d17"), hex("b6ff744ed2c2c9bf6c590cbf0469bf41"),
     hex("4c9c1e66f771f0762c3f868e534df256")},  // round[7]
    {hex("3bd92268fc74fb735767cbe0c0590e2d"), hex("3b59cb73fcd90ee05774222dc067fb68"),
     hex("4915598f55e5d7a0daca94fa1f0a63f7"), hex("b692cf0b643dbdf1be9bc5006830b3fe"),
     hex("ff87968431d86a51645151fa773ad009")},  // round[8]
    {hex("a7be1a6997ad739bd8c9ca451f618b61"), hex("a761ca9b97be8b45d8ad1a611fc97369"),
     hex("89d810e8855ace682d1843d8cb128fe4"), hex("d6aa74fdd2af72fadaa678f1d6ab76fe"),
     hex("5f72641557f5bc92f7be3b291db9f91a")},  // round[9]
    {hex("6353e08c0960e104cd70b751bacad0e7"), hex("63cab7040953d051cd60e0e7ba70e18c"),
     hex("00102030405060708090a0b0c0d0e0f0"), hex("000102030405060708090a0b0c0d0e0f"),
     hex("00112233445566778899aabbccddeeff")},  // round[10], ioutput
}};
// Appendix C.2, the inverse cipher: round[1] ... round[12].
inline constexpr std::array<InverseRoundValues, 12> appendixC2InverseRounds = {{
    {hex("793e76979c3403e9aab7b2d10fa96ccc"), hex("79a9b2e99c3e6cd1aa3476cc0fb70397"),
     hex("afb73eeb1cd1b85162280f27fb20d585"), hex("de601e7827bcdf2ca223800fd8aeda32"),
     hex("71d720933b6d677dc00b8f28238e0fb7")},  // round[1]
    {hex("c494bffae62322ab4bb5dc4e6fce69dd"), hex("c4cedcabe694694e4b23bfdd6fb522fa"),
     hex("88ec930ef5e7e4b6cc32f4c906d29414"), hex("859f5f237a8d5a3dc0c02952beefd63a"),
     hex("0d73cc2d8f6abe8b0cf2dd9bb83d422e")},  // round[2]
    {hex("d37e3705907a1a208d1c371e8c6fbfb5"), hex("d36f3720907ebf1e8d7a37b58c1c1a05"),
     hex("a906b254968af4e9b4bdb2d2f0c44336"), hex("dd7e0e887e2fff68608fc842f9dcc154"),
     hex("7478bcdce8a50b81d4327a9009188262")},  // round[3]
    {hex("406c501076d70066e17057ca09fc7b7f"), hex("40fc5766766c7bcae1d7507f09700010"),
     hex("7255dad30fb80310e00d6c6b40d0527c"), hex("1ea0372a995309167c439e77ff12051e"),
     hex("6cf5edf996eb0a069c4ef21cbfc25762")},  // round[4]
    {hex("fe7c7e71fe7f807047b95193f67b8e4b"), hex("fe7b5170fe7c8e93477f7e4bf6b98071"),
     hex("0c0370d00c01e622166b8accd6db3a2c"), hex("e510976183519b6934157c9ea351f1e0"),
     hex("e913e7b18f507d4b227ef652758acbcc")},  // round[5]
    {hex("85e5c8042f8614549ebca17b277272df"), hex("8572a1542fe5727b9e86c8df27bc1404"),
     hex("671ef1fd4e2a1e03dfdcb1ef3d789b30"), hex("f501857297448d7ebdf1c6ca87f33e3c"),
     hex("921f748fd96e937d622d7725ba8ba50c")},  // round[6]
    {hex("cd54c7283864c0c55d4c727e90c9a465"), hex("cdc972c53854a47e5d64c765904cc028"),
     hex("80121e0776fd1d8a8d8c31bc965d1fee"), hex("2ab54bb43a02f8f662e3a95d66410c08"),
     hex("aaa755b34cffe57cef6f98e1f01c13e6")},  // round[7]
    {hex("93faa123c2903f4743e4dd83431692de"), hex("9316dd47c2fa92834390a1de43e43f23"),
     hex("22ffc916a81474416496f19c64ae2532"), hex("58e151ab04a2a5557effb5416245080c"),
     hex("7a1e98bdacb6d1141a6944dd06eb2d3e")},  // round[8]
    {hex("68cc08ed0abbd2bc642ef555244ae878"), hex("684af5bc0acce85564bb0878242ed2ed"),
     hex("f75c7778a327c8ed8cfebfc1a6c37f53"), hex("40f949b31cbabd4d48f043b810b7b342"),
     hex("b7a53ecbbf9d75a0c40efc79b674cc11")},  // round[9]
    {hex("1fb5430ef0accf64aa370cde3d77792c"), hex("1f770c64f0b579deaaac432c3d37cf0e"),
     hex("cb02818c17d2af9c62aa64428bb25fd7"), hex("544afef55847f0fa4856e2e95c43f4fe"),
     hex("9f487f794f955f662afc86abd7f1ab29")},  // round[10]
    {hex("84e1dd691a41d76f792d389783fbac70"), hex("84fb386f1ae1ac977941dd70832dd769"),
     hex("4f63760643e0aa85aff8c9d041fa0de4"), hex("10111213141516175846f2f95c43f4fe"),
     hex("5f72641557f5bc92f7be3b291db9f91a")},  // round[11]
    {hex("6353e08c0960e104cd70b751bacad0e7"), hex("63cab7040953d051cd60e0e7ba70e18c"),
     hex("00102030405060708090a0b0c0d0e0f0"), hex("000102030405060708090a0b0c0d0e0f"),
     hex("00112233445566778899aabbccddeeff")},  // round[12], ioutput
}};
// Appendix C.3, the inverse cipher: round[1] ... round[14].
inline constexpr std::array<InverseRoundValues, 14> appendixC3InverseRounds = {{
    {hex("aa5ece06ee6e3c56dde68bac2621bebf"), hex("aa218b56ee5ebeacdd6ecebf26e63c06"),
     hex("627bceb9999d5aaac945ecf423f56da5"), hex("4e5a6699a9f24fe07e572baacdf8cdea"),
     hex("2c21a820306f154ab712c75eee0da04f")},  // round[1]
    {hex("d1ed44fd1a0f3f2afa4ff27b7c332a69"), hex("d133f22a1aed2a7bfa0f44697c4f3ffd"),
     hex("516604954353950314fb86e401922521"), hex("2541fe719bf500258813bbd55a721c0a"),
     hex("7427fae4d8a695269ce83d315be0392b")},  // round[2]
    {hex("cfb4dbedf4093808538502ac33de185c"), hex("cfde0208f4b418ac5309db5c338538ed"),
     hex("5f9c6abfbac634aa50409fa766677653"), hex("f01afafee7a82979d7a5644ab3afe640"),
     hex("af8690415d6e1dd387e5fbedd5c89013")},  // round[3]
    {hex("78e2acce741ed5425100c5e0e23b80c7"), hex("783bc54274e280e0511eacc7e200d5ce"),
     hex("c14907f6ca3b3aa070e9aa313b52b5ec"), hex("7ccff71cbeb4fe5413e6bbf0d261a7df"),
     hex("bd86f0ea748fc4f4630f11c1e9331233")},  // round[4]
    {hex("d6f3d9dda6279bd1430d52a0e513f3fe"), hex("d61352d1a6f3f3a04327d9fee50d9bdd"),
     hex("4a824851c57e7e47643de50c2af3e8c9"), hex("45f5a66017b2d387300d4d33640a820a"),
     hex("0f77ee31d2ccadc05430a83f4ef96ac3")},  // round[5]
    {hex("beb50aa6cff856126b0d6aff45c25dc4"), hex("bec26a12cfb55dff6bf80ac4450d56a6"),
     hex("5aa858395fd28d7d05e1a38868f3b9c5"), hex("0bdc905fc27b0948ad5245a4c1871c2f"),
     hex("5174c8669da98435a8b3e62ca974a5ea")},  // round[6]
    {hex("f6e062ff507458f9be50497656ed654c"), hex("f6ed49f950e06576be74624c565058ff"),
     hex("d653a4696ca0bc0f5acaab5db96c5e7d"), hex("3de23a75524775e727bf9eb45407cf39"),
     hex("ebb19e1c3ee7c9e87d7535e9ed6b9144")},  // round[7]
    {hex("d22f0c291ffe031a789d83b2ecc5364c"), hex("d2c5831a1f2f36b278fe0c4cec9d0329"),
     hex("7f074143cb4e243ec10c815d8375d54c"), hex("c656827fc9a799176f294cec6cd5598b"),
     hex("b951c33c02e9bd29ae25cdb1efa08cc7")},  // round[8]
    {hex("2e6e7a2dafc6eef83a86ace7c25ba934"), hex("2e5bacf8af6ea9e73ac67a34c286ee2d"),
     hex("c357aae11b45b7b0a2c7bd28a8dc99fa"), hex("6de1f1486fa54f9275f8eb5373b8518d"),
     hex("aeb65ba974e0f822d73f567bdb64c877")},  // round[9]
    {hex("9cf0a62049fd59a399518984f26be178"), hex("9c6b89a349f0e18499fda678f2515920"),
     hex("1c05f271a417e04ff921c5c104701554"), hex("ae87dff00ff11b68a68ed5fb03fc1567"),
     hex("b2822d81abe6fb275faf103a078c0033")},  // round[10]
    {hex("88db34fb1f807678d3f833c2194a759e"), hex("884a33781fdb75c2d380349e19f876fb"),
     hex("975c66c1cb9f3fa8a93a28df8ee10f63"), hex("1651a8cd0244beda1a5da4c10640bade"),
     hex("810dce0cc9db8172b3678c1e88a1b5bd")},  // round[11]
    {hex("ad9c7e017e55ef25bc150fe01ccb6395"), hex("adcb0f257e9c63e0bc557e951c15ef01"),
     hex("1859fbc28a1c00a078ed8aadc42f6109"), hex("a573c29fa176c498a97fce93a572c09c"),
     hex("bd2a395d2b6ac438d192443e615da195")},  // round[12]
    {hex("84e1fd6b1a5c946fdf4938977cfbac23"), hex("84fb386f1ae1ac97df5cfd237c49946b"),
     hex("4f63760643e0aa85efa7213201a4e705"), hex("101112131415161718191a1b1c1d1e1f"),
     hex("5f72641557f5bc92f7be3b291db9f91a")},  // round[13]
    {hex("6353e08c0960e104cd70b751bacad0e7"), hex("63cab7040953d051cd60e0e7ba70e18c"),
     hex("00102030405060708090a0b0c0d0e0f0"), hex("000102030405060708090a0b0c0d0e0f"),
     hex("00112233445566778899aabbccddeeff")},  // round[14], ioutput
}};

// ---- Placing byte strings in the cipher's matrices -----------------------------

// Byte n goes to row n % 4, column n / 4.
constexpr BlockMatrix toMatrix(const ByteString& bytes) {
  BlockMatrix m{};
  for (int n = 0; n < 16; n++) {
    m[n % 4][n / 4] = bytes[n];
  }
  return m;
}

// K[0] ... K[N - 1] into a round-key array; the ones after stay zero.
template <std::size_t N>
constexpr RoundKeyArray toRoundKeys(const std::array<ByteString, N>& keys) {
  RoundKeyArray rk{};
  for (std::size_t r = 0; r < N; r++) {
    rk[r] = toMatrix(keys[r]);
  }
  return rk;
}

// ---- Known answers ------------------------------------------------------------

// A plaintext, the round keys of a keyBits-bit key it is enciphered with,
// and its ciphertext.
struct KnownAnswer {
  const char* name;
  int keyBits;
  RoundKeyArray roundKeys;
  ByteString plaintext;
  ByteString ciphertext;
};

// Names the case in test listings instead of dumping its bytes.
inline void PrintTo(const KnownAnswer& answer, std::ostream* os) {
  *os << answer.name;
}

// The tutorial's own example: key and plaintext 00 01 ... 0f. The key is the
// one of Appendix C.1; the ciphertext is the first entry of the Rijndael ECB
// known-answer values published with the algorithm.
inline constexpr KnownAnswer kTutorialExample = {
    "TutorialExample", 128, toRoundKeys(appendixC1RoundKeys),
    hex("00010203 04050607 08090a0b 0c0d0e0f"), hex("0a940bb5 416ef045 f1c39458 c653ea5a")};

inline constexpr KnownAnswer kKnownAnswers[] = {
    kTutorialExample,
    // FIPS-197, Appendix C.1.
    {"Fips197AppendixC1", 128, toRoundKeys(appendixC1RoundKeys), appendixC1Plaintext,
     appendixC1Ciphertext},
    // FIPS-197, Appendix B, with the round keys of Appendix A.1.
    {"Fips197AppendixB", 128, toRoundKeys(appendixA1RoundKeys), appendixBPlaintext,
     appendixBCiphertext},
    // FIPS-197, Appendices C.2 and C.3: AES-192 and AES-256.
    {"Fips197AppendixC2", 192, toRoundKeys(appendixC2RoundKeys), appendixC1Plaintext,
     appendixC2Ciphertext},
    {"Fips197AppendixC3", 256, toRoundKeys(appendixC3RoundKeys), appendixC1Plaintext,
     appendixC3Ciphertext},
};

}  // namespace fips197
