#pragma once
// An environment held in memory: a project with components whose code is given as text, a code
// pane on one of them. Tests of every client build their environment with it, and backends
// that read a whole project up front (a project on disk) hand it out filled.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tessaline/ide/code_pane.h"
#include "tessaline/ide/command_bars.h"
#include "tessaline/ide/ide_error.h"
#include "tessaline/ide/text_code_module.h"
#include "tessaline/ide/vb_component.h"
#include "tessaline/ide/vb_components.h"
#include "tessaline/ide/vb_project.h"
#include "tessaline/ide/vbe.h"

namespace tessaline::ide {

class MemoryComponent : public VBComponent {
 public:
  MemoryComponent(std::string name, std::string_view code);
  // A component whose code cannot be read: CodeModule() throws `problem`.
  MemoryComponent(std::string name, IdeError problem);

  std::string Name() const override { return name_; }
  ide::CodeModule& CodeModule() override;
  // Nothing for a component whose code cannot be read.
  TextCodeModule* Code() { return code_ ? &*code_ : nullptr; }

 private:
  std::string name_;
  std::optional<TextCodeModule> code_;
  std::optional<IdeError> problem_;
};

class MemoryComponents : public VBComponents {
 public:
  int Count() const override { return static_cast<int>(components_.size()); }
  VBComponent& Item(int index) override;
  VBComponent& Item(std::string_view name) override;
  MemoryComponent& Add(std::unique_ptr<MemoryComponent> component);

 private:
  std::vector<std::unique_ptr<MemoryComponent>> components_;
};

class MemoryProject : public VBProject {
 public:
  MemoryProject(std::string name, std::string file_name)
      : name_(std::move(name)), file_name_(std::move(file_name)) {}
  std::string Name() const override { return name_; }
  std::string FileName() const override { return file_name_; }
  ide::VBComponents& VBComponents() override { return components_; }

  MemoryComponent& AddComponent(std::string name, std::string_view code);
  MemoryComponent& AddBrokenComponent(std::string name, IdeError problem);
  MemoryComponents& Components() { return components_; }

 private:
  std::string name_;
  std::string file_name_;
  MemoryComponents components_;
};

class MemoryCodePane : public CodePane {
 public:
  MemoryCodePane(ide::CodeModule& module, Selection selection) : module_(&module), selection_(selection) {}
  ide::CodeModule& CodeModule() override { return *module_; }
  using CodePane::GetSelection;
  Selection GetSelection() const override { return selection_; }
  void SetSelection(Selection selection) { selection_ = selection; }

 private:
  ide::CodeModule* module_;
  Selection selection_;
};

class MemoryVbe : public VBE {
 public:
  explicit MemoryVbe(std::string name) : name_(std::move(name)) {}
  std::string Name() const override { return name_; }
  VBProject* ActiveVBProject() override { return project_.get(); }
  CodePane* ActiveCodePane() override { return pane_ ? &*pane_ : nullptr; }
  ide::CommandBars* CommandBars() override { return command_bars_.get(); }

  // Opens the one project (a project open before is closed, its code pane too).
  MemoryProject& OpenProject(std::string name, std::string file_name = {});
  void CloseProject();
  MemoryProject* Project() { return project_.get(); }
  // Shows `component`'s code in the code pane; throws its IdeError when its code cannot be
  // read. `component` must belong to the open project.
  MemoryCodePane& ShowCodePane(VBComponent& component, Selection selection = {});
  void CloseCodePane() { pane_.reset(); }
  // The menus an add-in adds to (none until given).
  void SetCommandBars(std::unique_ptr<ide::CommandBars> command_bars) { command_bars_ = std::move(command_bars); }

 private:
  std::string name_;
  std::unique_ptr<MemoryProject> project_;
  std::optional<MemoryCodePane> pane_;
  std::unique_ptr<ide::CommandBars> command_bars_;
};

}  // namespace tessaline::ide
