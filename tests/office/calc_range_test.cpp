// The office backend of the range model on a workbook made by the test, in an office whose
// language is German (so local formulas read WENN, SUMME).
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include <com/sun/star/container/XIndexAccess.hpp>
#include <com/sun/star/container/XNamed.hpp>
#include <com/sun/star/sheet/XSpreadsheet.hpp>
#include <com/sun/star/sheet/XSpreadsheetDocument.hpp>

#include <com/sun/star/frame/XController.hpp>
#include <com/sun/star/frame/XModel.hpp>
#include <com/sun/star/view/XSelectionSupplier.hpp>

#include "office_fixture.h"
#include "tessaline/office/uno_strings.h"
#include "tessaline/office/calc_range.h"
#include "tessaline/range/crange_converter.h"
#include "test_workbook.h"

namespace tessaline::office {
namespace {

using range::Cell;
using range::CellValue;
using css::uno::Any;
using css::uno::Reference;

// Runs the tests against an office started once for the suite. They make their own documents, so a
// change to one workbook doesn't reach the next test.
class CalcRangeTest : public testing::OfficeTest {
 protected:
  static void SetUpTestSuite() {
    HeadlessOfficeOptions options;
    // The FormulaLocal expectations depend on this language: =IF(SUM(A1:A3)>5,1,0) becomes
    // =WENN(SUMME(A1:A3)>5;1;0), with translated names and semicolons. Formula and FormulaR1C1
    // keep English names and commas.
    options.ui_locale = "de-DE";
    StartOffice(options);
  }

