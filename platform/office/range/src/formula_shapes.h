#pragma once
// Formulas filled down or across share one R1C1 form. The office writes the English A1 and
// R1C1 forms only cell by cell (a call over UNO each), so the reader asks it once per
// shape and writes the A1 form of the other cells of the shape itself.

#include <optional>
#include <string>
#include <string_view>

namespace tessaline::office {

// A key of the formula's shape: the formula (as the office's API writes it, A1 references)
// with each relative reference made relative to the cell (1-based row and column). Cells with
// equal keys have the same R1C1 formula.
std::string FormulaShape(std::string_view formula, int row, int column);

// The formula with its relative A1 references moved by `rows` and `columns` (a formula filled
// that far); nothing when one would leave the sheet.
std::optional<std::string> ShiftReferences(std::string_view formula, int rows, int columns);

// The A1 form of an R1C1 formula (the spreadsheet program's notation, no "=") in the cell at
// `row`, `column`; nothing when it holds what this does not write (whole rows or columns, a
// reference off the sheet).
std::optional<std::string> R1C1ToA1(std::string_view formula, int row, int column);

}  // namespace tessaline::office
