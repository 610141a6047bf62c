#pragma once
// A range held in memory: what the office backend reads in bulk lands here, and tests build
// their ranges with it.

#include <string>
#include <vector>

#include "tessaline/range/range.h"

namespace tessaline::range {

class MemoryRange : public Range {
 public:
  // A range of `rows` × `columns` default cells whose first cell is at sheet row `first_row`
  // and column `first_column`; every cell knows its sheet position.
  MemoryRange(int rows, int columns, int first_row = 1, int first_column = 1,
              std::string worksheet = "Tabelle1");

  int RowsCount() const override { return rows_; }
  int ColumnsCount() const override { return columns_; }
  const Cell& Item(int row, int column) const override;
  std::string WorksheetName() const override { return worksheet_; }

  Cell& At(int row, int column);  // 1-based, relative

  // Conveniences for building ranges. Each keeps the model consistent: the column's or row's
  // cells all change, a merge sets every covered cell's MergeArea.
  void SetColumnWidth(int column, double points);
  void SetRowHeight(int row, double points);
  void HideColumn(int column);
  void HideRow(int row);
  void Merge(int first_row, int last_row, int first_column, int last_column);
  void SetNumber(int row, int column, double value, std::string text);
  void SetText(int row, int column, std::string text);

 private:
  int rows_;
  int columns_;
  std::string worksheet_;
  std::vector<Cell> cells_;
};

}  // namespace tessaline::range
