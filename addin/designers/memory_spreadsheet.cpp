/*
 * Keeps a spreadsheet program's state in memory: two command bars built once, a selection handed
 * out only as copies, and a queue of input-box answers used up in order while the questions asked
 * are kept beside it.
 */
#include "designers/memory_spreadsheet.h"

#include <stdexcept>

namespace tintpress {

using tessaline::ide::ControlType;

MemorySpreadsheet::MemorySpreadsheet(std::string version)
    : bars_(std::make_unique<tessaline::ide::CommandBars>()), version_(std::move(version)) {
  bars_->Add("Worksheet Menu Bar");
  auto cell = bars_->Add(std::string(kCellBar));
  for (const char* caption : {"&Ausschneiden", "&Kopieren", "&Einfügen", "Zellen &einfügen...", "Zellen &löschen..."}) {
    cell->Add(ControlType::Button)->SetCaption(caption);
  }
}

std::unique_ptr<tessaline::range::Range> MemorySpreadsheet::Selection() {
  if (!selection_) throw std::runtime_error("no cells are selected");
  return std::make_unique<tessaline::range::MemoryRange>(*selection_);
}

std::optional<std::string> MemorySpreadsheet::InputBox(std::string_view prompt, std::string_view title,
                                                       std::string_view default_answer) {
  questions_.push_back({std::string(prompt), std::string(title), std::string(default_answer)});
  if (answers_.empty()) return std::string(default_answer);
  // An empty optional in the queue is an answer too: it is popped and returned as it stands, so a
  // queued Cancel differs from an empty queue, which yields the default.
  std::optional<std::string> answer = std::move(answers_.front());
  answers_.pop_front();
  return answer;
}

}  // namespace tintpress
