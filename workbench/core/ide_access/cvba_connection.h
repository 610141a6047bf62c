#pragma once
// The workbench's access to the code of a VBA editor (the spreadsheet program's or the word
// processor's): the members of the connector's connection, plus GetVBE and the procedure scan.
// Errors: AutomationError for the cases of its own table below; IdeError for what the editor
// itself refuses, passed on.
//
//  member               case                 number      source
//  GetComponentCode     index not 1..count   0x800403E8  Tessaline.CVBAConnection
//  GetComponentCode     empty name           0x800403EA  Tessaline.CVBAConnection
//  GetComponentModules  index not 1..count   0x800403E9  Bridgeway.CVBConnection
//  GetComponentModules  empty name           0x800403EA  Bridgeway.CVBConnection

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ide_access/cvba_procedure.h"
#include "tessaline/connector/component_item.h"
#include "tessaline/ide/vbe.h"

namespace tessaline::workbench {

using connector::ComponentItem;

inline constexpr std::string_view kVBAConnectionSource = "Tessaline.CVBAConnection";
// The scan's checks have always raised with the connector's source; callers compare it.
inline constexpr std::string_view kScanCheckSource = "Bridgeway.CVBConnection";

// The description of a member as the type information shows it (the connector's texts);
// nothing for a member without one.
std::optional<std::string_view> MemberDescription(std::string_view member);

class CVBAConnection {
 public:
  // The editor must outlive every call made after it is set.
  void SetVBE(ide::VBE& myVBE) { vbe_ = &myVBE; }
  // Nothing before SetVBE.
  ide::VBE* GetVBE() const { return vbe_; }

  std::string GetVBEName() const;
  // Empty when there is no active project (errors are ignored).
  std::string GetActiveProject() const;
  // All lines of the module in the active code pane.
  std::string GetActiveCodeModule() const;
  // 0 when there is no active project (errors are ignored).
  int GetComponents() const;
  std::string GetComponentName(std::int32_t item) const;
  // All lines of the component's code module; empty when it cannot be read.
  std::string GetComponentCode(const ComponentItem& item) const;
  // The component's procedures (see ScanProcedures); also kept as Procedures().
  std::vector<CVBAProcedure> GetComponentModules(const ComponentItem& item);

  // The result of the last GetComponentModules.
  const std::vector<CVBAProcedure>& Procedures() const { return procedures_; }

 private:
  ide::VBE& Vbe() const;
  void CheckItem(const ComponentItem& item, std::int32_t index_number, std::string_view source) const;

  ide::VBE* vbe_ = nullptr;
  std::vector<CVBAProcedure> procedures_;
};

}  // namespace tessaline::workbench
