// The formula lists after the table and their nesting colours.
#include <gtest/gtest.h>

#include <string>

#include "tessaline/range/crange_converter.h"
#include "tessaline/range/memory_range.h"

namespace tessaline::range {
namespace {

// The text behind the first marker. A missing marker gives an empty string as well, so an empty
// result alone does not prove that the marker was there.
std::string After(const std::string& html, const std::string& marker) {
  const auto at = html.find(marker);
  return at == std::string::npos ? std::string() : html.substr(at + marker.size());
}

// Formula and FormulaLocal get the same text, so these tests do not tell which of the two a list
// reads.
void SetFormula(MemoryRange& range, int row, int column, const std::string& local) {
  Cell& cell = range.At(row, column);
  cell.HasFormula = true;
  cell.FormulaLocal = local;
  cell.Formula = local;
}

// Each cell of the block carries the same formula and the bounds of the whole block, counted
// within the range. HasFormula is set too, yet such cells appear only in the array list.
void SetArray(MemoryRange& range, int first_row, int first_column, int last_row, int last_column,
              const std::string& local) {
  for (int r = first_row; r <= last_row; ++r) {
    for (int c = first_column; c <= last_column; ++c) {
      SetFormula(range, r, c, local);
      Cell& cell = range.At(r, c);
      cell.HasArray = true;
      cell.ArrayFirstRow = first_row;
      cell.ArrayFirstColumn = first_column;
      cell.ArrayLastRow = last_row;
      cell.ArrayLastColumn = last_column;
    }
  }
}

TEST(FormulaLists, ListsInColumnOrderColouredAndEscaped) {
  MemoryRange range(3, 3);
  SetFormula(range, 1, 2, "=A1+B1");
  SetFormula(range, 2, 1, "=(A1+B1)*2");
  SetFormula(range, 3, 1, "=WENN(SUMME(A1:A3)>5;1;0)");
  // Four cells with one array formula make one line, B2:C3, with the formula in braces.
  SetArray(range, 2, 2, 3, 3, "=A1:B2*2");
  range.HideRow(3);  // hidden cells are listed too
  CRangeConverter converter;
  converter.SetEnableInput(false);
  // ColorizeFormulas keeps its default, false, and the nested SUMME still gets its blue span.
  converter.SetDisplayFormulas(true);
  // The first closing table tag ends the data table, so the remainder is the two lists. Plain
  // formulas run down column A before B: A2, A3, B1.
  const std::string lists = After(converter.RangeToHTML(range), "</table>");
  const std::string cell = "<td onmouseover=\"mi(this,'";
  EXPECT_EQ(lists,
            "<br /><a style=\"text-decoration:none;font-family:Arial,FixedSys;font-weight:bold;font-size:14pt;\" "
            "href=\"javascript:showhide('tblf')\">Formeln der Tabelle</a>"
            "<table id=\"tblf\" border=\"1\" cellspacing=\"0\" style=\"visibility:visible;border-collapse:collapse;"
            "background-color:#FFFFFF;font-family:Arial;font-size:9pt;\">"
            "<thead><tr style=\"background-color:#EBEBEB;\"><th>Zelle&nbsp;</th><th>Formel&nbsp;</th></tr></thead><tbody>"
            "<tr><td>A2</td>" + cell + "A2')\" onmouseout=\"mo(this)\">&nbsp;&nbsp;&nbsp;=(A1+B1)*2&nbsp;</td></tr>"
            "<tr><td>A3</td>" + cell + "A3')\" onmouseout=\"mo(this)\">&nbsp;&nbsp;&nbsp;"
            "=WENN(<span style=\"color:blue;\">SUMME(A1:A3)</span>&gt;5;1;0)&nbsp;</td></tr>"
            "<tr><td>B1</td>" + cell + "B1')\" onmouseout=\"mo(this)\">&nbsp;&nbsp;&nbsp;=A1+B1&nbsp;</td></tr>"
            "</tbody></table>"
            "<br /><a style=\"text-decoration:none; font-family:Arial,FixedSys;font-weight:bold;font-size:14pt;\" "
            "href=\"javascript:showhide('tbla')\">Array-Formeln der Tabelle</a>"
            "<table id=\"tbla\" border=\"1\" cellspacing=\"0\" style=\"visibility:visible;border-collapse:collapse;"
            "background-color:#FFFFFF; font-family:Arial;font-size:9pt;\">"
            "<thead><tr style=\"background-color:#EBEBEB;\"><th>Zelle</th><th>Formel</th></tr></thead><tbody>"
            "<tr><td>B2:C3</td>" + cell + "B2:C3')\" onmouseout=\"mo(this)\">&nbsp;&nbsp;&nbsp;{=A1:B2*2}&nbsp;</td></tr>"
            "</tbody></table>");
}

TEST(FormulaLists, WithoutTitlesAndOnlyWhenThereAreFormulas) {
  MemoryRange range(1, 2);
  CRangeConverter converter;
  converter.SetDisplayFormulas(true);
  // Without a title there is no link to fold a list, and its style has no visibility setting
  // either.
  converter.SetDisplayFormulasTitle(false);
  converter.SetDisplayArrayFormulasTitle(false);
  // The range has no formula yet, so nothing follows the data table, although the lists are on.
  EXPECT_EQ(After(converter.RangeToHTML(range), "</table>"), "");
  SetFormula(range, 1, 1, "=1");
  // First and last cell are the same, so the address is the bare B1 and not a span.
  SetArray(range, 1, 2, 1, 2, "={1}");
  const std::string lists = After(converter.RangeToHTML(range), "</table>");
  // Position 0 pins the match to the beginning of the lists.
  EXPECT_EQ(lists.rfind("<br /><table id=\"tblf\" border=\"1\" cellspacing=\"0\" style=\"border-collapse:collapse;"
                        "background-color:#FFFFFF;font-family:Arial;font-size:9pt;\"><thead>", 0),
            0u);
  EXPECT_NE(lists.find("<br /><table id=\"tbla\" border=\"1\" cellspacing=\"0\" style=\"border-collapse:collapse; "
                       "background-color:#FFFFFF;font-family:Arial;font-size:9pt;\"><thead>"),
            std::string::npos);
  EXPECT_NE(lists.find("<tr><td>B1</td>"), std::string::npos);  // a one-cell array's address
}

}  // namespace
}  // namespace tessaline::range
