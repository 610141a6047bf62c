// The worked examples, each traced by hand through the rules: RTF body lines of the
// highlighters and the HTML of both converters, byte for byte.
#include <gtest/gtest.h>

#include "tessaline/csyntaxparser.h"
#include "tessaline/text_encoding.h"

namespace tessaline {
namespace {

// Cuts away the header before the first paragraph mark, so the expected strings hold just the
// source's lines and the closing brace. Without such a mark find gives npos and substr throws
// std::out_of_range, which fails the test.
std::string RtfFromFirstPar(const RichTextDocument& doc) {
  const std::string rtf = doc.Rtf();
  return rtf.substr(rtf.find("\\par "));
}

std::string TextOf(const RichTextDocument& doc) { return EncodeUtf8(doc.Text()); }

// The converters write their markup over doc's text, so a highlighted pair serves one conversion;
// Font and Css each build their own.
struct Highlighted {
  RichTextDocument doc, scratch;
};

enum class Schema { VB, VBNet };

// The number given to SetSyntax and the highlighter called must name the same language. Settings
// that decide colours have to be on the engine before this call.
void Highlight(CSyntaxparser& engine, Highlighted& h, Schema schema, std::string_view source) {
  const std::u32string text = U32(source);
  if (schema == Schema::VB) {
    engine.SetSyntax(1);
    engine.SourceToVB(h.doc, h.scratch, text);
  } else {
    engine.SetSyntax(2);
    engine.SourceToVBNet(h.doc, h.scratch, text);
  }
}

std::string Font(Schema schema, std::string_view source, bool strings = false) {
  CSyntaxparser engine;
  engine.SetTextHighlighting(strings);
  Highlighted h;
  Highlight(engine, h, schema, source);
  // The markup replaces the coloured text in the same document, which is why the result is read
  // from h.doc afterwards.
  engine.SourceToHTML(h.doc);
  return TextOf(h.doc);
}

std::string Css(Schema schema, std::string_view source) {
  CSyntaxparser engine;
  Highlighted h;
  Highlight(engine, h, schema, source);
  engine.SourceToCSS(h.doc);
  return TextOf(h.doc);
}

TEST(WorkedExamples, DimAsString) {
  CSyntaxparser engine;
  Highlighted h;
  Highlight(engine, h, Schema::VB, "Dim s As String");
  // RTF takes one blank after a control word as its end, so "\cf0  s" with two blanks holds one
  // blank of the source. Each word has its own colour switch here, while the HTML below joins As
  // and String in one tag, blank included.
  EXPECT_EQ(RtfFromFirstPar(h.doc), "\\par \\cf1 Dim\\cf0  s \\cf1 As\\cf0  \\cf1 String\\cf0 \r\n\\par }");
  EXPECT_EQ(Font(Schema::VB, "Dim s As String"),
            "<FONT COLOR=#0000FF>Dim</FONT>&nbsp;s&nbsp;<FONT COLOR=#0000FF>As String</FONT><BR>\r\n");
  EXPECT_EQ(Css(Schema::VB, "Dim s As String"),
            "<span id=\"key\">Dim</span> s <span id=\"key\">As String</span><br />\r\n");
}

TEST(WorkedExamples, FormLoad) {
  const char* source = "Private Sub Form_Load()\r\n    If x > 1 Then Print \"Hi\"\r\nEnd Sub";
  CSyntaxparser engine;
  Highlighted h;
  Highlight(engine, h, Schema::VB, source);
  // The indented line shows five blanks after \par: one ends the control word, four are the
  // source's.
  EXPECT_EQ(RtfFromFirstPar(h.doc),
            "\\par \\cf1 Private\\cf0  \\cf1 Sub\\cf0  Form_Load()\r\n"
            "\\par     \\cf1 If\\cf0  x > 1 \\cf1 Then\\cf0  \\cf1 Print\\cf0  \"Hi\"\r\n"
            "\\par \\cf1 End\\cf0  \\cf1 Sub\\cf0 \r\n"
            "\\par }");
  EXPECT_EQ(Font(Schema::VB, source),
            "<FONT COLOR=#0000FF>Private Sub</FONT>&nbsp;Form_Load()<BR>\r\n"
            "&nbsp;&nbsp;&nbsp;&nbsp;<FONT COLOR=#0000FF>If</FONT>&nbsp;x&nbsp;&gt;&nbsp;1&nbsp;"
            "<FONT COLOR=#0000FF>Then Print</FONT>&nbsp;\"Hi\"<BR>\r\n"
            "<FONT COLOR=#0000FF>End Sub</FONT><BR>\r\n");
  // This form keeps blanks as they are and escapes the ">", where the FONT form above turns each
  // blank into &nbsp;.
  EXPECT_EQ(Css(Schema::VB, source),
            "<span id=\"key\">Private Sub</span> Form_Load()<br />\r\n"
            "    <span id=\"key\">If</span> x &gt; 1 <span id=\"key\">Then Print</span> \"Hi\"<br />\r\n"
            "<span id=\"key\">End Sub</span><br />\r\n");
}

TEST(WorkedExamples, CommentLineThenCode) {
  // The comment's tag closes before the line break, so Dim on the next line starts with its own
  // colour.
  EXPECT_EQ(Font(Schema::VB, "' note\r\nDim a"),
            "<FONT COLOR=#008000>'&nbsp;note</FONT><BR>\r\n"
            "<FONT COLOR=#0000FF>Dim</FONT>&nbsp;a<BR>\r\n");
}

TEST(WorkedExamples, VBNetSqlPassAlwaysRuns) {
  // String colouring is off, so the quotes and the 1 stay plain and just SELECT is tagged inside
  // the literal.
  EXPECT_EQ(Font(Schema::VBNet, "Dim t As String = \"SELECT 1\""),
            "<FONT COLOR=#0000FF>Dim</FONT>&nbsp;t&nbsp;<FONT COLOR=#0000FF>As String</FONT>&nbsp;="
            "&nbsp;\"<FONT COLOR=#C00000>SELECT</FONT>&nbsp;1\"<BR>\r\n");
}

TEST(WorkedExamples, ApostropheInsideLiteralWithStringHighlighting) {
  // With string colouring on, the tag spans both quotes and the apostrophe between them starts no
  // comment; the & after it is plain and escaped.
  EXPECT_EQ(Font(Schema::VB, "s = \"it's\" & x", true),
            "s&nbsp;=&nbsp;<FONT COLOR=#C00000>\"it's\"</FONT>&nbsp;&amp;&nbsp;x<BR>\r\n");
}

TEST(WorkedExamples, CBlockCommentKeepsItsColourOnEveryLine) {
  CSyntaxparser engine;
  engine.SetSyntax(4);
  RichTextDocument doc, scratch;
  engine.SourceToC(doc, scratch, U"/* one\r\n * two\r\n */ int x;");
  // In RTF one \cf3 holds over both paragraph marks until \cf1 replaces it.
  EXPECT_EQ(RtfFromFirstPar(doc),
            "\\par \\cf3 /* one\r\n\\par  * two\r\n\\par  */ \\cf1 int\\cf0  x;\r\n\\par }");
  engine.SourceToHTML(doc);
  EXPECT_EQ(TextOf(doc),
            "<FONT COLOR=#008000>/*&nbsp;one</FONT><BR>\r\n"
            "<FONT COLOR=#008000>&nbsp;*&nbsp;two</FONT><BR>\r\n"
            "<FONT COLOR=#008000>&nbsp;*/&nbsp;</FONT><FONT COLOR=#0000FF>int</FONT>&nbsp;x;<BR>\r\n");
}

}  // namespace
}  // namespace tessaline
