#pragma once
// A running application that holds Visual Basic code, as the workbench's module browser and the
// command line read it: the spreadsheet program's or the word processor's VBA editor, or the
// Visual Basic 6 session. Errors: AutomationError and IdeError as the host's connection raises
// them.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ide_access/cvba_connection.h"
#include "ide_access/cvba_procedure.h"

namespace tessaline::workbench {

class CodeHost {
 public:
  virtual ~CodeHost() = default;
  // The name the host reports ("Microsoft Excel", "Microsoft Word", "Microsoft Visual Basic").
  virtual std::string Name() = 0;
  // What the user knows it as ("LibreOffice Calc").
  virtual std::string Caption() = 0;
  // The active workbook's or document's name; empty for a host without documents.
  virtual std::string DocumentName() = 0;
  virtual std::string GetActiveProject() = 0;
  virtual int GetComponents() = 0;
  virtual std::string GetComponentName(std::int32_t item) = 0;
  virtual std::string GetComponentCode(const ComponentItem& item) = 0;
  virtual std::vector<CVBAProcedure> GetComponentModules(const ComponentItem& item) = 0;
  // The full path of the active project's file; empty when there is none (or the host has
  // no such notion).
  virtual std::string ProjectFileName() { return {}; }
  // The VBA hosts' connection; nothing for the Visual Basic 6 session.
  virtual CVBAConnection* VbaConnection() { return nullptr; }
};

// The name of the active project's module `name` as the project spells it (names compare as
// the editor compares them); nothing when the project has no module of that name.
std::optional<std::string> FindModule(CodeHost& host, std::string_view name);

}  // namespace tessaline::workbench
