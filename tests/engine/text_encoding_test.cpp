// UTF-8 and the scanners' 8-bit form on texts where ASCII runs and other characters alternate
// at every offset (the fast paths take ASCII eight at a time, the decoders a stretch of a few
// thousand characters at a time).
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "tessaline/rich_text_document.h"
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

std::u32string Widened(std::string_view narrow) {
  std::u32string text;
  for (const char c : narrow) text += static_cast<unsigned char>(c);
  return text;
}

TEST(TextEncoding, NarrowDecodingGivesTheDecodersTextOrLeavesTheBytesAlone) {
  // Whether each input is held narrow, and (either way) that a narrow text is the decoder's.
  const std::pair<std::string, bool> cases[] = {
      {"Dim x = 1\r\n", true},
      {"caf\xC3\xA9 \xC2\xA0\xC3\xBF", true},      // UTF-8 of A0-FF
      {"\xC2\x80", false},                          // UTF-8 of a C1 control
      {"x \xE2\x82\xAC", false},                     // UTF-8 of the euro sign
      {"caf\xE9 \xFF", true},                        // Windows-1252 without 80-9F
      {"caf\xE9 \x80", false},                        // Windows-1252's euro sign
      {"\xC3\xA9 then \xE9", true},                  // no UTF-8 after all: Windows-1252
      {"ends in \xC3", true},                         // a cut sequence: Windows-1252
      {"\xEF\xBB\xBFx", false},                       // the UTF-8 mark is the decoder's
      {"", true},
  };
  for (const auto& [bytes, narrow] : cases) {
    std::string held = bytes;
    EXPECT_EQ(DecodeInputTextNarrow(held), narrow) << bytes;
    if (narrow) {
      EXPECT_EQ(Widened(held), DecodeInputText(bytes)) << bytes;
    }
  }
  // Random mixes with ASCII runs of every length around the sixteen-byte steps.
  const char* others[] = {"\xC3\xA4", "\xC2\xA0", "\xE9", "\x80", "\xE2\x82\xAC", "\xC3", "\xC2\x9F"};
  std::mt19937 random(11);
  for (int round = 0; round < 3000; ++round) {
    std::string bytes;
    const int pieces = static_cast<int>(random() % 8);
    for (int k = 0; k < pieces; ++k) {
      bytes += std::string(random() % 40, static_cast<char>('a' + random() % 26));
      if (random() % 3 != 0) bytes += others[random() % (round % 2 == 0 ? 3 : std::size(others))];
    }
    std::string held = bytes;
    const std::u32string text = DecodeInputText(bytes);
    if (DecodeInputTextNarrow(held)) {
      ASSERT_EQ(Widened(held), text) << bytes;
    } else {
      ASSERT_EQ(held, bytes);
      ASSERT_FALSE(RichTextDocument::FitsNarrow(text)) << bytes;
    }
  }
}

}  // namespace
}  // namespace tessaline
