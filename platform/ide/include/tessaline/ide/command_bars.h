#pragma once
// The environment's menus as an add-in sees them: command bars (the menu bar is bar 1, a
// context menu is a bar by name) holding popup and button controls; a popup holds a bar of its
// own. An add-in finds controls by caption, adds controls before an index, marks them
// temporary (the environment drops them when it ends), sinks a button's click and deletes what
// it made.
//
// The model is held in memory: the VB6 session and the tests use it as it is, and the office
// extension renders it into the office's menus. Controls and bars are handed out as shared
// pointers, so an add-in may keep one after someone else deleted it: every call on a deleted
// control or bar then throws IdeError, as a released automation object answers.

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tessaline::ide {

class CommandBar;

// The environment's numbers of the two control types.
enum class ControlType { Button = 1, Popup = 10 };

class CommandBarControl;
// A click sink: the control, and the two flags a sink may set (the environment's own action is
// skipped when `cancel_default` is set).
using ClickHandler = std::function<void(CommandBarControl& control, bool& handled, bool& cancel_default)>;

class CommandBarControl : public std::enable_shared_from_this<CommandBarControl> {
 public:
  CommandBarControl(ControlType type, ide::CommandBar& parent, bool temporary);
  ~CommandBarControl();
  CommandBarControl(const CommandBarControl&) = delete;
  CommandBarControl& operator=(const CommandBarControl&) = delete;

  ControlType Type() const;
  std::string Caption() const;
  void SetCaption(std::string caption);
  std::string TooltipText() const;
  void SetTooltipText(std::string tooltip);
  bool BeginGroup() const;
  void SetBeginGroup(bool begin_group);
  bool Temporary() const;
  bool Enabled() const;
  void SetEnabled(bool enabled);
  // The 1-based position in the parent bar.
  int Index() const;
  ide::CommandBar& Parent() const;
  // A popup's own bar; IdeError for a button.
  std::shared_ptr<ide::CommandBar> CommandBar() const;

  // Connects a click sink; the number disconnects it again.
  int AddClickHandler(ClickHandler handler);
  void RemoveClickHandler(int connection);
  // What a click does: every sink in the order of connection, unless the control is disabled.
  // Returns whether a sink asked to cancel the default action.
  bool Execute();

  // Removes the control (a popup with everything in it) from its bar.
  void Delete();
  bool Deleted() const { return deleted_; }

 private:
  friend class ide::CommandBar;
  void Live() const;
  void MarkDeleted();

  ControlType type_;
  ide::CommandBar* parent_;
  bool temporary_;
  bool deleted_ = false;
  std::string caption_;
  std::string tooltip_;
  bool begin_group_ = false;
  bool enabled_ = true;
  std::shared_ptr<ide::CommandBar> popup_bar_;
  std::vector<std::pair<int, ClickHandler>> handlers_;
  int next_connection_ = 1;
};

class CommandBar : public std::enable_shared_from_this<CommandBar> {
 public:
  // `owner` is the popup whose bar this is, nothing for a bar of its own.
  CommandBar(std::string name, CommandBarControl* owner);
  CommandBar(const CommandBar&) = delete;
  CommandBar& operator=(const CommandBar&) = delete;

  std::string Name() const;
  int Count() const;
  // By 1-based index; IdeError outside 1..Count().
  std::shared_ptr<CommandBarControl> Control(int index) const;
  // The first control with exactly this caption; IdeError when there is none.
  std::shared_ptr<CommandBarControl> Control(std::string_view caption) const;
  // The same, nothing when there is none.
  std::shared_ptr<CommandBarControl> FindControl(std::string_view caption) const;
  // A new control before the control at `before` (1-based), at the end when `before` is 0;
  // IdeError for any other index.
  std::shared_ptr<CommandBarControl> Add(ControlType type, int before = 0, bool temporary = false);
  // A popup's bar goes with its popup; a bar of its own cannot be deleted (IdeError).
  void Delete();
  bool Deleted() const { return deleted_; }
  // The popup whose bar this is; nothing for a bar of its own.
  CommandBarControl* Owner() const { return owner_; }

 private:
  friend class CommandBarControl;
  void Live() const;
  void Remove(const CommandBarControl& control);
  void MarkDeleted();

  std::string name_;
  CommandBarControl* owner_;
  bool deleted_ = false;
  std::vector<std::shared_ptr<CommandBarControl>> controls_;
};

class CommandBars {
 public:
  int Count() const { return static_cast<int>(bars_.size()); }
  // By 1-based index (1 is the menu bar) or by name; IdeError when there is none.
  std::shared_ptr<CommandBar> Item(int index) const;
  std::shared_ptr<CommandBar> Item(std::string_view name) const;
  std::shared_ptr<CommandBar> Add(std::string name);

 private:
  std::vector<std::shared_ptr<CommandBar>> bars_;
};

// The names of the bars the add-ins use.
inline constexpr std::string_view kCodeWindowBar = "Code Window";

// The German menu bar of the VB6 IDE (…, "E&xtras", "&Add-Ins", "Fenster", "&Hilfe") or of the
// VBA editor (…, "E&xtras", "&Add-Ins", "&Fenster", "&?"), each menu a popup, and the code
// window's context menu "Code Window". `without` leaves out the menu of that caption, so an
// add-in can meet a menu bar that lacks it.
std::unique_ptr<CommandBars> MakeVb6CommandBars(std::string_view without = {});
std::unique_ptr<CommandBars> MakeVbaCommandBars(std::string_view without = {});

// The first control of the bar or of a popup in it, depth first, whose caption `matches`.
std::shared_ptr<CommandBarControl> FindInTree(const CommandBar& bar,
                                              const std::function<bool(std::string_view caption)>& matches);

// The controls of a bar and of every popup in it, depth first: one line each, "DEPTH<TAB>
// CAPTION<TAB>MARKS<TAB>TYPE", depth 1 for the bar's own controls, MARKS "group" for a
// control that begins a group (else "-"), TYPE "popup" or "button".
std::string MenuTree(const CommandBar& bar);

}  // namespace tessaline::ide
