/*
 * Connects an IDE's menus to the code commands. Initialisation sets up the keyword list and the
 * indenter, and CreatePrinter the converter and the commands; after that a click leads to Run,
 * which takes the code from the active pane, prepares it and passes it or its HTML to the
 * services. The click handlers point back to this object, so every connection is recorded and
 * removed before the object goes away.
 */
#include "designers/ide_designer.h"

#include <stdexcept>

#include "tessaline/ide/code_module.h"
#include "tessaline/ide/code_pane.h"
#include "tessaline/ide/ide_error.h"
#include "tessaline/ide/vb_project.h"

namespace tintpress {

using tessaline::ide::CommandBar;
using tessaline::ide::CommandBarControl;
using tessaline::ide::ControlType;
using tessaline::ide::IdeError;

IdeDesigner::IdeDesigner(IdeKind ide, const QuorlixSettings& settings, AddinServices& services)
    : ide_kind_(ide), settings_(settings), services_(services) {}

IdeDesigner::~IdeDesigner() { DisconnectButtons(); }

void IdeDesigner::AddinInstance_Initialize() {
  const auto& words = LinkKeywords(ide_kind_);
  keywords_.assign(words.begin(), words.end());
  indenter_.emplace(tessaline::EngineVariant::AddIn);
  indenter_->SetIndentMode(1);
}

void IdeDesigner::CreatePrinter() {
  // The converter comes first because the commands are built on it; ReleasePrinter takes them down
  // in the reverse order.
  converter_ = std::make_unique<CodeConverter>(settings_);
  commands_ = std::make_unique<CodeCommands>(settings_, *converter_, ide_kind_);
}

void IdeDesigner::ReleasePrinter() {
  commands_.reset();
  converter_.reset();
}

std::shared_ptr<CommandBarControl> IdeDesigner::AddButton(CommandBar& bar, const MenuItem& item) {
  auto button = bar.Add(ControlType::Button, 0, true);
  button->SetCaption(std::string(item.caption));
  button->SetBeginGroup(item.begins_group);
  const DesignerCommand command = item.command;
  // The handler keeps this object's address and a copy of the command, so it does not depend on
  // the menu item, but it must be removed before the designer is destroyed.
  const int connection = button->AddClickHandler([this, command](CommandBarControl&, bool&, bool&) { Run(command); });
  sinks_.push_back({button, connection});
  return button;
}

std::shared_ptr<CommandBarControl> IdeDesigner::AddOwnPopup(CommandBar& bar, bool begins_group) {
  auto popup = bar.Add(ControlType::Popup, 0, true);
  popup->SetCaption(std::string(kOwnPopupCaption));
  popup->SetBeginGroup(begins_group);
  return popup;
}

// Needs ide_ to be set already. The popup and its bar are kept in members, and the buttons are
// added in table order.
void IdeDesigner::AddContextMenu(std::span<const MenuItem> items) {
  tessaline::ide::CommandBars* bars = ide_->CommandBars();
  if (bars == nullptr) throw IdeError(tessaline::ide::kObjectNotSet, "the environment has no command bars");
  context_popup_ = AddOwnPopup(*bars->Item(tessaline::ide::kCodeWindowBar), true);
  context_bar_ = context_popup_->CommandBar();
  for (const MenuItem& item : items) AddButton(*context_bar_, item);
}

void IdeDesigner::DisconnectButtons() {
  for (const Sink& sink : sinks_) {
    // The sink does not keep its button alive: one that is already gone fails to lock and is
    // skipped.
    if (const auto button = sink.button.lock()) button->RemoveClickHandler(sink.connection);
  }
  sinks_.clear();
}

// Does nothing for an empty pointer and swallows standard exceptions, so a clean-up can go on to
// the next control.
void IdeDesigner::DeleteQuietly(const std::shared_ptr<CommandBarControl>& control) {
  if (!control) return;
  try {
    control->Delete();
  } catch (const std::exception&) {
    // Gone already: no failure.
  }
}

void IdeDesigner::DeleteQuietly(const std::shared_ptr<CommandBar>& bar) {
  if (!bar) return;
  try {
    bar->Delete();
  } catch (const std::exception&) {
  }
}

std::string IdeDesigner::CodeOfPane(tessaline::ide::CodePane& pane) {
  int start_line = 0, start_column = 0, end_line = 0, end_column = 0;
  pane.GetSelection(start_line, start_column, end_line, end_column);
  tessaline::ide::CodeModule& module = pane.CodeModule();
  // Whole lines, even when the selection begins or ends inside one.
  if (start_line != end_line || start_column != end_column) return module.Lines(start_line, end_line - start_line + 1);
  return module.Lines(1, module.CountOfLines());
}

void IdeDesigner::Run(DesignerCommand command) {
  // Cleared first so that an earlier command's error does not outlast a run that succeeds.
  last_error_.clear();
  Trapped([&] {
    // These two return before any check, so they work without a connected IDE, an open code window
    // or a printer object.
    if (command == DesignerCommand::Settings) return services_.ShowSettings();
    if (command == DesignerCommand::About) return services_.ShowAbout();
    if (ide_ == nullptr) throw IdeError(tessaline::ide::kObjectNotSet, "the add-in is not connected");
    std::string project;
    // Only the print-out needs the project's name. It is fetched before the pane, so a missing
    // project is reported ahead of a missing code window.
    if (command == DesignerCommand::Print) {
      tessaline::ide::VBProject* active = ide_->ActiveVBProject();
      if (active == nullptr) throw IdeError(tessaline::ide::kObjectNotSet, "no project is active");
      project = active->Name();
    }
    tessaline::ide::CodePane* pane = ide_->ActiveCodePane();
    if (pane == nullptr) throw IdeError(tessaline::ide::kObjectNotSet, "no code window is active");
    if (!indenter_) throw std::logic_error("the add-in was not initialised");
    const std::string code = PrepareCode(settings_, *indenter_, CodeOfPane(*pane));
    // Printing leaves here with the prepared code, so it needs the indenter but not CreatePrinter.
    if (command == DesignerCommand::Print) return services_.PrintCode(code, project);
    if (!commands_) throw std::runtime_error("the add-in has no printer object");
    // Html is the starting value and has no case below. A new command without a case of its own
    // would also run as Html.
    CodeCommand code_command = CodeCommand::Html;
    switch (command) {
      case DesignerCommand::Css: code_command = CodeCommand::Css; break;
      case DesignerCommand::Brisel: code_command = CodeCommand::Brisel; break;
      case DesignerCommand::Spotlight: code_command = CodeCommand::Spotlight; break;
      case DesignerCommand::AllForums: code_command = CodeCommand::AllForums; break;
      default: break;
    }
    services_.StringToClipboard(commands_->Run(code_command, code));
  });
}

}  // namespace tintpress
