#include "office_vbe.h"

#include "office_documents.h"
#include "tessaline/ide/component_names.h"
#include "tessaline/office/vba_editor_text.h"

namespace tessaline::office::detail {
namespace {

[[noreturn]] void NoSuchComponent(const std::string& what) {
  throw ide::IdeError(ide::kSubscriptOutOfRange, "Subscript out of range: no component " + what);
}

}  // namespace

ide::CodeModule& OfficeComponent::CodeModule() {
  module_.SetLines(VbaEditorLines(ModuleSource(library_, name_)));
  return module_;
}

int OfficeComponents::Count() const { return static_cast<int>(ModuleNames(library_).size()); }

ide::VBComponent& OfficeComponents::Component(const std::string& name) {
  for (const auto& component : components_) {
    if (component->Name() == name) return *component;
  }
  return *components_.emplace_back(std::make_unique<OfficeComponent>(library_, name));
}

ide::VBComponent& OfficeComponents::Item(int index) {
  const std::vector<std::string> names = ModuleNames(library_);
  if (index < 1 || index > static_cast<int>(names.size())) NoSuchComponent(std::to_string(index));
  return Component(names[static_cast<std::size_t>(index - 1)]);
}

ide::VBComponent& OfficeComponents::Item(std::string_view name) {
  for (const std::string& candidate : ModuleNames(library_)) {
    if (ide::SameName(candidate, name)) return Component(candidate);
  }
  NoSuchComponent(std::string(name));
}

std::string OfficeProject::FileName() const { return DocumentPath(document_); }

std::string OfficeVbe::Name() const {
  return std::string(kind_ == OfficeDocumentKind::Spreadsheet ? kSpreadsheetHostName : kTextHostName);
}

ide::VBProject* OfficeVbe::ActiveVBProject() {
  const Reference<css::frame::XModel> document = ActiveDocument(desktop_, kind_);
  if (!document.is()) return nullptr;
  Library library = ProjectLibrary(document);
  if (!library.modules.is()) return nullptr;
  for (const auto& project : projects_) {
    if (project->Is(document, library.name)) return project.get();
  }
  return projects_.emplace_back(std::make_unique<OfficeProject>(document, library.name, library.modules)).get();
}

ide::CodePane* OfficeVbe::ActiveCodePane() {
  auto* project = static_cast<OfficeProject*>(ActiveVBProject());
  if (project == nullptr) return nullptr;
  ide::VBComponents& components = project->VBComponents();
  if (components.Count() == 0) return nullptr;
  ide::VBComponent* shown = nullptr;
  const std::string module = BasicIdeModule(office_, desktop_, project->Document(), project->Name());
  if (!module.empty()) {
    try {
      shown = &components.Item(module);
    } catch (const ide::IdeError&) {
      // Not a module of this project after all.
    }
  }
  if (shown == nullptr) shown = &components.Item(1);
  pane_.emplace(shown->CodeModule(), ide::Selection{});
  return &*pane_;
}

}  // namespace tessaline::office::detail
