/*
 * Runs the editor and export highlighting commands and compares the resulting RTF or plain text.
 * Both expand tabs before colouring; the editor command also trims both ends, while the export
 * keeps them. Each test passes its own engine, editor and scratch document, and the engine then
 * tells which syntax was used.
 */
#include <gtest/gtest.h>

#include "core/highlight_command.h"
#include "tessaline/text_encoding.h"

namespace tessaline::workbench {
namespace {

// Cuts off the RTF header so that tests compare only the paragraphs. Without a "\par " the
// position is npos and substr throws.
std::string BodyOf(const RichTextDocument& doc) {
  const std::string rtf = doc.Rtf();
  return rtf.substr(rtf.find("\\par "));
}

TEST(HighlightCommand, ExpandsTabsTrimsBothEndsAndHighlights) {
  CSyntaxparser engine;
  RichTextDocument editor, scratch;
  editor.SetText(U"\r\n  \r\n\tDim a\r\n\r\n  \r\n");
  HighlightOptions options;
  options.indent_width = 3;
  ASSERT_TRUE(RunHighlightCommand(engine, editor, scratch, *SchemaByName("vb"), options));
  // A tab becomes exactly IndentWidth blanks; the leading blanks are then trimmed away.
  EXPECT_EQ(BodyOf(editor), "\\par \\cf1 Dim\\cf0  a\r\n\\par }");
  EXPECT_EQ(engine.Syntax(), 1);
}

TEST(HighlightCommand, InnerTabsKeepTheirWidthAndEmptyEditorDoesNothing) {
  CSyntaxparser engine;
  RichTextDocument editor, scratch;
  editor.SetText(U"a\tb");
  ASSERT_TRUE(RunHighlightCommand(engine, editor, scratch, *SchemaByName("vb"), {}));
  // The default width is 4, and a tab gives all four blanks; moving to the next stop would give
  // three here.
  EXPECT_EQ(BodyOf(editor), "\\par a    b\r\n\\par }");
  RichTextDocument empty;
  EXPECT_FALSE(RunHighlightCommand(engine, empty, scratch, *SchemaByName("vb"), {}));
  EXPECT_EQ(empty.Text(), U"");
}

TEST(HighlightCommand, SchemaWithoutHighlighterLeavesTextUncoloured) {
  CSyntaxparser engine;
  RichTextDocument editor, scratch;
  editor.SetText(U"\r\nSELECT 1\t\r\n");
  ASSERT_TRUE(RunHighlightCommand(engine, editor, scratch, *SchemaByName("tsqlce"), {}));
  // The trailing tab becomes blanks first and is then trimmed with them.
  EXPECT_EQ(editor.Text(), U"SELECT 1");
  EXPECT_FALSE(editor.FormatAt(0).color);
}

TEST(ExportHighlight, ExpandsTabsWithoutTrimming) {
  CSyntaxparser engine;
  RichTextDocument editor, scratch;
  editor.SetText(U"Dim a\r\n\r\n");
  RunExportHighlight(engine, editor, scratch, *SchemaByName("vbnet"), 4);
  EXPECT_EQ(engine.Syntax(), 2);
  // The empty lines at the end stay, each as its own paragraph.
  EXPECT_EQ(BodyOf(editor), "\\par \\cf1 Dim\\cf0  a\r\n\\par \r\n\\par \r\n\\par }");
}

TEST(Trimming, TestsWholeCharacters) {
  // U+010D has 0x0D as its low byte: it is no carriage return and stays.
  const std::pair<std::u32string, std::u32string> cases[] = {
      {U"\r\n \u010Dx", U"\u010Dx"},
      {U"x\u010A \r\n", U"x\u010A"},
      {U" \r\n", U""},
      {U"\r\n a b \n", U"a b"},
  };
  for (auto [text, trimmed] : cases) {
    TrimBreaks(text);
    EXPECT_EQ(text, trimmed);
  }
  // Only the end is trimmed; the leading break and blank stay.
  EXPECT_EQ(TrimTrailingBreaks(U"\r\n x\u010A \r\n"), U"\r\n x\u010A");
}

}  // namespace
}  // namespace tessaline::workbench
