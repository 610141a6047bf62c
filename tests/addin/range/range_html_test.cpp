// RangeToHTML over ranges built in memory; expected markup worked out from the rules by hand.
#include <gtest/gtest.h>

#include <string>

#include "tessaline/range/base64.h"
#include "tessaline/range/crange_converter.h"
#include "tessaline/range/memory_range.h"

namespace tessaline::range {
namespace {

// The data table's opening tag with the grid on; its id is the one that the title link folds.
constexpr const char* kTableStart =
    "<table id=\"tbld\" border=\"1\" cellspacing=\"0\" cellpadding=\"0\" style=\"visibility:visible;"
    "border-collapse:collapse;background-color:#FFFFFF;font-family:Arial;\">";

// Between the table start and "</table>".
std::string Rows(const std::string& html) {
  // Runs from the first row to the first closing table tag, so formula lists after the data table
  // stay out.
  const auto start = html.find("<tr");
  const auto end = html.find("</table>");
  // Also catches a row found behind the table's end, where end - start would wrap around to a huge
  // length.
  if (start == std::string::npos || end == std::string::npos || start > end) return {};
  return html.substr(start, end - start);
}

std::size_t Count(const std::string& text, const std::string& what) {
  std::size_t n = 0;
  // Resuming one character further would count overlapping matches too; the texts sought here do
  // not overlap themselves.
  for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

TEST(RangeConverterProperties, DefaultsAndSpecialSetters) {
  CRangeConverter converter;
  EXPECT_EQ(converter.XorFactor(), 100000);
  EXPECT_EQ(converter.TableName(), "");
  EXPECT_EQ(converter.FormulaName(), "Formeln der Tabelle");
  EXPECT_EQ(converter.ArrayFormulaName(), "Array-Formeln der Tabelle");
  EXPECT_EQ(converter.FileName(), "Excelbereich");
  EXPECT_EQ(converter.FilePath(), "C:");
  EXPECT_FALSE(converter.Reflection());
  EXPECT_TRUE(converter.EnableInput());
  EXPECT_FALSE(converter.EnableCellTracking());
  EXPECT_FALSE(converter.ColorizeFormulas());
  EXPECT_FALSE(converter.DisplayComments());
  EXPECT_FALSE(converter.DisplayFormulas());
  EXPECT_TRUE(converter.DisplayFormulasTitle());
  EXPECT_TRUE(converter.DisplayArrayFormulasTitle());
  EXPECT_FALSE(converter.DisplayTablename());
  EXPECT_TRUE(converter.DisplayGrid());
  EXPECT_FALSE(converter.DisplayHeader());

  converter.SetTableName("Umsatz");
  // Blank names are ignored, so the earlier one stays.
  converter.SetTableName("   ");
  EXPECT_EQ(converter.TableName(), "Umsatz");
  // A negative factor is refused and keeps the old mask; 0 below is accepted and turns the hover
  // colour into the fill itself.
  converter.SetXorFactor(-5);
  EXPECT_EQ(converter.XorFactor(), 100000);
  converter.SetXorFactor(0);
  EXPECT_EQ(converter.XorFactor(), 0);
}

TEST(RangeToHtml, PlainCellsEscapedWithPixelSizes) {
  MemoryRange range(1, 2);
  range.SetText(1, 1, "a & <b>");
  range.SetText(1, 2, "\"q\"");
  range.SetColumnWidth(2, 25);  // 32.5 px: halves go to the even neighbour
  range.SetRowHeight(1, 15);    // 19.5 px
  // The low byte is red, so 0x0000FF comes out as FF0000.
  range.At(1, 2).InteriorColor = 0x0000FF;  // red
  range.At(1, 2).InteriorColorIndex = 3;
  CRangeConverter converter;
  converter.SetEnableInput(false);
  // A1 keeps the default width, 48 times 1.3 = 62.4, so 62 pixels. A cell without a fill gets no
  // background, and quotes in cell text stay bare.
  EXPECT_EQ(converter.RangeToHTML(range),
            std::string(kTableStart) +
                "<tr height=\"20\" valign=\"bottom\"><td style=\"width:62px;\">a &amp; &lt;b&gt;</td>"
                "<td style=\"width:32px;background-color:#FF0000;\">\"q\"</td></tr></table>");
}

TEST(RangeToHtml, HeaderSkipsHiddenColumnAndRowAndMergeSpansColumns) {
  // A:D with B:C merged in row 1, D hidden, row 2 hidden.
  MemoryRange range(3, 4);
  range.SetColumnWidth(2, 60);
  range.SetColumnWidth(3, 30);
  // The arguments are first and last row, then first and last column: B1:C1. Its cell gets the
  // summed width, 78 + 39 = 117.
  range.Merge(1, 1, 2, 3);
  range.HideColumn(4);
  range.HideRow(2);
  range.SetText(1, 2, "merged");
  // These two texts lie in the hidden row and column and must not reach the page.
  range.SetText(2, 1, "hidden row");
  range.SetText(1, 4, "hidden column");
  CRangeConverter converter;
  converter.SetEnableInput(false);
  converter.SetDisplayHeader(true);
  const std::string rows = Rows(converter.RangeToHTML(range));
  const std::string header =
      "<tr align=\"center\" style=\"background-color:#EBEBEB;font-family:Arial;font-size:10pt;font-weight:bold;\">"
      "<td style=\"width:20px;\"></td><td style=\"width:62px;\">A</td><td style=\"width:78px;\">B</td>"
      "<td style=\"width:39px;\">C</td></tr>";
  const std::string row_cell =
      "<td align=\"center\" valign=\"bottom\" style=\"width:20px;background-color:#EBEBEB;font-family:Arial;"
      "font-size:10pt;font-weight:bold;\">";
  // Hidden lines leave no gap in the markup but keep their number: row 3 follows row 1. Row 3 has
  // no merge, so B and C come apart again with their own widths.
  EXPECT_EQ(rows, header +
                      "<tr height=\"17\" valign=\"bottom\">" + row_cell + "1</td><td style=\"width:62px;\"></td>"
                      "<td colspan=\"2\" style=\"width:117px;\">merged</td></tr>"
                      "<tr height=\"17\" valign=\"bottom\">" + row_cell + "3</td><td style=\"width:62px;\"></td>"
                      "<td style=\"width:78px;\"></td><td style=\"width:39px;\"></td></tr>");
}

TEST(RangeToHtml, GridOffTitleLinkAndOverflow) {
  MemoryRange range(1, 1);
  CRangeConverter converter;
  // Turning the grid off sets the data table's border to 0; the formula list keeps border 1.
  converter.SetDisplayGrid(false);
  converter.SetDisplayTablename(true);
  converter.SetTableName("Q1 <&>");
  converter.SetDisplayFormulas(true);
  range.At(1, 1).HasFormula = true;
  range.At(1, 1).FormulaLocal = "=1";
  const std::string html = converter.RangeToHTML(range);
  EXPECT_EQ(html.rfind("<a style=\"text-decoration:none;font-family:Arial,FixedSys;font-weight:bold;font-size:14pt;\" "
                       "href=\"javascript:showhide('tbld')\">Q1 &lt;&amp;&gt;</a><br><table id=\"tbld\" border=\"0\"",
                       0),
            0u);
  EXPECT_NE(html.find("<table id=\"tblf\" border=\"1\""), std::string::npos);

  // 30000 times 1.3 exceeds 32767, the largest 16-bit pixel count, and ends in an error instead of
  // a wrapped width.
  range.SetColumnWidth(1, 30000);  // 39000 px
  EXPECT_THROW(converter.RangeToHTML(range), RangeError);
}

TEST(RangeToHtml, InputFields) {
  MemoryRange range(1, 4);
  // Leading blanks are dropped in the field's value.
  range.SetText(1, 1, "  lead");
  // Name, size, bold, italic, colour and colour index. The size goes out in pixels unchanged,
  // without the 1.3 used for widths.
  range.At(1, 1).Font = {"Courier New", 12, true, true, 0x008000, 10};
  range.At(1, 1).HorizontalAlignment = kAlignCenter;
  range.SetNumber(1, 2, 3, "3");
  range.At(1, 2).HasFormula = true;
  // The attribute takes Formula, with angle brackets and quotes escaped, and the field becomes
  // readonly.
  range.At(1, 2).Formula = "=IF(A1<B1,\"<x>\",0)";
  // Text that looks like a date is set to the right like a number, and its field stays editable.
  // The untouched D1 gets a readonly field without a value.
  range.SetText(1, 3, "12.5.2024");  // a date written as text
  range.At(1, 3).Value.Text = "12.5.2024";
  CRangeConverter converter;
  const std::string rows = Rows(converter.RangeToHTML(range));
  EXPECT_EQ(rows,
            "<tr height=\"17\" valign=\"bottom\">"
            "<td style=\"width:62px;height:17px;\"><input rng=\"A1\" type=\"text\" value=\"lead\" "
            "style=\"width:62px;border:none;font-family:Courier New;font-size:12px;font-weight:bold;"
            "font-style:italic;color:#008000;text-align:center;\" /></td>"
            "<td style=\"width:62px;height:17px;\"><input rng=\"B1\" formula=\"=IF(A1&lt;B1,&quot;&lt;x&gt;&quot;,0)\" "
            "type=\"text\" value=\"3\" style=\"width:62px;border:none;font-size:10px;text-align:right;margin-right:2px;\""
            " readonly /></td>"
            "<td style=\"width:62px;height:17px;\"><input rng=\"C1\" type=\"text\" value=\"12.5.2024\" "
            "style=\"width:62px;border:none;font-size:10px;text-align:right;margin-right:2px;\" /></td>"
            "<td style=\"width:62px;height:17px;\"><input rng=\"D1\" type=\"text\" "
            "style=\"width:62px;border:none;font-size:10px;\" readonly /></td></tr>");
}

TEST(RangeToHtml, MarkupInCellsStaysText) {
  MemoryRange range(1, 1);
  range.SetText(1, 1, "<script>alert(\"x\")</script>");
  CRangeConverter converter;
  // In a value attribute quotes must be escaped too, or the text would end the attribute early;
  // the plain cell further down keeps them.
  const std::string with_input = converter.RangeToHTML(range);
  EXPECT_EQ(with_input.find("<script>"), std::string::npos);
  EXPECT_NE(with_input.find("value=\"&lt;script&gt;alert(&quot;x&quot;)&lt;/script&gt;\""), std::string::npos);
  converter.SetEnableInput(false);
  EXPECT_NE(converter.RangeToHTML(range).find("<td style=\"width:62px;\">&lt;script&gt;alert(\"x\")&lt;/script&gt;</td>"),
            std::string::npos);

  // The other places a cell's text, value or formula reaches a page; "&amp;" shows as it stands.
  MemoryRange formula(1, 1);
  // Contains a tag and an entity typed as text: its ampersand is escaped once more, so the reader
  // sees the same characters that the cell holds.
  formula.SetText(1, 1, "<i>&amp;");
  formula.At(1, 1).HasFormula = true;
  // Both are set because the input field uses Formula and the list FormulaLocal.
  formula.At(1, 1).Formula = formula.At(1, 1).FormulaLocal = "=\"<i>&amp;\"";
  converter.SetDisplayFormulas(true);
  const std::string html = converter.RangeToHTML(formula);
  const std::string cssi = converter.RangeToCSSi(formula);
  const std::string css = converter.RangeToCSS(formula);
  // page is a reference, so the three pages must be named strings that outlive the table; several
  // places look into the same one.
  const struct {
    const std::string& page;
    const char* escaped;
  } places[] = {
      {html, "&nbsp;&nbsp;&nbsp;=\"&lt;i&gt;&amp;amp;\"&nbsp;</td>"},  // the formula list
      {cssi, "value=\"&lt;i&gt;&amp;amp;\""},
      {cssi, "<li><b><font face=\"Arial\">A1 =\"&lt;i&gt;&amp;amp;\"</b>"},
      {css, ">&lt;i&gt;&amp;amp;</td>"},
  };
  for (const auto& place : places) {
    EXPECT_NE(place.page.find(place.escaped), std::string::npos) << place.escaped;
    EXPECT_EQ(place.page.find("<i>"), std::string::npos) << place.page;
  }
}

TEST(RangeToHtml, CommentBoxesAndTracking) {
  MemoryRange range(1, 3);
  range.SetText(1, 1, "x");
  // The box takes 100.4 by 50.5 as 100 by 50 pixels: rounded, halves to even, and without the
  // factor 1.3.
  range.At(1, 1).Comment = CellComment{"first & only", 100.4, 50.5};
  // B1 has no comment. Boxes are numbered by comment and not by cell, so this one is cmt1.
  range.At(1, 3).Comment = CellComment{"second", 90, 40};
  CRangeConverter converter;
  converter.SetEnableInput(false);
  converter.SetDisplayComments(true);
  const std::string html = converter.RangeToHTML(range);
  EXPECT_EQ(html.rfind("<script type=\"text/javascript\" src=\"https://tessaline.example.org/html/js/dyn_table.js\"></script>", 0), 0u);
  // W 62, H 17, line height of 10 pt 14: the dot at 58, the text 17-14-5 = -2 down. 50.5 → 50.
  EXPECT_EQ(Rows(html),
            "<tr height=\"17\" valign=\"bottom\">"
            "<td onmouseover=\"showhide('cmt0')\" onmouseout=\"showhide('cmt0')\" style=\"width:62px;\">"
            "<div style=\"height:17px;width:62px;background-color:#FFFFFF;\">"
            "<div style=\"position:relative;height:5px;width:5px;left:58px;background-color:red;\">"
            "<div id=\"cmt0\" style=\"visibility:hidden;border:1px solid black;font-family:Arial;font-size:8pt;"
            "position:absolute;height:50px;width:100px;left:5px;background-color:#ffa;text-align:left;\">"
            "first &amp; only</div></div><div style=\"position:relative;top:-2px;\">x</div></div></td>"
            "<td style=\"width:62px;\"></td>"
            "<td onmouseover=\"showhide('cmt1')\" onmouseout=\"showhide('cmt1')\" style=\"width:62px;\">"
            "<div style=\"height:17px;width:62px;background-color:#FFFFFF;\">"
            "<div style=\"position:relative;height:5px;width:5px;left:58px;background-color:red;\">"
            "<div id=\"cmt1\" style=\"visibility:hidden;border:1px solid black;font-family:Arial;font-size:8pt;"
            "position:absolute;height:40px;width:90px;left:5px;background-color:#ffa;text-align:left;\">"
            "second</div></div><div style=\"position:relative;top:-2px;\"></div></div></td></tr>");

  // With tracking: the hover colour is the fill XOR the mask (white ^ 0186A0 = 5F79FE), no
  // cell has its background in its style, and a comment cell names its box in both handlers.
  converter.SetEnableCellTracking(true);
  // Only the index changes; the handlers of B1 still start from its white InteriorColor.
  range.At(1, 2).InteriorColorIndex = 6;
  const std::string tracked = Rows(converter.RangeToHTML(range));
  EXPECT_NE(tracked.find("<td onmouseover=\"this.bgColor='#5F79FE';showhide('cmt0')\" "
                         "onmouseout=\"this.bgColor='#FFFFFF';showhide('cmt0')\" style=\"width:62px;\">"),
            std::string::npos);
  // B1 is the one cell without a comment, so its handlers hold the colour change alone.
  EXPECT_NE(tracked.find("<td onmouseover=\"this.bgColor='#5F79FE'\" onmouseout=\"this.bgColor='#FFFFFF'\" "
                         "style=\"width:62px;\"></td>"),
            std::string::npos);
  EXPECT_EQ(tracked.find("background-color:#FFFFFF;\"></td>"), std::string::npos);

  // XOR with 0 changes nothing, so hovering shows the fill colour itself.
  converter.SetXorFactor(0);
  EXPECT_NE(converter.RangeToHTML(range).find("onmouseover=\"this.bgColor='#FFFFFF'\""), std::string::npos);
}

TEST(RangeToHtml, CommentsOnButNoneInTheRange) {
  MemoryRange range(1, 2);
  CRangeConverter converter;
  converter.SetDisplayComments(true);
  converter.SetEnableCellTracking(true);
  const std::string html = converter.RangeToHTML(range);
  // No box means no call for one, while both cells still change colour.
  EXPECT_EQ(Count(html, "showhide('cmt"), 0u);
  EXPECT_EQ(Count(html, "onmouseover=\"this.bgColor='#5F79FE'\""), 2u);
}

TEST(RangeToHtml, CommentBoxAroundAnInputField) {
  MemoryRange range(1, 1);
  range.SetText(1, 1, "x");
  // Size 12 has a line height of 14 pixels, which becomes the field's height; the offset is 17 -
  // 14 - 5 = -2.
  range.At(1, 1).Font.Size = 12;
  range.At(1, 1).Comment = CellComment{"c", 96, 55};
  CRangeConverter converter;
  converter.SetDisplayComments(true);
  EXPECT_NE(converter.RangeToHTML(range).find(
                "<div style=\"position:relative;top:-2px;\"><input rng=\"A1\" type=\"text\" value=\"x\" "
                "style=\"width:62px;height:14px;border:none;font-size:12px;margin-left:2px;\" /></div>"),
            std::string::npos);
}

TEST(RangeToHtml, ScriptAddressAndInlineScript) {
  MemoryRange range(1, 1);
  CRangeConverter converter;
  // Tracking alone is enough to have the script included.
  converter.SetEnableCellTracking(true);
  converter.SetScriptAddress("dyn_table.js");
  EXPECT_EQ(converter.RangeToHTML(range).rfind("<script type=\"text/javascript\" src=\"dyn_table.js\"></script><table", 0), 0u);
  // The inline script takes precedence over the address, which is still set.
  converter.SetInlineScript(true);
  const std::string html = converter.RangeToHTML(range);
  EXPECT_EQ(html.rfind("<script type=\"text/javascript\">", 0), 0u);
  for (const char* function : {"function showhide(", "function mi(", "function mo(", "function sendData("}) {
    EXPECT_NE(html.find(function), std::string::npos) << function;
  }
}

TEST(RangeToHtml, ReflectionFormCarriesTheRangeAsSpreadsheetXml) {
  MemoryRange range(1, 1);
  range.SetText(1, 1, "x");
  CRangeConverter converter;
  converter.SetReflection(true);
  const std::string html = converter.RangeToHTML(range);
  const std::string start =
      "<form action=\"https://tessaline.example.org/xmlreflector.php5\" method=\"post\" name=\"data\">"
      "<input name=\"data\" type=\"hidden\" value=\"";
  // ASSERT because the next lines cut at start.size(), which makes sense only after this exact
  // beginning.
  ASSERT_EQ(html.rfind(start, 0), 0u);
  // The base64 alphabet has no quote, so the next one closes the value.
  const auto end = html.find('"', start.size());
  const std::string encoded = html.substr(start.size(), end - start.size());
  // The encoder's output must reach the attribute as one line without breaks.
  EXPECT_EQ(encoded.find_first_of("\r\n"), std::string::npos);
  EXPECT_EQ(html.substr(end, 10), "\" /></form");
  EXPECT_NE(html.find("</form><button onClick=\"sendData()\">Senden</button><br><br><table"), std::string::npos);
  // Decoding gives a Workbook document around the worksheet element that RangeToXML writes as
  // well.
  const std::string xml = base64().DecodeToString(encoded);
  EXPECT_NE(xml.find("<Workbook "), std::string::npos);
  EXPECT_NE(xml.find("<Worksheet ss:Name=\"Tabelle1\"><Table ss:ExpandedColumnCount=\"1\""), std::string::npos);
}

}  // namespace
}  // namespace tessaline::range
