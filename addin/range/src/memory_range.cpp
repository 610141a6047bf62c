/*
 * Keeps a rectangle of cells in one vector, row after row, addressed by 1-based positions within
 * the range. Writers reach a cell through At, which shares Item's bounds check, so a position
 * outside raises RangeError. Row and column properties are stored in each cell, so setting one
 * means a loop over the whole row or column. Column widths have to be set before Merge, which adds
 * them up once.
 */
#include "tessaline/range/memory_range.h"

#include <charconv>

namespace tessaline::range {

// Negative sizes count as zero. Row and Column hold sheet positions: with first_row 5, the range's
// row 1 is sheet row 5.
MemoryRange::MemoryRange(int rows, int columns, int first_row, int first_column, std::string worksheet)
    : rows_(rows < 0 ? 0 : rows), columns_(columns < 0 ? 0 : columns), worksheet_(std::move(worksheet)) {
  cells_.resize(static_cast<std::size_t>(rows_) * static_cast<std::size_t>(columns_));
  for (int r = 1; r <= rows_; ++r) {
    for (int c = 1; c <= columns_; ++c) {
      Cell& cell = At(r, c);
      cell.Row = first_row + r - 1;
      cell.Column = first_column + c - 1;
    }
  }
}

const Cell& MemoryRange::Item(int row, int column) const {
  if (row < 1 || row > rows_ || column < 1 || column > columns_) {
    throw RangeError("cell (" + std::to_string(row) + ", " + std::to_string(column) + ") is outside the range");
  }
  // In a range 4 columns wide, cell (2, 3) has index 1 * 4 + 2 = 6.
  return cells_[static_cast<std::size_t>(row - 1) * static_cast<std::size_t>(columns_) +
                static_cast<std::size_t>(column - 1)];
}

Cell& MemoryRange::At(int row, int column) { return const_cast<Cell&>(Item(row, column)); }

void MemoryRange::SetColumnWidth(int column, double points) {
  for (int r = 1; r <= rows_; ++r) {
    Cell& cell = At(r, column);
    cell.Width = points;
    // A merged cell keeps the area width that Merge gave it.
    if (!cell.MergeCells) cell.MergeAreaWidth = points;
  }
}

void MemoryRange::SetRowHeight(int row, double points) {
  for (int c = 1; c <= columns_; ++c) {
    At(row, c).RowHeight = points;
    At(row, c).Height = points;
  }
}

void MemoryRange::HideColumn(int column) {
  for (int r = 1; r <= rows_; ++r) At(r, column).ColumnHidden = true;
}

void MemoryRange::HideRow(int row) {
  for (int c = 1; c <= columns_; ++c) At(row, c).RowHidden = true;
}

// Widths are summed along the first row before any cell changes, and every cell of the area gets
// the same total and column count.
void MemoryRange::Merge(int first_row, int last_row, int first_column, int last_column) {
  double width = 0;
  for (int c = first_column; c <= last_column; ++c) width += At(first_row, c).Width;
  for (int r = first_row; r <= last_row; ++r) {
    for (int c = first_column; c <= last_column; ++c) {
      Cell& cell = At(r, c);
      cell.MergeCells = true;
      cell.MergeAreaColumns = last_column - first_column + 1;
      cell.MergeAreaWidth = width;
    }
  }
}

void MemoryRange::SetNumber(int row, int column, double value, std::string text) {
  Cell& cell = At(row, column);
  cell.Value.Type = CellValue::Kind::Number;
  cell.Value.Number = value;
  char buffer[64];
  // to_chars writes the shortest text that reads back as the same double, whatever the locale; 64
  // bytes are ample for it, so the error code isn't checked.
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  cell.Value.Text.assign(buffer, result.ptr);
  cell.Text = std::move(text);
}

void MemoryRange::SetText(int row, int column, std::string text) {
  Cell& cell = At(row, column);
  cell.Value.Type = text.empty() ? CellValue::Kind::Empty : CellValue::Kind::Text;
  // This has to copy, because the next line moves the string away.
  cell.Value.Text = text;
  cell.Text = std::move(text);
}

}  // namespace tessaline::range
