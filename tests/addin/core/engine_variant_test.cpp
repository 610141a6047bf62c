// The add-in's engine against the workbench's on the same input: each difference the add-in
// variant has, and the same result elsewhere.
#include <gtest/gtest.h>

#include <string>

#include "tessaline/cbeautyfier.h"
#include "tessaline/csyntaxparser.h"
#include "tessaline/text_encoding.h"

namespace tessaline {
namespace {

struct Pair {
  CSyntaxparser add_in{EngineVariant::AddIn};
  CSyntaxparser workbench{EngineVariant::Workbench};
  Pair() { workbench.SetSyntax(1); }
};

std::string Html(CSyntaxparser& engine, std::u32string_view code, bool css) {
  RichTextDocument a, b;
  engine.SourceToVB(a, b, code);
  if (css) {
    engine.SourceToCSS(a);
  } else {
    engine.SourceToHTML(a);
  }
  return EncodeUtf8(a.Text());
}

TEST(AddInVariant, ACommentEndingInAnUnderscoreStaysOpen) {
  Pair p;
  const std::u32string code = U"' Ende_\r\nx = 1";
  EXPECT_EQ(Html(p.add_in, code, false), "<FONT COLOR=#008000>'&nbsp;Ende_<BR>\r\nx&nbsp;=&nbsp;1<BR>\r\n");
  EXPECT_EQ(Html(p.workbench, code, false),
            "<FONT COLOR=#008000>'&nbsp;Ende_</FONT><BR>\r\nx&nbsp;=&nbsp;1<BR>\r\n");
  EXPECT_EQ(Html(p.add_in, code, true), "<span id=\"comment\">' Ende_<br />\r\nx = 1<br />\r\n");
  EXPECT_EQ(Html(p.workbench, code, true), "<span id=\"comment\">' Ende_</span><br />\r\nx = 1<br />\r\n");
  // " _" continues the comment in both, and both leave that line open.
  const std::u32string continued = U"' a _\r\nb";
  EXPECT_EQ(Html(p.add_in, continued, false).substr(0, 36), "<FONT COLOR=#008000>'&nbsp;a&nbsp;_<");
  EXPECT_EQ(Html(p.workbench, continued, false).substr(0, 36), "<FONT COLOR=#008000>'&nbsp;a&nbsp;_<");
}

TEST(AddInVariant, LineStepsThatDiffer) {
  Pair p;
  p.workbench.SetSyntax(0);  // the apostrophe rule needs Syntax 1 or 2 in the workbench
  p.add_in.BuildFontTags();
  p.workbench.BuildFontTags();
  EXPECT_EQ(p.add_in.ConvertLineFont("\\par 'x"), "<FONT COLOR=#008000>'x</FONT>");
  EXPECT_EQ(p.workbench.ConvertLineFont("\\par 'x"), "'x");
  EXPECT_EQ(p.add_in.ConvertLineCSS("\\par 'x"), "<span id=\"comment\">'x</span>");
  EXPECT_EQ(p.workbench.ConvertLineCSS("\\par 'x"), "'x");
  // No C# steps: no tag for \cf5, and "///" keeps its blank.
  p.add_in.SetSyntax(5);
  p.workbench.SetSyntax(5);
  EXPECT_EQ(p.workbench.ConvertLineFont("\\par \\cf5 x"), "<FONT COLOR=#C0C0C0>&nbsp;x");
  EXPECT_EQ(p.add_in.ConvertLineFont("\\par \\cf5 x").find("C0C0C0"), std::string::npos);
  EXPECT_EQ(p.workbench.ConvertLineFont("\\par  /// a"), "///&nbsp;a");
  EXPECT_EQ(p.add_in.ConvertLineFont("\\par  /// a"), "&nbsp;///&nbsp;a");
  EXPECT_EQ(p.workbench.ConvertLineCSS("\\par  /// a"), "/// a");
  EXPECT_EQ(p.add_in.ConvertLineCSS("\\par  /// a"), " /// a");
  // The span form: a line that still holds "\par" and ends with "}" is the RTF's last line.
  EXPECT_EQ(p.add_in.ConvertLineCSS("\\par x}"), "");
  // A brace the code ends its line with is written "\}": that line is no end of the RTF.
  EXPECT_EQ(p.add_in.ConvertLineCSS("\\par x = 1 \\cf3 ' \\{a\\}"), "x = 1 <span id=\"comment\">' {a}</span>");
  EXPECT_EQ(p.workbench.ConvertLineCSS("\\par x}"), "x}");
}

TEST(AddInVariant, TrailingBlanksGoBeforeTheEntities) {
  // The entity table touches no blank, so the order shows in no output: both agree.
  Pair p;
  p.add_in.BuildFontTags();
  p.workbench.BuildFontTags();
  for (const char* line : {"\\par a & b  ", "\\par \\'e4 ", "\\par <x>   "}) {
    EXPECT_EQ(p.add_in.ConvertLineFont(line), p.workbench.ConvertLineFont(line)) << line;
  }
}

TEST(AddInVariant, SameColouringAndHtmlElsewhere) {
  Pair p;
  const std::u32string code =
      U"Option Explicit\r\nPublic Function F(ByVal s As String) As Long\r\n  If Len(s) > 0 Then F = 1 ' n\r\n"
      U"  Debug.Print \"a\" & s\r\nEnd Function";
  for (bool css : {false, true}) EXPECT_EQ(Html(p.add_in, code, css), Html(p.workbench, code, css));
}

TEST(AddInVariant, IndenterKeepsTabsAfterTheIndentation) {
  CBeautyfier add_in(EngineVariant::AddIn), workbench(EngineVariant::Workbench);
  for (CBeautyfier* b : {&add_in, &workbench}) b->SetIndentMode(1);
  EXPECT_EQ(add_in.Beautyfy(U"Sub a()\r\n\tx = 1\r\nEnd Sub"), U"Sub a()\r\n    \tx = 1\r\nEnd Sub\r\n");
  EXPECT_EQ(workbench.Beautyfy(U"Sub a()\r\n\tx = 1\r\nEnd Sub"), U"Sub a()\r\n    x = 1\r\nEnd Sub\r\n");
}

}  // namespace
}  // namespace tessaline
