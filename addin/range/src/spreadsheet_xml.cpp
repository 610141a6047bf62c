/*
 * Writes a range as one Worksheet element, appended to the caller's string. Cells without
 * displayed text are left out, and the others carry their sheet position.
 */
#include "spreadsheet_xml.h"

#include "cell_rules.h"

namespace tessaline::range {

void AppendWorksheetXml(std::string& out, const Range& range) {
  const int rows = range.RowsCount();
  const int columns = range.ColumnsCount();
  out += "<Worksheet ss:Name=\"";
  AppendEscapedAttribute(out, range.WorksheetName());
  out += "\">";
  // An empty range has no cell (1, 1) to ask, so its position counts as 1.
  const int first_row = rows > 0 && columns > 0 ? range.Item(1, 1).Row : 1;
  const int first_column = rows > 0 && columns > 0 ? range.Item(1, 1).Column : 1;
  // The counts run from the sheet's first cell: 2 columns starting at column 3 give 2 + 3 - 1 = 4.
  out += "<Table ss:ExpandedColumnCount=\"" + std::to_string(columns + first_column - 1) +
         "\" ss:ExpandedRowCount=\"" + std::to_string(rows + first_row - 1) +
         "\" x:FullColumns=\"1\" x:FullRows=\"1\" ss:DefaultColumnWidth=\"60\">";
  for (int r = 1; r <= rows; ++r) {
    for (int c = 1; c <= columns; ++c) {
      const Cell& cell = range.Item(r, c);
      if (cell.Text.empty()) continue;
      out += "<Row";
      if (cell.Row >= 2) out += " ss:Index=\"" + std::to_string(cell.Row) + "\"";
      out += "><Cell";
      if (cell.Column >= 2) out += " ss:Index=\"" + std::to_string(cell.Column) + "\"";
      if (cell.HasFormula) {
        out += " ss:Formula=\"";
        AppendEscapedAttribute(out, cell.FormulaR1C1);
        out += "\"";
      }
      // The type is judged by the displayed text, but the data is Value.Text, which may hold more
      // digits than are shown.
      out += IsNumericText(cell.Text) ? "><Data ss:Type=\"Number\">" : "><Data ss:Type=\"String\">";
      AppendEscapedText(out, cell.Value.Text);
      out += "</Data></Cell></Row>";
    }
  }
  out += "</Table></Worksheet>";
}

}  // namespace tessaline::range
