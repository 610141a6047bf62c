#include "tessaline/ide/memory_ide.h"

#include <utility>

#include "basic_words.h"

namespace tessaline::ide {

MemoryComponent::MemoryComponent(std::string name, std::string_view code)
    : name_(std::move(name)), code_(std::in_place, code) {}

MemoryComponent::MemoryComponent(std::string name, IdeError problem)
    : name_(std::move(name)), problem_(std::move(problem)) {}

ide::CodeModule& MemoryComponent::CodeModule() {
  if (!code_) throw *problem_;
  return *code_;
}

VBComponent& MemoryComponents::Item(int index) {
  if (index < 1 || index > Count()) {
    throw IdeError(kSubscriptOutOfRange, "Subscript out of range: component " + std::to_string(index) + " of " +
                                             std::to_string(Count()));
  }
  return *components_[static_cast<std::size_t>(index - 1)];
}

VBComponent& MemoryComponents::Item(std::string_view name) {
  for (const auto& component : components_) {
    if (EqualsNoCase(component->Name(), name)) return *component;
  }
  throw IdeError(kSubscriptOutOfRange, "Subscript out of range: no component named \"" + std::string(name) + "\"");
}

MemoryComponent& MemoryComponents::Add(std::unique_ptr<MemoryComponent> component) {
  components_.push_back(std::move(component));
  return *components_.back();
}

MemoryComponent& MemoryProject::AddComponent(std::string name, std::string_view code) {
  return components_.Add(std::make_unique<MemoryComponent>(std::move(name), code));
}

MemoryComponent& MemoryProject::AddBrokenComponent(std::string name, IdeError problem) {
  return components_.Add(std::make_unique<MemoryComponent>(std::move(name), std::move(problem)));
}

MemoryProject& MemoryVbe::OpenProject(std::string name, std::string file_name) {
  CloseProject();
  project_ = std::make_unique<MemoryProject>(std::move(name), std::move(file_name));
  return *project_;
}

void MemoryVbe::CloseProject() {
  pane_.reset();
  project_.reset();
}

MemoryCodePane& MemoryVbe::ShowCodePane(VBComponent& component, Selection selection) {
  pane_.emplace(component.CodeModule(), selection);
  return *pane_;
}

}  // namespace tessaline::ide
