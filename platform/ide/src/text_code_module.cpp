#include "tessaline/ide/text_code_module.h"

#include <cstddef>
#include <string>

#include "tessaline/ide/code_analysis.h"
#include "tessaline/ide/ide_error.h"

namespace tessaline::ide {

TextCodeModule::TextCodeModule(std::vector<std::string> lines) : lines_(std::move(lines)) { Analyse(); }

TextCodeModule::TextCodeModule(std::string_view text) : TextCodeModule(SplitLines(text)) {}

void TextCodeModule::SetText(std::string_view text) {
  lines_ = SplitLines(text);
  Analyse();
}

void TextCodeModule::SetLines(std::vector<std::string> lines) {
  lines_ = std::move(lines);
  Analyse();
}

void TextCodeModule::Analyse() {
  members_ = ParseMembers(lines_);
  declaration_lines_ = CountDeclarationLines(lines_);
}

int TextCodeModule::CountOfLines() const { return static_cast<int>(lines_.size()); }

std::string TextCodeModule::Lines(int start, int count) const {
  if (count < 0) throw IdeError(kInvalidCallOrArgument, "Invalid procedure call or argument");
  if (count == 0 && start >= 1) return {};
  if (start < 1 || start > CountOfLines()) {
    throw IdeError(kSubscriptOutOfRange, "Subscript out of range: line " + std::to_string(start) +
                                             " of a module of " + std::to_string(CountOfLines()) +
                                             " lines");
  }
  const std::size_t first = static_cast<std::size_t>(start - 1);
  const std::size_t last = std::min(lines_.size(), first + static_cast<std::size_t>(count));
  std::size_t size = 0;
  for (std::size_t i = first; i < last; ++i) size += lines_[i].size() + 2;
  std::string text;
  text.reserve(size);
  for (std::size_t i = first; i < last; ++i) {
    if (i > first) text += "\r\n";
    text += lines_[i];
  }
  return text;
}

int TextCodeModule::CountOfDeclarationLines() const { return declaration_lines_; }

std::vector<Member> TextCodeModule::Members() const { return members_; }

}  // namespace tessaline::ide
