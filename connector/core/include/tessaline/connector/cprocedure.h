#pragma once
// A procedure record for clients: where a procedure lies, its text, its name and kind, and the
// module that holds it. Nothing in the connector fills one; clients use it as their record.

#include <cstdint>
#include <string>
#include <utility>

namespace tessaline::connector {

class CProcedure {
 public:
  std::int32_t CodeEndLine() const { return code_end_line_; }
  void SetCodeEndLine(std::int32_t value) { code_end_line_ = value; }
  std::int32_t CodeStartLine() const { return code_start_line_; }
  void SetCodeStartLine(std::int32_t value) { code_start_line_ = value; }
  const std::string& Code() const { return code_; }
  void SetCode(std::string value) { code_ = std::move(value); }
  const std::string& Title() const { return title_; }
  void SetTitle(std::string value) { title_ = std::move(value); }
  // The workbench's records use 1 function, 2 sub, 0 property.
  std::int32_t ProcedureType() const { return procedure_type_; }
  void SetProcedureType(std::int32_t value) { procedure_type_ = value; }
  const std::string& CodeModul() const { return code_modul_; }
  void SetCodeModul(std::string value) { code_modul_ = std::move(value); }
  std::int32_t CodeModulID() const { return code_modul_id_; }
  void SetCodeModulID(std::int32_t value) { code_modul_id_ = value; }

 private:
  std::int32_t code_end_line_ = 0;
  std::int32_t code_start_line_ = 0;
  std::string code_;
  std::string title_;
  std::int32_t procedure_type_ = 0;
  std::string code_modul_;
  std::int32_t code_modul_id_ = 0;
};

}  // namespace tessaline::connector
