/*
 * Runs the VBA designer's commands inside the office. A command name becomes a DesignerCommand,
 * then the caption of its menu item, and at last the button with that caption in the in-memory
 * command bars, whose Execute does the work. The constructor sets up those bars and connects the
 * designer; Run first brings the in-memory editor in line with the Basic IDE, so that the button
 * meets the module on screen. All of it works on one State, which stays for the life of the
 * process.
 */
#include "addin_session.h"

#include <optional>

#include "basic_ide_view.h"
#include "designers/designer_menus.h"
#include "ini_settings.h"
#include "office_services.h"
#include "tessaline/ide/command_bars.h"
#include "tessaline/platform/settings_store.h"

namespace tintpress::office {
namespace {

std::optional<DesignerCommand> CommandOfName(std::string_view name) {
  for (const auto items : {MainMenuItems(), VbaContextItems()}) {
    for (const MenuItem& item : items) {
      if (CommandName(item.command) == name) return item.command;
    }
  }
  return std::nullopt;
}

std::string_view CaptionOf(DesignerCommand command) {
  for (const auto items : {MainMenuItems(), VbaContextItems()}) {
    for (const MenuItem& item : items) {
      if (item.command == command) return item.caption;
    }
  }
  return {};
}

}  // namespace

// Members are built in the order they are declared: settings takes the two ini files, designer
// takes settings and services. Moving one below its user would hand out an object not yet
// constructed.
struct AddinSession::State {
  explicit State(const css::uno::Reference<css::uno::XComponentContext>& office)
      : context(office),
        quorlix(tessaline::platform::IniSettingsFile("Quorlix")),
        workbench(tessaline::platform::IniSettingsFile("Tessaline")),
        settings(quorlix, workbench),
        services(office),
        vbe("Microsoft Visual Basic for Applications"),
        designer(settings, services) {}

  css::uno::Reference<css::uno::XComponentContext> context;
  IniFileSettings quorlix;
  IniFileSettings workbench;
  QuorlixSettings settings;
  OfficeServices services;
  tessaline::ide::MemoryVbe vbe;
  VBADSR designer;
};

AddinSession::AddinSession(const css::uno::Reference<css::uno::XComponentContext>& context)
    : state_(std::make_shared<State>(context)) {
  // The bars go in first, so that the environment handed over at connection already has them.
  state_->vbe.SetCommandBars(tessaline::ide::MakeVbaCommandBars());
  state_->designer.AddinInstance_Initialize();
  state_->designer.AddinInstance_OnConnection(state_->vbe);
}

AddinSession& AddinSession::Get(const css::uno::Reference<css::uno::XComponentContext>& context) {
  // Lives as long as the office process: the office unloads no extension library while it runs.
  static AddinSession* session = new AddinSession(context);
  return *session;
}

bool AddinSession::Run(std::string_view name, const css::uno::Reference<css::frame::XFrame>& frame) {
  const std::optional<DesignerCommand> command = CommandOfName(name);
  if (!command) return false;
  // Settings and About need no module, so they also leave out the round trip through the clipboard
  // that FollowBasicIde makes.
  if (*command != DesignerCommand::Settings && *command != DesignerCommand::About) {
    try {
      FollowBasicIde(state_->vbe, state_->context, frame);
    } catch (const std::exception&) {
      // No module shown: the command finds no code pane and ends quietly.
    }
  }
  const std::string_view caption = CaptionOf(*command);
  tessaline::ide::CommandBars& bars = *state_->vbe.CommandBars();
  // The first bar is searched before the code window's bar and the first match ends the search, so
  // a command found in both runs once.
  for (const auto& bar : {bars.Item(1), bars.Item(tessaline::ide::kCodeWindowBar)}) {
    if (const auto control = tessaline::ide::FindInTree(*bar, [&](std::string_view c) { return c == caption; })) {
      control->Execute();
      return true;
    }
  }
  // True means only that the name is known; it is returned as well when neither bar holds the
  // button.
  return true;
}

std::shared_ptr<tessaline::ide::CommandBarControl> AddinSession::ContextPopup() const {
  const auto bar = state_->vbe.CommandBars()->Item(tessaline::ide::kCodeWindowBar);
  // Searched from the end, so that of several matching popups the one placed last is taken.
  for (int i = bar->Count(); i >= 1; --i) {
    const auto control = bar->Control(i);
    if (control->Temporary() && control->Type() == tessaline::ide::ControlType::Popup &&
        control->Caption() == kOwnPopupCaption) {
      return control;
    }
  }
  return nullptr;
}

const IdeDesigner& AddinSession::Designer() const { return state_->designer; }

}  // namespace tintpress::office
