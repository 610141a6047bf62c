// UTF-8 and the scanners' 8-bit form on texts where ASCII runs and other characters alternate
// at every offset (the fast paths take ASCII eight at a time, the decoders a stretch of a few
// thousand characters at a time).
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "tessaline/text_encoding.h"

namespace tessaline {
namespace {

TEST(TextEncoding, MixedTextsSurviveEveryPathCharacterByCharacter) {
  const char32_t others[] = {0xE4, 0x20AC, 0x0416, 0x1F600, 0x7F, 0x80, 0x9F, 0xFF, 0x153};
  std::mt19937 random(7);
  for (int round = 0; round < 2000; ++round) {
    std::u32string text;
    const int length = static_cast<int>(round % 50 == 0 ? 2000 + random() % 6000 : random() % 40);
    const unsigned odds = round % 3 == 0 ? 0 : round % 3 == 1 ? 4 : 64;  // no, many, few others
    for (int i = 0; i < length; ++i) {
      text += odds != 0 && random() % odds == 0 ? others[random() % std::size(others)]
                                                : static_cast<char32_t>(0x20 + random() % 0x5F);
    }
    const std::string utf8 = EncodeUtf8(text);
    EXPECT_EQ(DecodeUtf8(utf8), text);
    std::string per_character;
    for (const char32_t c : text) per_character += static_cast<char>(EightBitOf(c));
    EXPECT_EQ(EightBitForm(text, "\r\n"), per_character + "\r\n");
    std::string upper = per_character;
    UpperCaseAscii(upper);
    EXPECT_EQ(EightBitForm(text, {}, true), upper);
  }
  // A bad byte after a long ASCII run is still found.
  EXPECT_EQ(DecodeUtf8(std::string(17, 'a') + "\xC3"), std::nullopt);
  EXPECT_EQ(DecodeUtf8(std::string(16, 'a') + "\xFF" + std::string(9, 'b')), std::nullopt);
  EXPECT_EQ(DecodeUtf8(std::string(5000, 'a') + "\xE2\x82"), std::nullopt);
}

TEST(TextEncoding, TheUtf8MarkIsNoCharacterOfTheText) {
  EXPECT_EQ(DecodeInputText("\xEF\xBB\xBFx = 1"), U"x = 1");
  EXPECT_EQ(DecodeInputText("\xEF\xBB\xBF\xEF\xBB\xBFx"), U"\uFEFFx");  // a second one is text
  EXPECT_EQ(DecodeInputText("\xEF\xBB\xBF"), U"");
  // Bytes that are no UTF-8 after it are Windows-1252, the mark's three bytes included.
  EXPECT_EQ(DecodeInputText("\xEF\xBB\xBFx\xE4"), U"\u00EF\u00BB\u00BFx\u00E4");
}

TEST(TextEncoding, Windows1252DecodesEveryByteOfALongText) {
  std::string bytes;
  for (int i = 0; i < 5000; ++i) bytes += static_cast<char>(i % 256);
  const std::u32string text = DecodeWindows1252(bytes);
  ASSERT_EQ(text.size(), bytes.size());
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    ASSERT_EQ(text[i], FromWindows1252(static_cast<unsigned char>(bytes[i]))) << i;
  }
  EXPECT_EQ(text[0x80], U'\u20AC');
}

}  // namespace
}  // namespace tessaline