  // Reads part of the sheet "Daten" of a newly filled workbook. Item(row, column) counts from 1
  // within the range read, so with the default address it matches the sheet's own rows and
  // columns; with another start it doesn't.
  std::unique_ptr<range::MemoryRange> ReadBook(std::string_view address = "A1:E8") {
    auto document = NewCalc();
    testing::FillTestWorkbook(document);
    return ReadCalcRange(Office().Context(), document, "Daten", address);
  }
};

// Parsed addresses are zero-based with ordered corners, whichever corner comes first. "$b$3:A1"
// gives rows 0 to 2 and columns 0 to 1; dollar signs and letter case make no difference.
TEST(RangeAddress, ParsesAndRejects) {
  const auto p = ParseRangeAddress("$b$3:A1");
  ASSERT_TRUE(p.has_value());
  EXPECT_EQ(p->first_row, 0);
  EXPECT_EQ(p->last_row, 2);
  EXPECT_EQ(p->first_column, 0);
  EXPECT_EQ(p->last_column, 1);
  // The last cell of the largest sheet: XFD is 24*676 + 6*26 + 4 = 16384, so its zero-based column
  // is 16383.
  const auto one = ParseRangeAddress("XFD1048576");
  ASSERT_TRUE(one.has_value());
  EXPECT_EQ(one->last_column, 16383);
  // XFE1 and A1048577 lie just one column and one row beyond the limits, and A0 fails because rows
  // start at 1. The others are incomplete or have surplus parts.
  for (const char* bad : {"", "A", "1", "A0", "A1:", "A1:B", "XFE1", "A1048577", "A1B2", "A1:B2:C3", "ABCD1"}) {
    EXPECT_FALSE(ParseRangeAddress(bad).has_value()) << bad;
  }
}

TEST_F(CalcRangeTest, ValuesTextsAndFormulas) {
  const auto range = ReadBook();
  ASSERT_EQ(range->RowsCount(), 8);
  ASSERT_EQ(range->ColumnsCount(), 5);
  EXPECT_EQ(range->WorksheetName(), "Daten");

  const Cell& a1 = range->Item(1, 1);
  EXPECT_EQ(a1.Text, "1");
  EXPECT_EQ(a1.Value.Type, CellValue::Kind::Number);
  EXPECT_EQ(a1.Value.Text, "1");
  EXPECT_EQ(a1.Row, 1);
  EXPECT_EQ(a1.Column, 1);

  const Cell& c1 = range->Item(1, 3);
  EXPECT_TRUE(c1.HasFormula);
  EXPECT_FALSE(c1.HasArray);
  EXPECT_EQ(c1.Text, "3");
  EXPECT_EQ(c1.Formula, "=A1+B1");
  EXPECT_EQ(c1.FormulaLocal, "=A1+B1");
  // R1C1 offsets are counted from the cell that holds the formula: seen from C1, A1 is two columns
  // to the left and B1 one.
  EXPECT_EQ(c1.FormulaR1C1, "=RC[-2]+RC[-1]");

  const Cell& c2 = range->Item(2, 3);
  EXPECT_EQ(c2.Text, "1");
  EXPECT_EQ(c2.FormulaLocal, "=WENN(SUMME(A1:A3)>5;1;0)");
  EXPECT_EQ(c2.Formula, "=IF(SUM(A1:A3)>5,1,0)");
  // Seen from C2, the rows 1 to 3 are one above to one below, and column A is two to the left.
  EXPECT_EQ(c2.FormulaR1C1, "=IF(SUM(R[-1]C[-2]:R[1]C[-2])>5,1,0)");
  EXPECT_EQ(range->Item(1, 4).FormulaLocal, "=(A1+B1)*2");

  // Markup characters stay raw in the cell; escaping is left to the converter, as the HTML test
  // below shows.
  EXPECT_EQ(range->Item(2, 4).Text, "<b>&\"x\"");
  EXPECT_EQ(range->Item(3, 4).Text, "  lead");
  EXPECT_EQ(range->Item(3, 4).Value.Text, "  lead");
  EXPECT_FALSE(range->Item(3, 1).HasFormula);
  // A text that reads like an array formula is a text.
  EXPECT_EQ(range->Item(6, 4).Text, "{=A1}");
  EXPECT_FALSE(range->Item(6, 4).HasFormula || range->Item(6, 4).HasArray);

  EXPECT_EQ(range->Item(5, 1).Value.Type, CellValue::Kind::Date);
  // Value.Text of a date is in ISO form whatever the office's language, while Text follows the
  // cell's display. A value with only a time of day gives just the time.
  EXPECT_EQ(range->Item(5, 1).Value.Text, "2027-01-03");
  EXPECT_EQ(range->Item(5, 2).Value.Text, "12:30:00");
  EXPECT_NE(range->Item(5, 2).NumberFormat.find(':'), std::string::npos);
  EXPECT_NE(range->Item(5, 1).Text.find("27"), std::string::npos);  // the office's own date display

  // The array: every cell knows its area and the formula; values are the results.
  for (int r = 7; r <= 8; ++r) {
    for (int c = 1; c <= 2; ++c) {
      const Cell& cell = range->Item(r, c);
      EXPECT_TRUE(cell.HasArray && cell.HasFormula) << r << "," << c;
      EXPECT_EQ(range::ArrayAddress(cell), "A7:B8");
      EXPECT_EQ(cell.FormulaLocal, "=A1:B2*2");
    }
  }
  // B8 is the second row and column of the array, so it holds B2*2 = 4*2 = 8.
  EXPECT_EQ(range->Item(8, 2).Text, "8");
  // Relative to A7, the array's first cell: A1 is six rows up in the same column, B2 five rows up
  // and one column to the right.
  EXPECT_EQ(range->Item(7, 1).FormulaR1C1, "=R[-6]C:R[-5]C[1]*2");
}

TEST_F(CalcRangeTest, FormatsSizesMergesHiddenAndComments) {
  const auto range = ReadBook();
  const Cell& plain = range->Item(1, 1);
  // A cell without formatting must report the special "none" and "automatic" indexes, not the
  // palette entry nearest to white or black.
  EXPECT_EQ(plain.InteriorColorIndex, range::kColorIndexNone);
  EXPECT_EQ(plain.Font.ColorIndex, range::kColorIndexAutomatic);
  EXPECT_EQ(plain.HorizontalAlignment, range::kAlignGeneral);
  EXPECT_FALSE(plain.Font.Bold);

  const Cell& colourful = range->Item(5, 3);
  EXPECT_EQ(colourful.InteriorColorIndex, 6);  // the palette's yellow
  EXPECT_EQ(colourful.InteriorColor, 0x00FFFF);  // yellow, red in the low byte
  EXPECT_EQ(colourful.Font.Color, 0x0000FF);     // red
  EXPECT_EQ(colourful.Font.ColorIndex, 3);  // red
  EXPECT_TRUE(colourful.Font.Bold);
  EXPECT_TRUE(colourful.Font.Italic);
  EXPECT_EQ(colourful.Font.Name, "DejaVu Sans");
  EXPECT_EQ(colourful.Font.Size, 12);
  EXPECT_EQ(range->Item(5, 4).HorizontalAlignment, range::kAlignRight);
  // Compared exactly: 11.3 held as a float and widened to double is about 11.30000019, so the size
  // has to be rounded before it gets here.
  EXPECT_EQ(range->Item(5, 4).Font.Size, 11.3);  // as the office shows it, not its float's digits
  EXPECT_EQ(range->Item(6, 1).HorizontalAlignment, range::kAlignCenter);
  EXPECT_EQ(range->Item(6, 2).HorizontalAlignment, range::kAlignLeft);

  // 30 mm = 85.04 pt; rows of the default height about 12.8 pt.
  EXPECT_NEAR(range->Item(1, 2).Width, 3000 * 72.0 / 2540, 1e-9);
  EXPECT_NEAR(range->Item(1, 1).RowHeight, 12.8, 0.1);

  const Cell& b3 = range->Item(3, 2);
  const Cell& c3 = range->Item(3, 3);
  // Both cells of the merge B3:C3 know that they belong to it, not just the first.
  EXPECT_TRUE(b3.MergeCells && c3.MergeCells);
  EXPECT_EQ(b3.MergeAreaColumns, 2);
  // The merged width is the sum of the widths of columns B and C. Any row gives a column's width,
  // so C's is taken from row 1.
  EXPECT_NEAR(b3.MergeAreaWidth, b3.Width + range->Item(1, 3).Width, 1e-9);
  EXPECT_FALSE(range->Item(3, 1).MergeCells);

  EXPECT_TRUE(range->Item(4, 1).RowHidden);
  EXPECT_FALSE(range->Item(3, 1).RowHidden);
  EXPECT_TRUE(range->Item(1, 5).ColumnHidden);
  // Hidden rows and columns are read with their contents and only marked; leaving them out is the
  // converter's work.
  EXPECT_EQ(range->Item(1, 5).Text, "hidden column");

  ASSERT_TRUE(range->Item(1, 1).Comment.has_value());
  EXPECT_EQ(range->Item(1, 1).Comment->Text, "Erster & <Kommentar>");
  EXPECT_GT(range->Item(1, 1).Comment->Width, 10);
  ASSERT_TRUE(range->Item(5, 3).Comment.has_value());
  EXPECT_FALSE(range->Item(2, 1).Comment.has_value());
}

// A range may cut through a merge or an array, and its cells still describe the whole area. C3:D3
// holds only the second cell of the merge B3:C3 yet reports two columns, and B8 alone still has
// the formula of A7:B8.
TEST_F(CalcRangeTest, APartOfAMergedAreaAndAnArray) {
  // C3:C8 starts inside the merge B3:C3 and the array A7:B8 is outside.
  const auto range = ReadBook("C3:D3");
  EXPECT_TRUE(range->Item(1, 1).MergeCells);
  EXPECT_EQ(range->Item(1, 1).MergeAreaColumns, 2);
  const auto array_part = ReadBook("B8");
  EXPECT_TRUE(array_part->Item(1, 1).HasArray);
  EXPECT_EQ(array_part->Item(1, 1).FormulaLocal, "=A1:B2*2");
}

TEST_F(CalcRangeTest, FilledFormulasAndTheirNotations) {
  auto document = NewCalc();
  Reference<css::sheet::XSpreadsheetDocument> calc(document, css::uno::UNO_QUERY_THROW);
  Reference<css::container::XIndexAccess> sheets(calc->getSheets(), css::uno::UNO_QUERY_THROW);
  Reference<css::sheet::XSpreadsheet> sheet(sheets->getByIndex(0), css::uno::UNO_QUERY_THROW);
  // Blanks and apostrophes would need quoting in a formula reference; WorksheetName must return
  // the name as it was set.
  Reference<css::container::XNamed>(sheet, css::uno::UNO_QUERY_THROW)->setName("Mein 'Blatt' x");
  // Positions are zero-based with the column first, while addresses count rows from 1, hence r +
  // 1. Columns 2 and 3 are C and D, so row index 1 puts =A2*2+$A$1 into C2 and =SUM(A1:A2) into
  // D2.
  for (int r = 0; r < 3; ++r) {
    sheet->getCellByPosition(0, r)->setValue(r);
    sheet->getCellByPosition(2, r)->setFormula(ToOUString("=A" + std::to_string(r + 1) + "*2+$A$1"));
    sheet->getCellByPosition(3, r)->setFormula(ToOUString("=SUM(A1:A" + std::to_string(r + 1) + ")"));
  }
  const auto range = ReadCalcRange(Office().Context(), document, "", "A1:D3");
  EXPECT_EQ(range->WorksheetName(), "Mein 'Blatt' x");
  EXPECT_EQ(range->Item(2, 1).Text, "1");
  EXPECT_EQ(range->Item(2, 3).Formula, "=A2*2+$A$1");  // from its shape, not asked
  EXPECT_EQ(range->Item(2, 3).FormulaLocal, "=A2*2+$A$1");
  EXPECT_EQ(range->Item(3, 3).Formula, "=A3*2+$A$1");
  // The relative A3 becomes RC[-2] and the absolute $A$1 becomes R1C1. This text is the same in
  // each row of column C, so the formulas there share one shape.
  EXPECT_EQ(range->Item(3, 3).FormulaR1C1, "=RC[-2]*2+R1C1");
  EXPECT_EQ(range->Item(3, 3).FormulaLocal, "=A3*2+$A$1");
  EXPECT_EQ(range->Item(2, 4).Formula, "=SUM(A1:A2)");
  EXPECT_EQ(range->Item(3, 4).FormulaLocal, "=SUMME(A1:A3)");
  // Column D has no common shape: the sum always starts at A1, which is R[-2] from row 3 but R[-1]
  // from row 2.
  EXPECT_EQ(range->Item(3, 4).FormulaR1C1, "=SUM(R[-2]C[-3]:RC[-3])");
}

TEST_F(CalcRangeTest, TheTableOfTheWorkbook) {
  const auto range = ReadBook();
  range::CRangeConverter converter;
  converter.SetDisplayFormulas(true);
  converter.SetDisplayComments(true);
  converter.SetEnableInput(false);
  const std::string html = converter.RangeToHTML(*range);
  // The nested function is set off in a coloured span, and the comparison sign is escaped inside
  // the formula.
  EXPECT_NE(html.find("=WENN(<span style=\"color:blue;\">SUMME(A1:A3)</span>&gt;5;1;0)"), std::string::npos);
  EXPECT_NE(html.find("<tr><td>A7:B8</td>"), std::string::npos);
  EXPECT_EQ(html.find("<tr><td>A8</td>"), std::string::npos);  // one row for the whole array
  EXPECT_NE(html.find("{=A1:B2*2}"), std::string::npos);
  // The merge B3:C3 becomes one cell that spans two columns.
  EXPECT_NE(html.find("colspan=\"2\""), std::string::npos);
  EXPECT_NE(html.find("&lt;b&gt;&amp;\"x\""), std::string::npos);
  // Comments are numbered from 0; the workbook has them at A1 and C5.
  EXPECT_NE(html.find("id=\"cmt0\""), std::string::npos);
  EXPECT_NE(html.find("id=\"cmt1\""), std::string::npos);
  EXPECT_NE(html.find("Erster &amp; &lt;Kommentar&gt;"), std::string::npos);
  EXPECT_EQ(html.find("hidden row"), std::string::npos);
  EXPECT_EQ(html.find("hidden column"), std::string::npos);
  // Hidden rows are left out altogether, not written with a height of 0.
  EXPECT_EQ(html.find("<tr height=\"0\""), std::string::npos);
}

// Everything a range's pages and files show of it.
std::string Everything(const range::Range& range) {
  range::CRangeConverter converter;
  converter.SetDisplayFormulas(true);
  converter.SetDisplayComments(true);
  converter.SetDisplayHeader(true);
  std::string all = converter.RangeToHTML(range);
  converter.SetEnableCellTracking(true);
  converter.SetReflection(true);
  return all + converter.RangeToHTML(range) + converter.RangeToCSS(range) + converter.RangeToCSSi(range) +
         converter.RangeToCSV(range, ";") + converter.RangeToXML(range);
}

// Reading with several threads must give the same result as reading with the default options. A
// time above 0 for the side-by-side part shows that this path really ran, since equal output alone
// wouldn't prove it.
TEST_F(CalcRangeTest, StagesSideBySideReadTheSame) {
  auto document = NewCalc();
  testing::FillTestWorkbook(document);
  const auto alone = ReadCalcRange(Office().Context(), document, "Daten", "A1:E8");
  for (const int threads : {2, 4}) {
    CalcReadTimes times;
    const auto side_by_side = ReadCalcRange(Office().Context(), document, "Daten", "A1:E8", {threads, &times});
    EXPECT_EQ(Everything(*side_by_side), Everything(*alone)) << threads;
    EXPECT_GT(times.side_by_side, 0) << threads;
  }
  // Only hidden columns: the rows' visibility and heights come from inside the office.
  const auto hidden = ReadCalcRange(Office().Context(), document, "Daten", "E1:E8", {2, nullptr});
  // Column 1 of this range is E and that of the other is A, but visibility and height belong to
  // the row, and both ranges start at row 1, so the rows correspond.
  for (int r = 1; r <= 8; ++r) {
    EXPECT_EQ(hidden->Item(r, 1).RowHidden, alone->Item(r, 1).RowHidden) << r;
    EXPECT_EQ(hidden->Item(r, 1).RowHeight, alone->Item(r, 1).RowHeight) << r;
  }
  // Checks row 4 directly, because the loop would also pass if both reads missed the hidden row.
  EXPECT_TRUE(hidden->Item(4, 1).RowHidden);
}

// An address that covers the whole sheet is cut down to the used area A1:E8; otherwise over a
// million rows would be read.
TEST_F(CalcRangeTest, WholeColumnsEndWithTheUsedArea) {
  const auto range = ReadBook("A1:XFD1048576");
  EXPECT_EQ(range->RowsCount(), 8);
  EXPECT_EQ(range->ColumnsCount(), 5);
  EXPECT_EQ(range->Item(8, 2).Text, "8");
}

TEST_F(CalcRangeTest, CsvFilesInEitherEncodingAndSeparator) {
  // The process id keeps runs at the same time out of each other's files.
  const auto folder = std::filesystem::temp_directory_path() / ("calc-range-csv-" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  std::ofstream(folder / "utf8.csv", std::ios::binary) << "a,\"x,y\"\n\xC3\xA4,=1+1\n";
  // A lone E4 byte is ä in the Western single-byte encoding but not valid UTF-8, so the reader has
  // to choose the encoding from the content. The separator differs too: in "1,5;ä" the split must
  // be at the semicolon, with the comma left in the first cell.
  std::ofstream(folder / "ansi.csv", std::ios::binary) << "a;b\n1,5;\xE4\n";
  const auto utf8 = ReadCalcRange(Office().Context(), Load(folder / "utf8.csv"), "", "A1:B2");
  EXPECT_EQ(utf8->Item(1, 2).Text, "x,y");
  EXPECT_EQ(utf8->Item(2, 1).Text, "\xC3\xA4");
  const auto ansi = ReadCalcRange(Office().Context(), Load(folder / "ansi.csv"), "", "A1:B2");
  EXPECT_EQ(ansi->Item(1, 2).Text, "b");
  // Cell texts are UTF-8 whichever encoding the file had.
  EXPECT_EQ(ansi->Item(2, 2).Text, "\xC3\xA4");
  std::filesystem::remove_all(folder);
}

// The result covers just the selected cells: Item(1, 1) is B2 and Item(2, 1) is B3, while Row
// keeps the sheet's own number, 2.
TEST_F(CalcRangeTest, TheSelectionOfADocument) {
  auto document = NewCalc();
  testing::FillTestWorkbook(document);
  Reference<css::sheet::XSpreadsheetDocument> calc(document, css::uno::UNO_QUERY_THROW);
  Reference<css::container::XIndexAccess> sheets(calc->getSheets(), css::uno::UNO_QUERY_THROW);
  Reference<css::sheet::XSpreadsheet> sheet(sheets->getByIndex(0), css::uno::UNO_QUERY_THROW);
  Reference<css::frame::XModel> model(document, css::uno::UNO_QUERY_THROW);
  Reference<css::view::XSelectionSupplier> view(model->getCurrentController(), css::uno::UNO_QUERY_THROW);
  view->select(Any(sheet->getCellRangeByName("B2:C3")));
  const auto range = ReadSelection(Office().Context(), document);
  ASSERT_EQ(range->RowsCount(), 2);
  ASSERT_EQ(range->ColumnsCount(), 2);
  EXPECT_EQ(range->Item(1, 1).Text, "4");
  EXPECT_EQ(range->Item(2, 1).Text, "merged");
  EXPECT_EQ(range->Item(1, 1).Row, 2);
}

// With no document given, the reader depends on the office's current one. If there is none it
// throws and doesn't return an empty range; ReadSelection above works on a hidden document because
// it is handed that document.
TEST_F(CalcRangeTest, TheCurrentSelectionOfAnOfficeWithoutOne) {
  // Hidden documents never become current: the office has no spreadsheet in front.
  EXPECT_THROW(ReadCurrentSelection(Office().Context()), OfficeError);
}

}  // namespace
}  // namespace tessaline::office
