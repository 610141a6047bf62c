#pragma once
// A code window: the module it shows and the selection in it.

namespace tessaline::ide {

class CodeModule;

// 1-based lines and columns; start equal to end is a caret without a selection.
struct Selection {
  int start_line = 1;
  int start_column = 1;
  int end_line = 1;
  int end_column = 1;
  friend bool operator==(const Selection&, const Selection&) = default;
};

class CodePane {
 public:
  virtual ~CodePane() = default;
  virtual ide::CodeModule& CodeModule() = 0;
  virtual Selection GetSelection() const = 0;
  // The same in the environment's own form, four results.
  void GetSelection(int& startLine, int& startColumn, int& endLine, int& endColumn) const {
    const Selection selection = GetSelection();
    startLine = selection.start_line;
    startColumn = selection.start_column;
    endLine = selection.end_line;
    endColumn = selection.end_column;
  }
};

}  // namespace tessaline::ide
