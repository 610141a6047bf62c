#pragma once
// The spreadsheet program as its add-in XLZORVADSR sees it: its command bars (the cell context
// menu is the bar "Cell"), its version, the current selection as a range, the active sheet and
// workbook, and an input box. Calc through UNO and the in-memory host of the tests implement it.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "tessaline/ide/command_bars.h"
#include "tessaline/range/range.h"

namespace tintpress {

// The cell context menu's bar.
inline constexpr std::string_view kCellBar = "Cell";

class SpreadsheetApplication {
 public:
  virtual ~SpreadsheetApplication() = default;

  // Nothing when the program has no command bars.
  virtual tessaline::ide::CommandBars* CommandBars() = 0;
  // "12.0": the major version is its integer part.
  virtual std::string Version() const = 0;
  // The selected cells; throws (std::exception) when nothing or no cell range is selected.
  virtual std::unique_ptr<tessaline::range::Range> Selection() = 0;
  virtual std::string ActiveSheetName() = 0;
  // The active workbook's folder (without a trailing separator), empty for a workbook never
  // saved, and its name ("Mappe.xlsx", or "Unbenannt 1" before it is saved).
  virtual std::string ActiveWorkbookPath() = 0;
  virtual std::string ActiveWorkbookName() = 0;
  // The answer typed, or nothing when the user cancelled.
  virtual std::optional<std::string> InputBox(std::string_view prompt, std::string_view title,
                                              std::string_view default_answer) = 0;
};

}  // namespace tintpress
