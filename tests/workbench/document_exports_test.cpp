// The export templates, character for character, on small inputs worked through by hand.
#include <gtest/gtest.h>

#include "core/document_exports.h"
#include "tessaline/text_encoding.h"

namespace tessaline::workbench {
namespace {

// The tail shared by the forum snippets. It starts inside the footer cell and closes the cell, row
// and table, so each expected text has to open those itself.
const std::string kCredit =
    "Code eingef\xC3\xBCgt mit <b><a href=\"https://tessaline.example.org/\" target=\"_blank\">"
    "Tessaline 4.15</a></b></td></tr></tbody></table>";

// One set of inputs for an export. The export writes its result into the editor, so an Exporter
// should serve a single call; a second would start from generated markup instead of code.
struct Exporter {
  CSyntaxparser engine;
  RichTextDocument editor, scratch;
  ExportOptions options;

  explicit Exporter(std::string_view code) { editor.SetText(U32(code)); }
  // The schema lookup is dereferenced unchecked, so the name has to be a known one. The result is
  // turned into UTF-8 to compare it with ordinary literals.
  std::string Fragment(const char* schema) {
    return EncodeUtf8(FontFragment(engine, editor, scratch, *SchemaByName(schema), options));
  }
  std::string Snippet(const char* schema, Forum forum) {
    return EncodeUtf8(ForumSnippet(engine, editor, scratch, *SchemaByName(schema), options, forum));
  }
};

TEST(DocumentExports, SizesAndLabels) {
  const std::pair<int, const char*> sizes[] = {{8, "1"}, {10, "2"}, {11, "2"}, {12, "3"}, {14, "4"}, {16, "5"}};
  // Several point sizes can share one HTML size: 10 and 11 both give "2".
  for (const auto& [points, html] : sizes) EXPECT_EQ(EncodeUtf8(HtmlFontSize(points)), html) << points;
  // The CSS size is not the point size plus a constant: 8 becomes 11, three more, while 10 becomes
  // 12 and 16 becomes 18, two more.
  EXPECT_EQ(CssFontSize(8), 11);
  EXPECT_EQ(CssFontSize(10), 12);
  EXPECT_EQ(CssFontSize(16), 18);
  EXPECT_EQ(ForumLabel(1), U"VB-Code:");
  EXPECT_EQ(ForumLabel(4), U"C#-Code:");
  EXPECT_EQ(ForumLabel(7), U"TSQL-Code:");
  // Schema 8 has no label and gives an empty string, although numbers on both sides of it have
  // one.
  EXPECT_EQ(ForumLabel(8), U"");
  EXPECT_EQ(ForumLabel(10), U"PHP-Code:");
}

TEST(DocumentExports, FontFragment) {
  Exporter e("Dim a");
  e.options.font_size = 8;
  const std::string fragment = e.Fragment("vb");
  // Size 8 becomes HTML size 1. The blank after the keyword lies outside the coloured part and
  // becomes &nbsp;, and the line gets a <BR> although the input has no line end.
  EXPECT_EQ(fragment,
            "<FONT Color=Black FACE=\"Courier New,FixedSys\" Size=1>\r\n"
            "<FONT COLOR=#0000FF>Dim</FONT>&nbsp;a<BR>\r\n</FONT>");
  EXPECT_EQ(EncodeUtf8(e.editor.Text()), fragment);  // left in the editor, as the window shows it
}

TEST(DocumentExports, BriselSnippetPlainLosesItsBreaks) {
  Exporter e("Dim a");
  // Compared with the fragment, the <BR> and the outer FONT element are gone, since the table cell
  // carries face and size. Line ends remain as CR LF pairs.
  EXPECT_EQ(e.Snippet("vb", Forum::Brisel),
            "<table style=\"border-collapse:collapse;\"><tbody>"
            "<tr><td style=\"font-family:Courier New;font-size:12;\">"
            "<FONT COLOR=#0000FF>Dim</FONT>&nbsp;a\r\n\r\n</td></tr>"
            "<tr><td style=\"font-size:10;\">" + kCredit);
}

TEST(DocumentExports, SpotlightSnippetFramedWithEmptyLabelForCompactTSql) {
  Exporter e("SELECT 1");
  e.options.border = true;
  e.options.font_size = 8;
  // Only the code cell follows the chosen size, 8 points giving 11 pixels; the table stays at 12
  // and the footer at 10. The label row is written even when its label is empty.
  EXPECT_EQ(e.Snippet("tsqlce", Forum::Spotlight),
            "<table align=\"center\" border=\"1\" cellpadding=\"4\" cellspacing=\"1\" "
            "width=\"98%\"style=\"border-collapse:collapse;font-family:Arial;font-size:12;\"><tbody>"
            "<tr><td style=\"background-color:#EBEBEB;\"><b></b></td></tr>"
            "<tr><td style=\"background-color:#FFFFFF;font-family:Courier New;font-size:11;\">"
            "SELECT&nbsp;1\r\n\r\n</td></tr>"
            "<tr><td style=\"background-color:#EBEBEB;font-size:10;\">" + kCredit);
}

TEST(DocumentExports, SpotlightCodeKeepsNoPlainBlankButAfterFont) {
  Exporter e("If a Then b = \"x y\"");
  e.options.border = true;
  const std::string snippet = e.Snippet("vb", Forum::Spotlight);
  // The table's own style also ends in font-size:12;"> so the search has to begin at the white
  // code cell. The 15 is the length of that search text, which puts the start right behind it.
  const std::size_t from = snippet.find("font-size:12;\">", snippet.find("#FFFFFF")) + 15;
  const std::string code = snippet.substr(from, snippet.find("</td>", from) - from);
  // Blanks in the code become &nbsp;, inside the string literal too. The plain blanks that remain
  // are those between FONT and its attribute, which the tag needs.
  EXPECT_EQ(code,
            "<FONT COLOR=#0000FF>If</FONT>&nbsp;a&nbsp;<FONT COLOR=#0000FF>Then</FONT>&nbsp;b&nbsp;"
            "=&nbsp;\"x&nbsp;y\"\r\n\r\n");
  EXPECT_NE(snippet.find("<b>VB-Code:</b>"), std::string::npos);
}

TEST(DocumentExports, HtmlDocument) {
  Exporter e("Dim a");
  const std::u32string doc =
      HtmlDocument(e.engine, e.editor, e.scratch, *SchemaByName("vb"), e.options, U"Demo & Co");
  // The title is escaped in both places, head and heading. Size=2 comes from the default options,
  // as this test sets none.
  EXPECT_EQ(EncodeUtf8(doc),
            "<html>\r\n"
            "<head>\r\n"
            "    <meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\">\r\n"
            "    <meta name=\"GENERATOR\" content=\"Tessaline 4.15\">\r\n"
            "    <title>Demo &amp; Co</title>\r\n"
            "</head>\r\n"
            "<body>\r\n"
            "\r\n"
            "<h2><font face=\"Arial\" color=\"#003060\"><b>Demo &amp; Co</b></font></h2>\r\n"
            "<hr size=\"2\" color=\"#003060\">\r\n"
            "<table width=\"100%\"><tr><td></td><td></td></tr>\r\n"
            "<tr><td align=\"right\">&nbsp;</font></td><td></font></td></tr>\r\n"
            "</table>\r\n"
            "<FONT Color=Black FACE=\"Courier New,FixedSys\" Size=2>\r\n"
            "<FONT COLOR=#0000FF>Dim</FONT>&nbsp;a<BR>\r\n"
            "\r</FONT>\r\n"
            "\r\n"
            "<hr size=\"2\" color=\"#003060\">\r\n"
            "<p align=\"right\"><font size=\"1\" color=\"#003060\"face=\"Arial\"><a "
            "style=\"text-decoration: none\" href=\"https://tessaline.example.org/\" target= "
            "\"_blank\">Erstellt mit Tessaline 4.15, dem Werkzeug f\xC3\xBCr farbigen "
            "Quellcode</a></font></p>\r\n"
            "</body>\r\n"
            "</html>");
  // The file: windows-1252 and a final line end.
  const std::string bytes = DocumentFileBytes(doc, Charset::Windows1252);
  // The document text itself stops at </html>; the final CR LF is added when the file bytes are
  // made.
  EXPECT_TRUE(bytes.ends_with("</html>\r\n"));
  // The same letter is two bytes in the UTF-8 comparison above and the single byte FC in the file.
  EXPECT_NE(bytes.find("f\xFCr farbigen"), std::string::npos);
}

TEST(DocumentExports, XhtmlDocument) {
  Exporter e("Dim a");
  const std::u32string doc =
      XhtmlDocument(e.engine, e.editor, e.scratch, *SchemaByName("vb"), e.options, U"Demo");
  // Here keywords are marked by span ids and the blank after Dim stays a plain blank. Its width on
  // the page depends on the white-space rule in the linked style sheet.
  EXPECT_EQ(EncodeUtf8(doc),
            "<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Transitional//EN\" "
            "\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-transitional.dtd\">\r\n"
            "\r\n"
            "<html xmlns=\"http://www.w3.org/1999/xhtml\" lang=\"de\">\r\n"
            "\r\n"
            "<head>\r\n"
            "<meta http-equiv=\"content-type\" content=\"text/html; charset=iso-8859-1\" />\r\n"
            "<title>Demo</title>\r\n"
            "<link rel=\"stylesheet\" type=\"text/css\" href=\"orvane.css\" />\r\n"
            "</head>\r\n"
            "\r\n"
            "<body>\r\n"
            "\r\n"
            "<span id=\"hlinebig\">Demo</span>\r\n"
            "<hr />\r\n"
            "\r\n"
            "<span id=\"code\">\r\n"
            "<span id=\"key\">Dim</span> a<br />\r\n"
            "\r\n"
            "</span>\r\n"
            "\r\n"
            "<hr />\r\n"
            "\r\n"
            "<p id=\"copyright\"><a href=\"https://tessaline.example.org/\">Erstellt mit Tessaline "
            "4.15, dem Werkzeug f\xC3\xBCr farbigen Quellcode</a></p>\r\n"
            "\r\n"
            "</body>\r\n"
            "</html>");
}

TEST(DocumentExports, FileEncodingsUseReferencesOutsideTheirCharset) {
  // Windows-1252 has a byte for the euro sign, 80, but none for U+0416, which becomes &#1046;.
  // U+0081 is unassigned there, so it is written as &#129; instead of a raw byte.
  EXPECT_EQ(DocumentFileBytes(U"\u00e4\u20ac\u0416\u0081", Charset::Windows1252),
            "\xE4\x80&#1046;&#129;\r\n");
  // Latin-1 lacks the euro sign as well, so the same character now becomes &#8364;.
  EXPECT_EQ(DocumentFileBytes(U"\u00e4\u20ac\u0416", Charset::Latin1), "\xE4&#8364;&#1046;\r\n");
}

TEST(DocumentExports, StyleSheetNamesEverySpanId) {
  const std::string_view css = StyleSheet();
  // These ids tie the style sheet to the spans of the XHTML export; a renamed id has to change on
  // both sides or its text loses its style.
  for (const char* id : {"#hlinebig", "#code", "#key", "#comment", "#literal", "#sharpcomment"}) {
    EXPECT_NE(css.find(id), std::string_view::npos) << id;
  }
  // Without this rule a browser would collapse the indentation, because the XHTML export leaves
  // blanks as they are.
  EXPECT_NE(css.find("white-space: pre"), std::string_view::npos);
}

}  // namespace
}  // namespace tessaline::workbench
