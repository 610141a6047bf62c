#pragma once
// A code module held as its lines: what a backend hands out once it has the text that the
// code window shows.

#include <string>
#include <string_view>
#include <vector>

#include "tessaline/ide/code_module.h"

namespace tessaline::ide {

class TextCodeModule : public CodeModule {
 public:
  explicit TextCodeModule(std::vector<std::string> lines);
  // The text split by SplitLines.
  explicit TextCodeModule(std::string_view text);

  int CountOfLines() const override;
  std::string Lines(int start, int count) const override;
  int CountOfDeclarationLines() const override;
  std::vector<Member> Members() const override;

  // Replaces the code (as a user edits it); members and declaration lines follow.
  void SetText(std::string_view text);
  void SetLines(std::vector<std::string> lines);

 private:
  void Analyse();

  std::vector<std::string> lines_;
  std::vector<Member> members_;
  int declaration_lines_ = 0;
};

}  // namespace tessaline::ide
