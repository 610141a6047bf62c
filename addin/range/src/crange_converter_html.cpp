// RangeToHTML: the styled table, one line of markup, built in one growing string.
#include "tessaline/range/crange_converter.h"

#include "cell_rules.h"

namespace tessaline::range {

CRangeConverter::CRangeConverter() = default;

// A value of nothing but blanks is ignored and the former name stays; any other is stored as
// given, outer blanks included.
void CRangeConverter::SetTableName(std::string_view value) {
  if (TrimBlanks(value).empty()) return;
  table_name_ = value;
}

// `call` carries the row height, cell width and background from the loops to AppendCellEvents and
// AppendCellContent, so its fields must be set before those run. Hidden rows and columns are
// passed over and leave no empty cells behind.
std::string CRangeConverter::RangeToHTML(const Range& range) {
  HtmlCall call;
  const int rows = range.RowsCount();
  const int columns = range.ColumnsCount();
  std::string out;
  // About what a cell takes, so the buffer grows a few times at most.
  out.reserve(static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns) *
                  (enable_input_ ? 160 : 60) + 1024);

  AppendPreamble(out, range);
  out += "<table id=\"tbld\" border=\"" + std::to_string(border_width_) +
         "\" cellspacing=\"0\" cellpadding=\"0\" style=\"visibility:visible;border-collapse:collapse;"
         "background-color:#FFFFFF;font-family:" + table_font_ + ";\">";

  // Letters and widths are read from the cells of row 1, so a range without rows gets no header.
  // The blank 20px cell keeps the letters in line with the row-number cells that the same flag
  // adds below.
  if (display_header_ && rows > 0) {
    out += "<tr align=\"center\" style=\"background-color:#EBEBEB;font-family:Arial;font-size:10pt;font-weight:bold;\">";
    out += "<td style=\"width:20px;\"></td>";
    for (int i = 1; i <= columns; ++i) {
      const Cell& cell = range.Item(1, i);
      if (cell.ColumnHidden) continue;
      out += "<td style=\"width:" + std::to_string(PixelsOf(cell.Width)) + "px;\">" +
             ColumnLetters(cell.Column) + "</td>";
    }
    out += "</tr>";
  }

  for (int r = 1; r <= rows; ++r) {
    // Without columns there is no first cell to give the row's height, number and hidden flag.
    if (columns == 0) break;
    const Cell& first = range.Item(r, 1);
    if (first.RowHidden) continue;
    call.row_height = PixelsOf(first.RowHeight);
    out += "<tr height=\"";
    AppendInteger(out, call.row_height);
    out += "\" valign=\"bottom\">";
    if (display_header_) {
      out += "<td align=\"center\" valign=\"bottom\" style=\"width:20px;background-color:#EBEBEB;"
             "font-family:Arial;font-size:10pt;font-weight:bold;\">" + std::to_string(first.Row) + "</td>";
    }
    for (int c = 1; c <= columns; ++c) {
      const Cell& cell = range.Item(r, c);
      if (cell.ColumnHidden) continue;
      // A merged cell takes the width of its whole area, to match the colspan written below.
      call.cell_width = PixelsOf(cell.MergeCells ? cell.MergeAreaWidth : cell.Width);
      call.background = HexOf(cell.InteriorColor);
      out += "<td";
      if (cell.MergeCells) {
        out += " colspan=\"";
        AppendInteger(out, cell.MergeAreaColumns);
        out += '"';
      }
      AppendCellEvents(out, cell, call);
      out += " style=\"width:";
      AppendInteger(out, call.cell_width);
      out += "px;";
      if (enable_input_) {
        out += "height:";
        AppendInteger(out, PixelsOf(cell.RowHeight));
        out += "px;";
      }
      // The fill goes into the style only while cell tracking is off; call.background is set in
      // both cases.
      if (!enable_cell_tracking_ && cell.InteriorColorIndex != kColorIndexNone) {
        out += "background-color:#";
        out += call.background;
        out += ';';
      }
      out += "\">";
      AppendCellContent(out, cell, call);
      out += "</td>";
      // The colspan already covers the merged neighbours, so they are skipped: at c = 2 with an
      // area of 3 columns, c becomes 4 and the loop goes on at 5.
      if (cell.MergeCells && cell.MergeAreaColumns > 1) c += cell.MergeAreaColumns - 1;
    }
    out += "</tr>";
  }
  out += "</table>";
  if (display_formulas_) AppendFormulaLists(out, range, call);
  return out;
}

}  // namespace tessaline::range
