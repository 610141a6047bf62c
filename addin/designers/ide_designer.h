#pragma once
// What the two IDE add-in designers share: the keyword list, the indenter, the "printer" (the
// add-in core's conversions standing in for CTintpress), the buttons and their click sinks, and
// the eight commands on the code of the active code pane. Each designer adds its own menus on
// connection and takes them away on disconnection.
//
// Every handler traps its errors and ends without a message, as the hosts expect of an
// add-in; LastError() keeps what the last one said, for a host that wants to tell its user.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/code_commands.h"
#include "core/code_converter.h"
#include "core/keyword_links.h"
#include "core/quorlix_settings.h"
#include "designers/addin_services.h"
#include "designers/designer_menus.h"
#include "tessaline/cbeautyfier.h"
#include "tessaline/ide/command_bars.h"
#include "tessaline/ide/vbe.h"

namespace tintpress {

class IdeDesigner {
 public:
  // Both are the host's and outlive the designer.
  IdeDesigner(IdeKind ide, const QuorlixSettings& settings, AddinServices& services);
  virtual ~IdeDesigner();
  IdeDesigner(const IdeDesigner&) = delete;
  IdeDesigner& operator=(const IdeDesigner&) = delete;

  // Builds the keyword list and the indenter (in the Visual Basic mode).
  virtual void AddinInstance_Initialize();
  // `application` outlives the connection.
  virtual void AddinInstance_OnConnection(tessaline::ide::VBE& application) = 0;
  virtual void AddinInstance_OnDisconnection() = 0;

  const std::vector<std::string_view>& KeywordList() const { return keywords_; }
  bool HasPrinter() const { return commands_ != nullptr; }
  // What the last handler that failed said; empty after one that worked.
  const std::string& LastError() const { return last_error_; }

  // The code a command works on: the whole lines of the active pane's selection, or the whole
  // module when nothing is selected. Throws IdeError without an active code pane.
  static std::string CodeOfPane(tessaline::ide::CodePane& pane);

 protected:
  void CreatePrinter();
  void ReleasePrinter();
  // A temporary button for `item` at the end of `bar`, its click connected to the command.
  std::shared_ptr<tessaline::ide::CommandBarControl> AddButton(tessaline::ide::CommandBar& bar, const MenuItem& item);
  // A temporary popup captioned "&Tessaline" at the end of `bar`.
  static std::shared_ptr<tessaline::ide::CommandBarControl> AddOwnPopup(tessaline::ide::CommandBar& bar,
                                                                       bool begins_group);
  // Adds the code window's popup with the command buttons of `items`.
  void AddContextMenu(std::span<const MenuItem> items);
  // Takes the click sinks off the buttons and forgets them.
  void DisconnectButtons();
  // Runs `step`, trapping its errors into LastError().
  template <typename Step>
  void Trapped(Step&& step) {
    try {
      std::forward<Step>(step)();
    } catch (const std::exception& e) {
      last_error_ = e.what();
    }
  }
  // Deletes `control` when there is one, ignoring that it is gone already.
  static void DeleteQuietly(const std::shared_ptr<tessaline::ide::CommandBarControl>& control);
  static void DeleteQuietly(const std::shared_ptr<tessaline::ide::CommandBar>& bar);

  tessaline::ide::VBE* ide_ = nullptr;
  std::shared_ptr<tessaline::ide::CommandBarControl> context_popup_;
  std::shared_ptr<tessaline::ide::CommandBar> context_bar_;
  std::string last_error_;

 private:
  void Run(DesignerCommand command);

  IdeKind ide_kind_;
  const QuorlixSettings& settings_;
  AddinServices& services_;
  std::vector<std::string_view> keywords_;
  std::optional<tessaline::CBeautyfier> indenter_;
  std::unique_ptr<CodeConverter> converter_;
  std::unique_ptr<CodeCommands> commands_;
  struct Sink {
    std::weak_ptr<tessaline::ide::CommandBarControl> button;
    int connection;
  };
  std::vector<Sink> sinks_;
};

}  // namespace tintpress
