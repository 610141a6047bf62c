// Source bytes before they become text: UTF-16 by its byte-order mark, binary refused.
#include "core/source_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "tessaline/rich_text_document.h"

namespace tessaline::workbench {
namespace {

TEST(SourceFile, DecodesOrRefusesTheBytes) {
  using namespace std::string_literals;
  struct Case {
    std::string bytes;
    std::u32string text;
    bool binary;
  };
  const Case cases[] = {
      {"", U"", false},
      {"Dim \xC3\xA4", U"Dim \u00E4", false},                 // UTF-8
      {"Dim \xE4\x80", U"Dim \u00E4\u20AC", false},           // Windows-1252
      {"\xFF\xFE" "a\0\x3D\xD8\x00\xDE"s, U"a\U0001F600", false},  // LE with a surrogate pair
      {"\xFE\xFF\0a\xD8\x3D\xDE\x00"s, U"a\U0001F600", false},     // BE
      {"\xFF\xFE" "a\0\x3D\xD8" "b\0"s, U"a\uFFFDb", false},        // an unpaired surrogate
      {"\xFF\xFE" "a\0b"s, U"a\uFFFD", false},                      // an odd last byte
      {"\xFF\xFE" "a\0\0\0"s, U"", true},                           // a NUL character
      {"Dim\0a"s, U"", true},
      {"\0"s, U"", true},
  };
  for (const Case& c : cases) {
    const SourceText source = DecodeSourceBytes(c.bytes);
    EXPECT_EQ(source.text, c.text) << c.bytes;
    EXPECT_EQ(!source.problem.empty(), c.binary) << c.bytes;
  }
}

// Tabs expanded in the bytes give the text the document's own expansion gives, whatever the
// encoding, the width and the room the bytes have.
TEST(SourceFile, TabsExpandedInTheBytesAsTheDocumentExpandsThem) {
  std::mt19937 random(11);
  const std::string pieces[] = {"\t", "\t\t", "a", "Dim x", "\r\n", "\n", "\r", "\xC3\xA4", "\xE4", "\xEF\xBB\xBF", " ", "\x80"};
  int narrow_texts = 0;
  for (int round = 0; round < 300; ++round) {
    std::string bytes = round % 7 == 0 ? "\xEF\xBB\xBF" : "";
    const int count = static_cast<int>(random() % 60);
    for (int i = 0; i < count; ++i) bytes += pieces[random() % std::size(pieces)];
    for (const std::size_t width : {1, 2, 4, 100}) {
      RichTextDocument expected;
      expected.SetText(DecodeSourceBytes(bytes).text);
      expected.ExpandTabs(width);
      std::string held = bytes;
      held.shrink_to_fit();  // no room: the expansion grows the buffer
      const SourceText source = DecodeSourceBytes(std::move(held), width, Tabs::Expand);
      ASSERT_TRUE(source.line_ends_paired);
      EXPECT_TRUE(source.tabs_expanded);
      EXPECT_EQ(source.text, expected.Text()) << "width " << width << ": " << bytes;
      // Handed over narrow when every character fits: the same text once in a document.
      SourceText narrow = DecodeSourceBytes(std::string(bytes), width, Tabs::Expand, TextWidth::NarrowWhenItFits);
      RichTextDocument document;
      if (narrow.is_narrow) {
        ++narrow_texts;
        document.SetPairedNarrowText(std::move(narrow.narrow));
      } else {
        document.SetPairedText(std::move(narrow.text));
      }
      EXPECT_EQ(document.Text(), expected.Text()) << "width " << width << ": " << bytes;
      EXPECT_EQ(narrow.is_narrow, RichTextDocument::FitsNarrow(expected.Text()) && !bytes.starts_with("\xEF\xBB\xBF"));
      EXPECT_TRUE(narrow.tabs_expanded);
    }
  }
  EXPECT_GT(narrow_texts, 100);
  // UTF-16 is decoded as it is: its tabs stay, and the text says so.
  const SourceText utf16 = DecodeSourceBytes(std::string("\xFF\xFE\t\0a\0", 6), 4, Tabs::Expand);
  EXPECT_EQ(utf16.text, U"\ta");
  EXPECT_FALSE(utf16.tabs_expanded);
}

// A file is read with room judged from a few samples of it for what its text grows by: one
// whose samples show none of its lone line ends and tabs (they stand between them) is read as
// right as one whose samples show them all.
TEST(SourceFile, AFileGrowsRightWhateverItsSamplesShow) {
  const std::filesystem::path path = std::filesystem::path(::testing::TempDir()) / "tessaline-growth.bas";
  std::string paired, lone;
  while (paired.size() < 8192) paired += "Dim x As Long\r\n";
  while (lone.size() < 100000) lone += "\tIf a Then\n\t\tb = 1\r";
  for (const std::string& bytes : {paired + lone + paired + lone + paired, lone + lone + lone}) {
    {
      std::ofstream file(path, std::ios::binary);
      file << bytes;
    }
    const SourceText read = ReadSourceFile(path, 4, Tabs::Expand, TextWidth::NarrowWhenItFits);
    const SourceText expected = DecodeSourceBytes(std::string(bytes), 4, Tabs::Expand, TextWidth::NarrowWhenItFits);
    ASSERT_TRUE(read.problem.empty()) << read.problem;
    ASSERT_TRUE(read.is_narrow);
    EXPECT_TRUE(read.narrow == expected.narrow);
    EXPECT_GE(read.narrow.capacity(), read.narrow.size() + 64);  // room for what a highlighter puts before it
  }
  std::filesystem::remove(path);
}

}  // namespace
}  // namespace tessaline::workbench
