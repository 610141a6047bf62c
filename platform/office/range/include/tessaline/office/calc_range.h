#pragma once
// The range model's office backend: a range of a Calc document, read in bulk (data and formula
// arrays, displayed texts column by column, format ranges, columns, comments), and what has no
// bulk call (row heights, formulas in their other notations) read inside the office by a small
// Basic module that lives there only for the read.

#include <memory>
#include <string>
#include <string_view>

#include <com/sun/star/lang/XComponent.hpp>
#include <com/sun/star/uno/Reference.hxx>
#include <com/sun/star/uno/XComponentContext.hpp>

#include "tessaline/office/uno_client.h"
#include "tessaline/range/memory_range.h"

namespace tessaline::office {

struct CellRangePosition {
  int first_row = 0, first_column = 0, last_row = 0, last_column = 0;  // 0-based, inclusive
};

// "A1:D20", "$B$3" or "b3:c4"; nothing for anything else (also beyond the sheet's 1,048,576
// rows and 16,384 columns).
std::optional<CellRangePosition> ParseRangeAddress(std::string_view address);

// The range `address` of the sheet `sheet` (empty: the document's active sheet, else its first)
// of a loaded Calc document. A range of more than 1,048,576 cells (whole columns, say) ends
// with the sheet's used area; one that holds more cells even so is an error. Throws OfficeError for a document that is no spreadsheet, an
// unknown sheet or a bad address, and when the office fails.
std::unique_ptr<range::MemoryRange> ReadCalcRange(const css::uno::Reference<css::uno::XComponentContext>& office,
                                                  const css::uno::Reference<css::lang::XComponent>& document,
                                                  std::string_view sheet, std::string_view address);

// The selection of a document's view (a single cell or one range).
std::unique_ptr<range::MemoryRange> ReadSelection(const css::uno::Reference<css::uno::XComponentContext>& office,
                                                  const css::uno::Reference<css::lang::XComponent>& document);

// The current selection of the office's current document (a single cell or one range).
std::unique_ptr<range::MemoryRange> ReadCurrentSelection(
    const css::uno::Reference<css::uno::XComponentContext>& office);

}  // namespace tessaline::office
