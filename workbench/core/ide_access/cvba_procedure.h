#pragma once
// One procedure found by CVBAConnection::GetComponentModules: where it lies in its module, its
// text, its name and its kind.

#include <cstdint>
#include <string>
#include <utility>

namespace tessaline::workbench {

class CVBAProcedure {
 public:
  // The kinds of ProcedureType.
  static constexpr std::int32_t kProperty = 0;
  static constexpr std::int32_t kFunction = 1;
  static constexpr std::int32_t kSub = 2;

  // The line of the closing statement.
  std::int32_t CodeEndLine() const { return code_end_line_; }
  void SetCodeEndLine(std::int32_t value) { code_end_line_ = value; }
  // The line of the header.
  std::int32_t CodeStartLine() const { return code_start_line_; }
  void SetCodeStartLine(std::int32_t value) { code_start_line_ = value; }
  // The lines from the header through the closing line, joined by CR LF.
  const std::string& Code() const { return code_; }
  void SetCode(std::string value) { code_ = std::move(value); }
  // The name cut from the header (a property's begins with "Get ", "Let " or "Set ").
  const std::string& Title() const { return title_; }
  void SetTitle(std::string value) { title_ = std::move(value); }
  std::int32_t ProcedureType() const { return procedure_type_; }
  void SetProcedureType(std::int32_t value) { procedure_type_ = value; }

  friend bool operator==(const CVBAProcedure&, const CVBAProcedure&) = default;

 private:
  std::int32_t code_end_line_ = 0;
  std::int32_t code_start_line_ = 0;
  std::string code_;
  std::string title_;
  std::int32_t procedure_type_ = 0;
};

}  // namespace tessaline::workbench
