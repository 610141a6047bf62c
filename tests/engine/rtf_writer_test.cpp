#include <gtest/gtest.h>

#include "tessaline/rich_text_document.h"
#include "tessaline/text_encoding.h"
#include "text_scan.h"

namespace tessaline {
namespace {

TEST(Document, TabsExpandKeepingEachCharactersFormat) {
  // Unformatted, as read from a file: the text alone changes, every character stays plain.
  RichTextDocument plain;
  plain.SetText(U"\ta\t\tb\r\n\t");
  plain.ExpandTabs(2);
  EXPECT_EQ(plain.Text(), U"  a    b\r\n  ");
  for (std::size_t i = 0; i < plain.Length(); ++i) EXPECT_EQ(plain.FormatAt(i), CharFormat{}) << i;
  // Formatted: the blanks of a tab take the tab's format, the other characters keep theirs.
  RichTextDocument styled;
  styled.SetText(U"a\tb\tc");
  styled.ColorRange(1, 2, 0xFF0000);  // the first tab and b
  styled.SetBold(3, 1, true);          // the second tab
  styled.ExpandTabs(3);
  EXPECT_EQ(styled.Text(), U"a   b   c");
  const CharFormat red{0xFF0000};
  const CharFormat bold{std::nullopt, true};
  const CharFormat expected[] = {{}, red, red, red, red, bold, bold, bold, {}};
  for (std::size_t i = 0; i < styled.Length(); ++i) EXPECT_EQ(styled.FormatAt(i), expected[i]) << i;
}

TEST(Document, TabsExpandInPlaceAsTheyDoInACopy) {
  // A text decoded with room for its tabs is expanded in its own buffer; the result is the
  // same as the copying expansion's, wherever the tabs stand and however many.
  const char* const cases[] = {"\t", "a\tb", "\t\t\tx", "x\t\t\t", "\ta\t\tb\r\n\t",
                               "no tabs", "0123456789abcdef\t0123456789abcdef0123\t\tz"};
  for (const char* bytes : cases) {
    for (std::size_t width : {1u, 2u, 4u, 7u}) {
      RichTextDocument copied;
      copied.SetText(U32(bytes));
      copied.ExpandTabs(width);
      std::u32string roomy = DecodeInputText(bytes, RoomForTabs(bytes, width));
      const char32_t* const buffer = roomy.data();
      RichTextDocument in_place;
      in_place.SetText(std::move(roomy));
      in_place.ExpandTabs(width);
      EXPECT_EQ(in_place.Text(), copied.Text()) << bytes << " " << width;
      EXPECT_EQ(in_place.Text().data(), buffer) << bytes << " " << width;
      EXPECT_EQ(in_place.FormatAt(in_place.Length() - 1), CharFormat{});
    }
  }
}

TEST(Document, LoneLineEndsBecomePairsInPlaceAsInACopy) {
  // A text decoded with room for its lone line ends has them made CR LF pairs in its own
  // buffer, with the same result as the copy of a text without the room.
  const char* const cases[] = {"\n", "\r", "a\nb", "a\rb\r", "\r\n\n\r\r\n", "\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n",
                               "0123456789abcdef\n0123456789abcdef0123\r\rz\r\n", "no line end"};
  for (const char* bytes : cases) {
    std::u32string expected;
    for (const char* c = bytes; *c != '\0'; ++c) {
      if (*c == '\r' && c[1] == '\n') continue;  // the pair's LF follows
      expected += *c == '\r' || *c == '\n' ? std::u32string(U"\r\n") : std::u32string(1, static_cast<char32_t>(*c));
    }
    std::u32string roomy = DecodeInputText(bytes, CountLoneLineEnds(std::string_view(bytes)));
    const char32_t* const buffer = roomy.data();
    RichTextDocument in_place;
    in_place.SetText(std::move(roomy));
    EXPECT_EQ(in_place.Text(), expected) << bytes;
    if (expected.size() > 15) {  // not a short string
      EXPECT_EQ(in_place.Text().data(), buffer) << bytes;
    }
    RichTextDocument copied;
    copied.SetText(std::u32string_view(U32(bytes)));
    EXPECT_EQ(copied.Text(), expected) << bytes;
  }
}

TEST(RtfWriter, ColourChangesBeforeEveryCharacterAndParagraphMark) {
  RichTextDocument doc;
  doc.SetText(U"Dim s\r\n");
  doc.ColorRange(0, 3, 0xFF0000);
  EXPECT_EQ(doc.Rtf(),
            "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1031{\\fonttbl{\\f0\\fmodern\\fcharset0 Courier "
            "New;}}\r\n{\\colortbl ;\\red0\\green0\\blue255;}\r\n"
            "\\viewkind4\\uc1\\pard\\f0\\fs20\\cf1 Dim\\cf0  s\r\n\\par }");
}

TEST(RtfWriter, EscapesAndDelimiters) {
  RichTextDocument doc;
  doc.SetText(U"a\\b{c}\t\\\t x\u00e4\u20ac\u0416\r\n");
  const std::string rtf = doc.Rtf();
  EXPECT_NE(rtf.find("\\fs20 a\\\\b\\{c\\}\\tab\\\\\\tab  x\\'e4\\'80\\u1046?\r\n\\par }"),
            std::string::npos)
      << rtf;
}

TEST(RtfWriter, StyleWordsAlwaysTakeABlank) {
  RichTextDocument doc;
  doc.SetText(U"{x} y\r\n");
  doc.SetItalic(0, 3, true);
  doc.ColorRange(0, 3, 0x008000);
  const std::string rtf = doc.Rtf();
  EXPECT_NE(rtf.find("\\fs20\\cf1\\i \\{x\\}\\i0 \\cf0  y\r\n\\par }"), std::string::npos)
      << rtf;
}

TEST(RtfWriter, ColourTableByFirstUseWithEqualColoursMerged) {
  RichTextDocument doc;
  doc.SetText(U"abcd");
  doc.ColorRange(0, 1, 0x0000C0);
  doc.ColorRange(1, 1, 0xFF0000);
  doc.ColorRange(2, 1, 0x0000C0);
  const std::string rtf = doc.Rtf();
  EXPECT_NE(rtf.find("{\\colortbl ;\\red192\\green0\\blue0;\\red0\\green0\\blue255;}"),
            std::string::npos);
  EXPECT_NE(rtf.find("\\cf1 a\\cf2 b\\cf1 c\\cf0 d}"), std::string::npos) << rtf;
}

// Written in pieces, narrow or wide, the RTF is the same bytes; a control word's blank left
// pending at a line's end goes before the next character, whichever piece holds it.
TEST(RtfWriter, PiecesOfANarrowOrWideTextJoinToTheWholeRtf) {
  std::string narrow;
  for (int line = 0; narrow.size() < (400 << 10); ++line) {
    narrow += line % 3 == 0 ? "If x Then \\ {y} \xE4\t" : "  z = 1";
    narrow += "\r\n";
  }
  RichTextDocument small_formats, wide;
  small_formats.SetPairedNarrowText(std::string(narrow));
  std::u32string text;
  for (const char c : narrow) text += static_cast<unsigned char>(c);
  wide.SetText(std::move(text));
  for (RichTextDocument* doc : {&small_formats, &wide}) {
    for (std::size_t i = 0; i + 40 < narrow.size(); i += 37) {
      doc->ColorRange(i, 5, i % 2 == 0 ? 0x008000 : 0x0000C0);
      doc->SetBold(i + 3, 9, true);  // across line ends too
    }
  }
  ASSERT_TRUE(small_formats.IsNarrow());
  const std::string whole = wide.Rtf();
  EXPECT_EQ(small_formats.Rtf(), whole);
  for (const RichTextDocument* doc : {&small_formats, &wide}) {
    std::string joined;
    int pieces = 0;
    doc->WriteRtf([&](std::string_view piece) {
      joined += piece;
      ++pieces;
    });
    EXPECT_GT(pieces, 2);
    EXPECT_EQ(joined, whole);
  }
}

}  // namespace
}  // namespace tessaline
