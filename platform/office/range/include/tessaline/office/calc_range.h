#pragma once
// The range model's office backend: a range of a Calc document, read in bulk (data array, the
// formula cells' formulas, displayed texts, visible cells), and what has no bulk call from
// outside or would cost a round trip per row, set, column or comment (row heights, the
// formulas' other notations, the format sets with their properties, merged areas, columns,
// comments) read inside the office, a call for each, by a small Basic module that lives there
// only for the read.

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

// Where a read's time goes, in seconds: each stage's office calls with the mapping of their
// answers into the model (for the benchmark). Stages that run side by side each count their
// own time.
struct CalcReadTimes {
  double cells = 0;     // the model's cells made
  double values = 0;    // data array, formula cells and their formulas
  double texts = 0;     // displayed texts
  double formats = 0;   // cell format ranges
  double columns = 0;   // widths and visibility
  double rows = 0;      // heights and visibility
  double formulas = 0;  // local, English A1 and R1C1 notations
  double merges = 0;
  double comments = 0;
  double side_by_side = 0;  // the wall time of the stages run side by side (all but the merges)
};

// How a read runs: how many threads of the caller's it may use to have calls under way side by
// side (the office answers one while it works on another's), and where its stages' times go.
struct CalcReadOptions {
  int threads = 1;
  CalcReadTimes* times = nullptr;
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
                                                  std::string_view sheet, std::string_view address,
                                                  const CalcReadOptions& options = {});

// The selection of a document's view (a single cell or one range).
std::unique_ptr<range::MemoryRange> ReadSelection(const css::uno::Reference<css::uno::XComponentContext>& office,
                                                  const css::uno::Reference<css::lang::XComponent>& document,
                                                  const CalcReadOptions& options = {});

// The current selection of the office's current document (a single cell or one range).
std::unique_ptr<range::MemoryRange> ReadCurrentSelection(
    const css::uno::Reference<css::uno::XComponentContext>& office, const CalcReadOptions& options = {});

}  // namespace tessaline::office
