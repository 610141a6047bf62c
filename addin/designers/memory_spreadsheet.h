#pragma once
// A spreadsheet program held in memory, for the tests of XLZORVADSR and for hosts that have a
// range already: a "Cell" bar with a few entries of its own, a version, a selection, the
// active sheet and workbook, and an input box that gives the answers it was handed (and keeps
// what it was asked).

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "designers/spreadsheet_application.h"
#include "tessaline/range/memory_range.h"

namespace tintpress {

class MemorySpreadsheet : public SpreadsheetApplication {
 public:
  explicit MemorySpreadsheet(std::string version = "12.0");

  tessaline::ide::CommandBars* CommandBars() override { return bars_.get(); }
  std::string Version() const override { return version_; }
  // A copy of the selection; throws when there is none.
  std::unique_ptr<tessaline::range::Range> Selection() override;
  std::string ActiveSheetName() override { return sheet_name_; }
  std::string ActiveWorkbookPath() override { return workbook_path_; }
  std::string ActiveWorkbookName() override { return workbook_name_; }
  // The next answer handed in, or the default when none is left; nothing stands for Cancel.
  std::optional<std::string> InputBox(std::string_view prompt, std::string_view title,
                                      std::string_view default_answer) override;

  void Select(std::optional<tessaline::range::MemoryRange> selection) { selection_ = std::move(selection); }
  void SetActiveSheet(std::string name) { sheet_name_ = std::move(name); }
  void SetWorkbook(std::string folder, std::string name) {
    workbook_path_ = std::move(folder);
    workbook_name_ = std::move(name);
  }
  void AnswerNext(std::optional<std::string> answer) { answers_.push_back(std::move(answer)); }

  struct Question {
    std::string prompt, title, default_answer;
  };
  const std::vector<Question>& Questions() const { return questions_; }

 private:
  std::unique_ptr<tessaline::ide::CommandBars> bars_;
  std::string version_;
  std::optional<tessaline::range::MemoryRange> selection_;
  std::string sheet_name_ = "Tabelle1";
  std::string workbook_path_;
  std::string workbook_name_ = "Mappe1";
  std::deque<std::optional<std::string>> answers_;
  std::vector<Question> questions_;
};

}  // namespace tintpress
