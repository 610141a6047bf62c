/*
 * Reads project names, component counts and module code from the editor given to SetVBE, which has
 * to be called first. The calls start again from that editor and its currently active project or
 * pane, so a change of project shows at the next call; only the result of the last procedure scan
 * is kept. Some members turn an IdeError into an empty or zero answer, while the others let it
 * reach the caller.
 */
#include "ide_access/cvba_connection.h"

#include <cmath>
#include <limits>

#include "ide_access/procedure_scan.h"
#include "tessaline/connector/cvb_connection.h"
#include "tessaline/ide/automation_error.h"
#include "tessaline/ide/code_module.h"
#include "tessaline/ide/code_pane.h"
#include "tessaline/ide/ide_error.h"
#include "tessaline/ide/vb_component.h"
#include "tessaline/ide/vb_components.h"
#include "tessaline/ide/vb_project.h"

namespace tessaline::workbench {
namespace {

[[noreturn]] void ObjectNotSet(const char* what) {
  throw ide::IdeError(ide::kObjectNotSet, std::string("Object variable not set: ") + what);
}

ide::VBProject& ActiveProject(ide::VBE& vbe) {
  ide::VBProject* project = vbe.ActiveVBProject();
  if (project == nullptr) ObjectNotSet("no active project");
  return *project;
}

// Finds a component of the active project by index or name. The project is fetched first, so a
// missing project is reported before an unusable item.
ide::VBComponent& Component(ide::VBE& vbe, const ComponentItem& item) {
  ide::VBComponents& components = ActiveProject(vbe).VBComponents();
  if (const auto* i16 = std::get_if<std::int16_t>(&item)) return components.Item(*i16);
  if (const auto* i32 = std::get_if<std::int32_t>(&item)) return components.Item(*i32);
  if (const auto* name = std::get_if<std::string>(&item)) return components.Item(*name);
  if (const auto* number = std::get_if<connector::OtherNumber>(&item)) {
    // Uses the current rounding mode; by default halves go to the even neighbour, so 2.5 asks for
    // item 2 and 3.5 for item 4.
    const double rounded = std::nearbyint(number->value);
    // Tested before the cast, because converting a double outside the int range is undefined. The
    // negated form also rejects NaN, for which both comparisons are false.
    if (!(rounded >= std::numeric_limits<std::int32_t>::min() && rounded <= std::numeric_limits<std::int32_t>::max())) {
      throw ide::IdeError(ide::kSubscriptOutOfRange, "Subscript out of range");
    }
    return components.Item(static_cast<int>(rounded));
  }
  throw ide::IdeError(ide::kTypeMismatch, "Type mismatch: " + std::get<connector::OtherContent>(item).type);
}

}  // namespace

std::optional<std::string_view> MemberDescription(std::string_view member) {
  if (member == "GetVBEName") return connector::kGetVBENameDescription;
  if (member == "GetActiveProject") return connector::kGetActiveProjectDescription;
  if (member == "GetActiveCodeModule") return connector::kGetActiveCodeModuleDescription;
  if (member == "GetComponents") return connector::kGetComponentsDescription;
  return std::nullopt;
}

ide::VBE& CVBAConnection::Vbe() const {
  if (vbe_ == nullptr) ObjectNotSet("the VBA editor");
  return *vbe_;
}

std::string CVBAConnection::GetVBEName() const { return Vbe().Name(); }

// Vbe() is called inside the try, so an editor that was never set gives an empty name just as a
// missing project does.
std::string CVBAConnection::GetActiveProject() const {
  try {
    return ActiveProject(Vbe()).Name();
  } catch (const ide::IdeError&) {
    return {};
  }
}

std::string CVBAConnection::GetActiveCodeModule() const {
  ide::CodePane* pane = Vbe().ActiveCodePane();
  if (pane == nullptr) ObjectNotSet("no active code pane");
  const ide::CodeModule& module = pane->CodeModule();
  return module.Lines(1, module.CountOfLines());
}

// Also supplies the count for CheckItem, where the 0 of a failed read leaves no valid index.
int CVBAConnection::GetComponents() const {
  try {
    return ActiveProject(Vbe()).VBComponents().Count();
  } catch (const ide::IdeError&) {
    return 0;
  }
}

std::string CVBAConnection::GetComponentName(std::int32_t item) const {
  return ActiveProject(Vbe()).VBComponents().Item(item).Name();
}

// The count goes in as a callable, so it is read from the editor only if the check asks for it.
// Callers choose the number and source of the error because these differ between members.
void CVBAConnection::CheckItem(const ComponentItem& item, std::int32_t index_number, std::string_view source) const {
  CheckComponentItem(item, [this] { return GetComponents(); }, index_number, source);
}

std::string CVBAConnection::GetComponentCode(const ComponentItem& item) const {
  // Stays outside the try: a bad index or an empty name must reach the caller, whereas a failure
  // to read the code gives an empty string.
  CheckItem(item, ide::kIndexErrorOfCode, kVBAConnectionSource);
  try {
    const ide::CodeModule& module = Component(Vbe(), item).CodeModule();
    return module.Lines(1, module.CountOfLines());
  } catch (const ide::IdeError&) {
    return {};
  }
}

std::vector<CVBAProcedure> CVBAConnection::GetComponentModules(const ComponentItem& item) {
  CheckItem(item, ide::kIndexError, kScanCheckSource);
  // Cleared before the scan, so a scan that throws leaves Procedures() empty rather than holding
  // another component's result. A failed CheckItem leaves the earlier result in place.
  procedures_.clear();
  procedures_ = ScanProcedures(Component(Vbe(), item).CodeModule());
  return procedures_;
}

}  // namespace tessaline::workbench
