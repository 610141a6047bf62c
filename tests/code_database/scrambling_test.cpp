// The classic generator against values worked out by hand, and the scrambling it drives.

#include <gtest/gtest.h>

#include <string>

#include "code_database/text_scrambling.h"
#include "code_database/vb_random.h"
#include "tessaline/text_encoding.h"

namespace {

using tessaline::workbench::code_database::ScrambleText;
using tessaline::workbench::code_database::VbRandom;

// -3859 as a float: 3859 = 0xF13 = 1.11100010011b x 2^11, so sign 1, exponent 138 (0x8A),
// fraction 1110 0010 0110 0...: the bits 0xC5713000. The seed is 0xC5713000 + 0xC5 (the bits
// shifted right by 24) = 0xC57130C5, mod 2^24 = 0x7130C5. Each step is x * 1140671485 +
// 12820163 mod 2^24, and only the multiplier's low 24 bits count: 0xFD43FD, the increment
// 0xC39EC3. The mask of a value is its top eight bits (x / 2^24 * 256 = x >> 16).
TEST(VbRandom, TheReseedWithMinus3859AndTheMasksThatFollow) {
  VbRandom random;
  EXPECT_DOUBLE_EQ(random.Rnd(-3859.0F), 0x156074 / 16777216.0);  // the reseed's own value
  const unsigned expected[] = {0xC64D67, 0xCB128E, 0xA61F19, 0xC8E578, 0xF4CE5B, 0xA45FB2};
  for (const unsigned x : expected) {
    EXPECT_DOUBLE_EQ(random.Rnd(), x / 16777216.0);
    EXPECT_EQ(random.State(), x);
  }
  EXPECT_DOUBLE_EQ(random.Rnd(0.0F), 0xA45FB2 / 16777216.0);  // 0 repeats the last value
}

TEST(VbRandom, StartsFromTheRuntimesSeed) {
  VbRandom random;
  // 0x50000 * 0xFD43FD mod 2^24 = 0xF10000 (0xFD * 5 = 0x4F1), + 0xC39EC3 = 0xB49EC3 mod 2^24:
  // 0.7055475, the first value of a program that never reseeds.
  EXPECT_DOUBLE_EQ(random.Rnd(), 0xB49EC3 / 16777216.0);
}

// "Option" with the masks above: O 0x4F^0xC6 = 0x89, p 0x70^0xCB = 0xBB, t 0x74^0xA6 = 0xD2,
// i 0x69^0xC8 = 0xA1, o 0x6F^0xF4 = 0x9B, n 0x6E^0xA4 = 0xCA (Windows-1252 bytes).
TEST(Scrambling, TheFirstCharactersOfAKnownText) {
  const std::string scrambled = ScrambleText("Option");
  std::string bytes;
  const std::u32string characters = tessaline::DecodeUtf8(scrambled).value();
  for (const char32_t c : characters) bytes += static_cast<char>(tessaline::ToWindows1252(c).value());
  EXPECT_EQ(bytes, "\x89\xBB\xD2\xA1\x9B\xCA");
  EXPECT_EQ(scrambled, "\u2030\u00BB\u00D2\u00A1\u203A\u00CA");  // ‰»Ò¡›Ê
}

TEST(Scrambling, ACharacterOutsideWindows1252StaysAndTakesItsValue) {
  // Ω has no Windows-1252 byte: it is written as it stands, and "p" still gets the second mask.
  const std::string scrambled = ScrambleText("\u03A9p");
  EXPECT_EQ(scrambled, "\u03A9\u00BB");
}

TEST(Scrambling, TwiceGivesTheTextBack) {
  const std::string texts[] = {
      "",
      "Attribute VB_Name = \"Modul1\"\r\nSub Grüße()\r\n  MsgBox \"Größe: 5 €\"\r\nEnd Sub",
      "\u03A9 \U0001F600 \u0081\u009D tab\tnul",
      std::string("with\0nul", 8),
  };
  for (const std::string& text : texts) {
    const std::string once = ScrambleText(text);
    if (!text.empty()) {
      EXPECT_NE(once, text);
    }
    EXPECT_EQ(ScrambleText(once), text);
  }
  // Every Windows-1252 character, so each mask meets each code once at least.
  std::string all;
  for (int round = 0; round < 4; ++round) {
    for (int b = 0; b < 256; ++b) tessaline::AppendUtf8(all, tessaline::FromWindows1252(static_cast<unsigned char>(b)));
  }
  EXPECT_EQ(ScrambleText(ScrambleText(all)), all);
}

}  // namespace
