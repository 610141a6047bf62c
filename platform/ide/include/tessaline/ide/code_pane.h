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
};

}  // namespace tessaline::ide
