/*
 * Turns cell positions into spreadsheet notation and wraps a range's worksheet element into a
 * complete XML workbook. ArrayAddress builds on Address, which builds on ColumnLetters.
 */
#include "tessaline/range/range.h"

#include "spreadsheet_xml.h"

namespace tessaline::range {

// Letters count from A = 1 with no zero digit, hence the column - 1. Column 28 gives B, then 27 /
// 26 = 1 gives A in front: AB. Zero or less gives an empty string.
std::string ColumnLetters(int column) {
  std::string letters;
  while (column > 0) {
    const int digit = (column - 1) % 26;
    letters.insert(letters.begin(), static_cast<char>('A' + digit));
    column = (column - 1) / 26;
  }
  return letters;
}

std::string Address(int row, int column, AddressForm form) {
  const bool absolute_column = form == AddressForm::Absolute || form == AddressForm::AbsoluteColumn;
  const bool absolute_row = form == AddressForm::Absolute || form == AddressForm::AbsoluteRow;
  return (absolute_column ? "$" : "") + ColumnLetters(column) + (absolute_row ? "$" : "") +
         std::to_string(row);
}

// An array of one cell is written without a colon, B2 rather than B2:B2.
std::string ArrayAddress(const Cell& cell) {
  const std::string first = Address(cell.ArrayFirstRow, cell.ArrayFirstColumn, AddressForm::Relative);
  if (cell.ArrayFirstRow == cell.ArrayLastRow && cell.ArrayFirstColumn == cell.ArrayLastColumn) return first;
  return first + ":" + Address(cell.ArrayLastRow, cell.ArrayLastColumn, AddressForm::Relative);
}

std::string Range::XmlSpreadsheetValue() const {
  std::string out =
      "<?xml version=\"1.0\"?>\r\n"
      "<Workbook xmlns=\"urn:schemas-microsoft-com:office:spreadsheet\" "
      "xmlns:o=\"urn:schemas-microsoft-com:office:office\" "
      "xmlns:x=\"urn:schemas-microsoft-com:office:excel\" "
      "xmlns:ss=\"urn:schemas-microsoft-com:office:spreadsheet\" "
      "xmlns:html=\"http://www.w3.org/TR/REC-html40\">";
  // The worksheet uses the ss: and x: prefixes, which are declared only on the Workbook element
  // above.
  AppendWorksheetXml(out, *this);
  out += "</Workbook>\r\n";
  return out;
}

}  // namespace tessaline::range
