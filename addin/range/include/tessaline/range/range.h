#pragma once
// A rectangular range of spreadsheet cells as the converter reads it: per cell and per range
// exactly the properties that the range writers use, sizes in points. Backends (the office
// through UNO, memory) fill it; the writers only read it.

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>

namespace tessaline::range {

// The spreadsheet's special colour indexes and alignments.
inline constexpr int kColorIndexNone = -4142;       // no fill
inline constexpr int kColorIndexAutomatic = -4105;  // automatic font colour
inline constexpr int kAlignGeneral = 1;
inline constexpr int kAlignLeft = -4131;
inline constexpr int kAlignCenter = -4108;
inline constexpr int kAlignRight = -4152;

// A range that cannot be read, or a value the writers cannot write (a size beyond 16 bits).
class RangeError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The cell's value. `Text` is the value as text: a text as it stands, a number in its shortest
// exact decimal form with "." ("3.25"), a date as "2027-01-03", a time as "12:30:00", both as
// "2027-01-03 12:30:00", an error value as its displayed text.
struct CellValue {
  enum class Kind { Empty, Number, Text, Date, Error };
  Kind Type = Kind::Empty;
  double Number = 0;
  std::string Text;
};

struct CellFont {
  std::string Name = "Arial";
  double Size = 10;
  bool Bold = false;
  bool Italic = false;
  std::int32_t Color = 0;  // 0x00BBGGRR
  int ColorIndex = kColorIndexAutomatic;
};

struct CellComment {
  std::string Text;
  double Width = 96;  // the comment shape's size, points
  double Height = 55;
};

// One cell. Row and Column are the sheet's, 1-based.
struct Cell {
  std::string Text;  // as displayed, leading blanks kept
  CellValue Value;
  double Width = 48;       // of the cell's column
  double RowHeight = 12.75;
  double Height = 12.75;   // of the cell (its rows' height)
  int Row = 1;
  int Column = 1;
  bool MergeCells = false;
  int MergeAreaColumns = 1;     // MergeArea.Columns.Count
  double MergeAreaWidth = 48;   // MergeArea.Columns.Width
  bool RowHidden = false;       // EntireRow.Hidden
  bool ColumnHidden = false;    // EntireColumn.Hidden
  std::int32_t InteriorColor = 0xFFFFFF;
  int InteriorColorIndex = kColorIndexNone;
  CellFont Font;
  int HorizontalAlignment = kAlignGeneral;
  std::string NumberFormat = "General";
  bool HasFormula = false;
  bool HasArray = false;
  std::string Formula;       // English, A1 notation, with its "="
  std::string FormulaLocal;  // in the office's language and separators
  std::string FormulaR1C1;
  // CurrentArray: the sheet rows and columns of the array formula's area, when HasArray.
  int ArrayFirstRow = 0, ArrayFirstColumn = 0, ArrayLastRow = 0, ArrayLastColumn = 0;
  std::optional<CellComment> Comment;
};

// The index of the default palette's colour nearest to a 0x00BBGGRR colour (1 to 56), as the
// spreadsheet program's ColorIndex gives it for a colour that is set.
int NearestColorIndex(std::int32_t color);

// Address forms: "$B$4", "B4", "B$4" (absolute row, relative column), "$B4".
enum class AddressForm { Absolute, Relative, AbsoluteRow, AbsoluteColumn };

// The column letters of a 1-based column: 1 "A", 28 "AB".
std::string ColumnLetters(int column);
std::string Address(int row, int column, AddressForm form = AddressForm::Absolute);
inline std::string Address(const Cell& cell, AddressForm form = AddressForm::Absolute) {
  return Address(cell.Row, cell.Column, form);
}
// CurrentArray.Address in the relative form, "B2:C4".
std::string ArrayAddress(const Cell& cell);

class Range {
 public:
  virtual ~Range() = default;
  virtual int RowsCount() const = 0;
  virtual int ColumnsCount() const = 0;
  // 1-based, relative to the range.
  virtual const Cell& Item(int row, int column) const = 0;
  virtual std::string WorksheetName() const = 0;
  // The range's value as a spreadsheet-XML workbook (the office has none of its own).
  virtual std::string XmlSpreadsheetValue() const;
};

}  // namespace tessaline::range
