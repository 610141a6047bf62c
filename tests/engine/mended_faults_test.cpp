// Faults of the original converters and highlighters that this engine mends; each case was
// traced by hand and fails on the unmended behaviour. Every case's HTML is the same by every
// route of the converters: the ordered steps alone, through the RTF, and straight from the
// document.
#include <gtest/gtest.h>

#include "html_document_conversion.h"
#include "tessaline/csyntaxparser.h"
#include "tessaline/text_encoding.h"

namespace tessaline {
namespace {

enum class Via { VB, VBNet };

struct Converted {
  std::string font, css;
};

// Highlights `source`, lets `adjust` change the document (formatting), converts it both ways
// (and checks that the routes agree).
template <typename Adjust>
Converted Convert(Via via, std::string_view source, CSyntaxparser& engine, Adjust adjust) {
  Converted out;
  for (int css = 0; css < 2; ++css) {
    RichTextDocument doc, scratch;
    if (via == Via::VB) {
      engine.SetSyntax(1);
      engine.SourceToVB(doc, scratch, U32(source));
    } else {
      engine.SetSyntax(2);
      engine.SourceToVBNet(doc, scratch, U32(source));
    }
    adjust(doc);
    const HtmlDialect dialect = css ? HtmlDialect::Css : HtmlDialect::Font;
    const std::string oracle = DocumentHtml(engine, doc, dialect, ConversionRoute::OrderedSteps);
    EXPECT_EQ(DocumentHtml(engine, doc, dialect, ConversionRoute::ThroughRtf), oracle) << source;
    EXPECT_EQ(DocumentHtml(engine, doc, dialect, ConversionRoute::Direct), oracle) << source;
    if (css) {
      engine.SourceToCSS(doc);
      out.css = EncodeUtf8(doc.Text());
    } else {
      engine.SourceToHTML(doc);
      out.font = EncodeUtf8(doc.Text());
    }
  }
  return out;
}

Converted Convert(Via via, std::string_view source, CSyntaxparser& engine) {
  return Convert(via, source, engine, [](RichTextDocument&) {});
}
Converted Convert(Via via, std::string_view source) {
  CSyntaxparser engine;
  return Convert(via, source, engine);
}

TEST(MendedFaults, EveryCharacterAbove127BecomesAReference) {
  const Converted c = Convert(Via::VB, "x = \"\xC3\xA4\xC3\xA9\xE2\x82\xAC\xD0\x96\xC2\xA9\xF0\x9F\x98\x80\"");
  const std::string refs = "&auml;&#233;&#8364;&#1046;&copy;&#128512;";
  EXPECT_EQ(c.font, "x&nbsp;=&nbsp;\"" + refs + "\"<BR>\r\n");
  EXPECT_EQ(c.css, "x = \"" + refs + "\"<br />\r\n");
}

TEST(MendedFaults, ColourIndexAbove5GetsItsOwnTag) {
  CSyntaxparser engine;
  engine.SetSQLHighlighting(true);
  engine.SetColorSQL(0xFF00FF);  // differs from the string colour: colour-table entry 6
  const Converted c = Convert(Via::VB, "s = \"SELECT x\"", engine);
  EXPECT_EQ(c.font, "s&nbsp;=&nbsp;\"<FONT COLOR=#FF00FF>SELECT</FONT>&nbsp;x\"<BR>\r\n");
  EXPECT_EQ(c.css, "s = \"<span style=\"color:#FF00FF\">SELECT</span> x\"<br />\r\n");
}

TEST(MendedFaults, ColourCarriedOverALineEndIsOpenedAgain) {
  const Converted c = Convert(Via::VB, "' one _\r\n  two\r\nDim a");
  EXPECT_EQ(c.font,
            "<FONT COLOR=#008000>'&nbsp;one&nbsp;_</FONT><BR>\r\n"
            "<FONT COLOR=#008000>&nbsp;&nbsp;two</FONT><BR>\r\n"
            "<FONT COLOR=#0000FF>Dim</FONT>&nbsp;a<BR>\r\n");
  EXPECT_EQ(c.css,
            "<span id=\"comment\">' one _</span><br />\r\n"
            "<span id=\"comment\">  two</span><br />\r\n"
            "<span id=\"key\">Dim</span> a<br />\r\n");
}

TEST(MendedFaults, OnlyKeywordRunsMergeWithTheNextKeyword) {
  // The comment colour ends right at the start of the next line, one blank before a keyword:
  // that closing tag belongs to no keyword run, so the keyword keeps its own.
  const Converted c = Convert(Via::VB, "' c\r\n Dim x");
  EXPECT_EQ(c.font,
            "<FONT COLOR=#008000>'&nbsp;c</FONT><BR>\r\n"
            "&nbsp;<FONT COLOR=#0000FF>Dim</FONT>&nbsp;x<BR>\r\n");
  EXPECT_EQ(c.css,
            "<span id=\"comment\">' c</span><br />\r\n"
            " <span id=\"key\">Dim</span> x<br />\r\n");
  // Two keywords one blank apart still share a run.
  EXPECT_EQ(Convert(Via::VB, "End If").font, "<FONT COLOR=#0000FF>End If</FONT><BR>\r\n");
}

TEST(MendedFaults, DirectColourChangeDoesNotNestTags) {
  // VB.Net's SQL pass colours the upper-case SQL word inside the comment.
  const Converted c = Convert(Via::VBNet, "' SELECT x");
  EXPECT_EQ(c.font,
            "<FONT COLOR=#008000>'&nbsp;</FONT><FONT COLOR=#C00000>SELECT</FONT>"
            "<FONT COLOR=#008000>&nbsp;x</FONT><BR>\r\n");
  EXPECT_EQ(c.css,
            "<span id=\"comment\">' </span><span id=\"literal\">SELECT</span>"
            "<span id=\"comment\"> x</span><br />\r\n");
}

TEST(MendedFaults, TabIsExactlyFourBlanksWhateverFollows) {
  const Converted plain = Convert(Via::VB, "a\tb");
  EXPECT_EQ(plain.font, "a&nbsp;&nbsp;&nbsp;&nbsp;b<BR>\r\n");
  EXPECT_EQ(plain.css, "a    b<br />\r\n");
  const Converted keyword = Convert(Via::VB, "\tDim x");
  EXPECT_EQ(keyword.font, "&nbsp;&nbsp;&nbsp;&nbsp;<FONT COLOR=#0000FF>Dim</FONT>&nbsp;x<BR>\r\n");
  EXPECT_EQ(keyword.css, "    <span id=\"key\">Dim</span> x<br />\r\n");
}

TEST(MendedFaults, BackslashesInTheCodeReachTheHtmlUnchanged) {
  const Converted c = Convert(Via::VB, "p = \"C:\\tables\\params\\b0\\'e4.txt\"");
  EXPECT_EQ(c.font, "p&nbsp;=&nbsp;\"C:\\tables\\params\\b0\\'e4.txt\"<BR>\r\n");
  EXPECT_EQ(c.css, "p = \"C:\\tables\\params\\b0\\'e4.txt\"<br />\r\n");
}

TEST(MendedFaults, VBNetCharLiteralDoesNotSwitchKeywordsOff) {
  const Converted c = Convert(Via::VBNet, "s = x.Split(\",\"c)\r\nDim y As Integer");
  EXPECT_EQ(c.font,
            "s&nbsp;=&nbsp;x.Split(\",\"c)<BR>\r\n"
            "<FONT COLOR=#0000FF>Dim</FONT>&nbsp;y&nbsp;<FONT COLOR=#0000FF>As Integer</FONT><BR>\r\n");
}

TEST(MendedFaults, StylesReachTheHtmlAsTagsOnly) {
  CSyntaxparser engine;
  const Converted italic = Convert(Via::VB, "x = {y} + z", engine, [](RichTextDocument& doc) {
    doc.SetItalic(7 + 4, 3, true);  // "{y}" after the priming line
  });
  EXPECT_EQ(italic.font, "x&nbsp;=&nbsp;<I>{y}</I>&nbsp;+&nbsp;z<BR>\r\n");
  EXPECT_EQ(italic.css, "x = <i>{y}</i> + z<br />\r\n");
  const Converted bold = Convert(Via::VB, "Dim a", engine, [](RichTextDocument& doc) {
    doc.SetBold(7, 3, true);
  });
  EXPECT_EQ(bold.font, "<FONT COLOR=#0000FF><B>Dim</B></FONT>&nbsp;a<BR>\r\n");
  EXPECT_EQ(bold.css, "<span id=\"key\"><b>Dim</b></span> a<br />\r\n");
}

TEST(MendedFaults, StyleThatStartsAtALineEndLeavesNoRawControlWord) {
  CSyntaxparser engine;
  // "abc" plain, its line end and the next line bold: the RTF switches bold on right before
  // the paragraph mark.
  const Converted c = Convert(Via::VB, "abc\r\ndef", engine, [](RichTextDocument& doc) {
    doc.SetBold(7 + 3, 5, true);
  });
  EXPECT_EQ(c.font, "abc<BR>\r\n<B>def</B><BR>\r\n");
  EXPECT_EQ(c.css, "abc<br />\r\n<b>def</b><br />\r\n");
}

TEST(MendedFaults, TextNeverHighlightedKeepsItsFirstLine) {
  CSyntaxparser engine;
  RichTextDocument doc;
  doc.SetText(U"SELECT 1\r\nGO");
  engine.SourceToHTML(doc);
  EXPECT_EQ(EncodeUtf8(doc.Text()), "SELECT&nbsp;1<BR>\r\nGO<BR>\r\n");
}

}  // namespace
}  // namespace tessaline
