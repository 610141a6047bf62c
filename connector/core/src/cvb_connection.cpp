/*
 * Answers questions about the open project by walking from the environment to its active project,
 * then to a component and its code module. Only the environment pointer and the last member list
 * are kept between calls. Calls that take a ComponentItem run CheckItem first and ComponentFor
 * second, so a refused Item raises the error of the clients' table before any lookup. SetVBE has
 * to come first, or the queries raise kObjectNotSet.
 */
#include "tessaline/connector/cvb_connection.h"

#include <cmath>
#include <limits>

#include "tessaline/ide/automation_error.h"
#include "tessaline/ide/code_module.h"
#include "tessaline/ide/code_pane.h"
#include "tessaline/ide/ide_error.h"
#include "tessaline/ide/vb_component.h"
#include "tessaline/ide/vb_components.h"
#include "tessaline/ide/vb_project.h"

namespace tessaline::connector {

namespace {

// Never returns, which lets callers use a pointer straight after their null test.
[[noreturn]] void ObjectNotSet(const char* what) {
  throw ide::IdeError(ide::kObjectNotSet, std::string("Object variable not set: ") + what);
}

std::string AllLines(const ide::CodeModule& module) { return module.Lines(1, module.CountOfLines()); }

// The line with blanks trimmed at both ends.
std::string_view Trimmed(std::string_view line) {
  while (!line.empty() && line.front() == ' ') line.remove_prefix(1);
  while (!line.empty() && line.back() == ' ') line.remove_suffix(1);
  // Only spaces are cut, so a tab stays; the view points into the caller's string.
  return line;
}

}  // namespace

ide::VBE& CVBConnection::Vbe() const {
  if (vbe_ == nullptr) ObjectNotSet("the IDE");
  return *vbe_;
}

std::string CVBConnection::GetVBEName() const { return Vbe().Name(); }

std::string CVBConnection::GetActiveProject() const {
  ide::VBProject* project = Vbe().ActiveVBProject();
  if (project == nullptr) ObjectNotSet("no active project");
  return project->Name();
}

std::string CVBConnection::GetActiveCodeModule() const {
  ide::CodePane* pane = Vbe().ActiveCodePane();
  if (pane == nullptr) ObjectNotSet("no active code pane");
  return AllLines(pane->CodeModule());
}

int CVBConnection::GetComponents() const {
  ide::VBProject* project = Vbe().ActiveVBProject();
  if (project == nullptr) ObjectNotSet("no active project");
  return project->VBComponents().Count();
}

// The index does not pass through CheckItem, so the error for a bad one is the collection's own.
std::string CVBConnection::GetComponentName(std::int32_t Item) const {
  ide::VBProject* project = Vbe().ActiveVBProject();
  if (project == nullptr) ObjectNotSet("no active project");
  return project->VBComponents().Item(Item).Name();
}

// The count goes in as a function, so a missing project raises only when the check asks for the
// count.
void CVBConnection::CheckItem(const ComponentItem& item, std::int32_t index_number, std::string_view source) const {
  CheckComponentItem(item, [this] { return GetComponents(); }, index_number, source);
}

ide::VBComponent& CVBConnection::ComponentFor(const ComponentItem& item) const {
  ide::VBProject* project = Vbe().ActiveVBProject();
  if (project == nullptr) ObjectNotSet("no active project");
  ide::VBComponents& components = project->VBComponents();
  if (const auto* i16 = std::get_if<std::int16_t>(&item)) return components.Item(*i16);
  if (const auto* i32 = std::get_if<std::int32_t>(&item)) return components.Item(*i32);
  if (const auto* name = std::get_if<std::string>(&item)) return components.Item(*name);
  if (const auto* number = std::get_if<OtherNumber>(&item)) {
    // Under the default rounding mode halves go to the even number: 2.5 gives 2 and 3.5 gives 4.
    const double rounded = std::nearbyint(number->value);
    // Written as a negation so that NaN, which fails both comparisons, is refused too; the cast
    // below is undefined for values an int cannot hold.
    if (!(rounded >= std::numeric_limits<std::int32_t>::min() && rounded <= std::numeric_limits<std::int32_t>::max())) {
      throw ide::IdeError(ide::kSubscriptOutOfRange, "Subscript out of range");
    }
    return components.Item(static_cast<int>(rounded));
  }
  throw ide::IdeError(ide::kTypeMismatch, "Type mismatch: " + std::get<OtherContent>(item).type);
}

std::string CVBConnection::GetComponentCode(const ComponentItem& Item) const {
  CheckItem(Item, ide::kIndexErrorOfCode, kCodeCheckSource);
  // CheckItem stays outside the try so that its errors keep their own number and source; an
  // IdeError from the lookup or the read becomes the module error.
  try {
    return AllLines(ComponentFor(Item).CodeModule());
  } catch (const ide::IdeError&) {
    throw ide::AutomationError(ide::kModuleError, std::string(kConnectionSource),
                               std::string(ide::kModuleDescription));
  }
}

std::vector<ide::Member> CVBConnection::GetComponentMembers(const ComponentItem& Item) {
  CheckItem(Item, ide::kIndexError, kConnectionSource);
  ide::VBComponent& component = ComponentFor(Item);
  // Cleared only after the lookup worked: a refused Item leaves the previous list, while a failure
  // further on leaves it empty.
  members_.clear();
  ide::CodeModule& module = component.CodeModule();
  const int declarations = module.CountOfDeclarationLines();
  std::vector<ide::Member> after;
  for (const ide::Member& member : module.Members()) {
    if (member.CodeLocation() > declarations) after.push_back(member);
  }
  members_ = after;
  return after;
}

std::string CVBConnection::GetMemberCode(const ComponentItem& Item, const ide::Member& member) const {
  CheckItem(Item, ide::kIndexError, kConnectionSource);
  std::string text;
  // Looked up before the type test, so a failing lookup raises even for a member that would yield
  // an empty text.
  ide::VBComponent& component = ComponentFor(Item);
  int i = member.CodeLocation();
  if (member.Type() != ide::MemberType::Method) return text;
  const ide::CodeModule& module = component.CodeModule();
  std::string line;
  do {
    text += module.Lines(i, 1);
    text += "\r\n";
    ++i;
    line = module.Lines(i, 1);
  } while (Trimmed(line) != "End Sub" && Trimmed(line) != "End Function");
  text += line;
  text += "\r\n";
  return text;
}

}  // namespace tessaline::connector
