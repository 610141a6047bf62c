/*
 * Models command bars and their controls in memory as a tree: a bar shares ownership of its
 * controls, and a popup control of its own bar, while the pointers back up are plain. Callers may
 * keep a control or bar after its deletion; it is then only marked, and calls guarded by Live
 * throw kObjectNotSet. Deletion starts at a control, which leaves its parent's list first and then
 * marks everything below it. Positions are 1-based throughout.
 */
#include "tessaline/ide/command_bars.h"

#include <algorithm>
#include <utility>

#include "tessaline/ide/ide_error.h"

namespace tessaline::ide {
namespace {

[[noreturn]] void ThrowDeleted(std::string_view what) {
  throw IdeError(kObjectNotSet, std::string(what) + " has been deleted");
}

}  // namespace

CommandBarControl::CommandBarControl(ControlType type, ide::CommandBar& parent, bool temporary)
    : type_(type), parent_(&parent), temporary_(temporary) {
  // Only a popup gets a bar, so a null popup_bar_ is what marks a button elsewhere. The bar's name
  // is empty until SetCaption passes the caption on.
  if (type_ == ControlType::Popup) popup_bar_ = std::make_shared<ide::CommandBar>(std::string(), this);
}

CommandBarControl::~CommandBarControl() {
  // The popup's bar may outlive its control in someone's hands; it must not point back.
  if (popup_bar_) popup_bar_->owner_ = nullptr;
}

void CommandBarControl::Live() const {
  // Reads caption_ directly, since Caption() would call Live again.
  if (deleted_) ThrowDeleted("the control \"" + caption_ + "\"");
}

ControlType CommandBarControl::Type() const {
  Live();
  return type_;
}
std::string CommandBarControl::Caption() const {
  Live();
  return caption_;
}
void CommandBarControl::SetCaption(std::string caption) {
  Live();
  caption_ = std::move(caption);
  // Keeps the name of the popup's bar equal to the caption, which error messages about the bar
  // then show.
  if (popup_bar_) popup_bar_->name_ = caption_;
}
std::string CommandBarControl::TooltipText() const {
  Live();
  return tooltip_;
}
void CommandBarControl::SetTooltipText(std::string tooltip) {
  Live();
  tooltip_ = std::move(tooltip);
}
bool CommandBarControl::BeginGroup() const {
  Live();
  return begin_group_;
}
void CommandBarControl::SetBeginGroup(bool begin_group) {
  Live();
  begin_group_ = begin_group;
}
bool CommandBarControl::Temporary() const {
  Live();
  return temporary_;
}
bool CommandBarControl::Enabled() const {
  Live();
  return enabled_;
}
void CommandBarControl::SetEnabled(bool enabled) {
  Live();
  enabled_ = enabled;
}

// Found by identity, not caption, so controls with equal captions keep separate positions. It is
// computed on each call and shifts as siblings come and go.
int CommandBarControl::Index() const {
  Live();
  const auto& siblings = parent_->controls_;
  const auto at = std::find_if(siblings.begin(), siblings.end(), [this](const auto& c) { return c.get() == this; });
  return static_cast<int>(at - siblings.begin()) + 1;
}

ide::CommandBar& CommandBarControl::Parent() const {
  Live();
  return *parent_;
}

std::shared_ptr<ide::CommandBar> CommandBarControl::CommandBar() const {
  Live();
  if (!popup_bar_) throw IdeError(kInvalidCallOrArgument, "the button \"" + caption_ + "\" has no command bar");
  return popup_bar_;
}

int CommandBarControl::AddClickHandler(ClickHandler handler) {
  Live();
  // Numbers go up and are not reused within a control, so an old connection cannot remove a later
  // handler.
  const int connection = next_connection_++;
  handlers_.emplace_back(connection, std::move(handler));
  return connection;
}

// Without a Live check, so disconnecting after the deletion does nothing instead of throwing; an
// unknown number is ignored too.
void CommandBarControl::RemoveClickHandler(int connection) {
  std::erase_if(handlers_, [connection](const auto& h) { return h.first == connection; });
}

// Runs the handlers in the order they were added and returns whether the default action was
// cancelled. A disabled control runs none and returns false.
bool CommandBarControl::Execute() {
  Live();
  if (!enabled_) return false;
  // A sink may delete the control or disconnect sinks: run over a copy, and keep this alive.
  const std::shared_ptr<CommandBarControl> keep = shared_from_this();
  // A handler removed during the run is still called this time, and one added waits for the next
  // Execute.
  const auto handlers = handlers_;
  bool handled = false;
  bool cancel_default = false;
  for (const auto& [connection, handler] : handlers) {
    // Both flags pass from handler to handler, so a later one sees and may change what an earlier
    // one set; only cancel_default reaches the caller.
    if (handler) handler(*this, handled, cancel_default);
  }
  return cancel_default;
}

void CommandBarControl::Delete() {
  Live();
  // The parent's list may hold the last reference; without this one Remove could destroy the
  // control before MarkDeleted runs.
  const std::shared_ptr<CommandBarControl> keep = shared_from_this();
  parent_->Remove(*this);
  MarkDeleted();
}

// Works downwards only: it marks the popup's bar, which marks its own controls in turn. Taking the
// control out of its parent's list is left to the callers.
void CommandBarControl::MarkDeleted() {
  deleted_ = true;
  handlers_.clear();
  if (popup_bar_) popup_bar_->MarkDeleted();
}

CommandBar::CommandBar(std::string name, CommandBarControl* owner) : name_(std::move(name)), owner_(owner) {}

void CommandBar::Live() const {
  if (deleted_) ThrowDeleted("the command bar \"" + name_ + "\"");
}

std::string CommandBar::Name() const {
  Live();
  return name_;
}

int CommandBar::Count() const {
  Live();
  return static_cast<int>(controls_.size());
}

std::shared_ptr<CommandBarControl> CommandBar::Control(int index) const {
  Live();
  if (index < 1 || index > Count()) {
    throw IdeError(kInvalidCallOrArgument, "no control " + std::to_string(index) + " on \"" + name_ + "\"");
  }
  return controls_[static_cast<std::size_t>(index - 1)];
}

std::shared_ptr<CommandBarControl> CommandBar::Control(std::string_view caption) const {
  // FindControl makes the Live check for this call as well.
  std::shared_ptr<CommandBarControl> control = FindControl(caption);
  if (!control) {
    throw IdeError(kInvalidCallOrArgument, "no control \"" + std::string(caption) + "\" on \"" + name_ + "\"");
  }
  return control;
}

std::shared_ptr<CommandBarControl> CommandBar::FindControl(std::string_view caption) const {
  Live();
  for (const auto& control : controls_) {
    // An exact comparison: case counts, and so does the "&" in a caption. The first match wins.
    if (control->caption_ == caption) return control;
  }
  return nullptr;
}

// With before = 2 the new control goes in at offset 1 and becomes number 2; 0 appends. The highest
// accepted value is Count(), so an empty bar takes only 0.
std::shared_ptr<CommandBarControl> CommandBar::Add(ControlType type, int before, bool temporary) {
  Live();
  if (before < 0 || before > Count()) {
    throw IdeError(kInvalidCallOrArgument, "no control " + std::to_string(before) + " on \"" + name_ + "\" to add before");
  }
  auto control = std::make_shared<CommandBarControl>(type, *this, temporary);
  const auto at = before == 0 ? controls_.end() : controls_.begin() + (before - 1);
  controls_.insert(at, control);
  return control;
}

void CommandBar::Delete() {
  Live();
  // A bar without an owner is a top-level one, or a popup's bar whose control is gone; neither can
  // be deleted.
  if (owner_ == nullptr) throw IdeError(kInvalidCallOrArgument, "the command bar \"" + name_ + "\" cannot be deleted");
  // Deleting the popup control marks this bar too, through the control's MarkDeleted.
  owner_->Delete();
}

void CommandBar::Remove(const CommandBarControl& control) {
  std::erase_if(controls_, [&control](const auto& c) { return c.get() == &control; });
}

void CommandBar::MarkDeleted() {
  deleted_ = true;
  // The controls' MarkDeleted does not touch this list, so it can be walked here and cleared
  // afterwards.
  for (const auto& control : controls_) control->MarkDeleted();
  controls_.clear();
}

std::shared_ptr<CommandBar> CommandBars::Item(int index) const {
  if (index < 1 || index > Count()) {
    throw IdeError(kSubscriptOutOfRange, "no command bar " + std::to_string(index));
  }
  return bars_[static_cast<std::size_t>(index - 1)];
}

std::shared_ptr<CommandBar> CommandBars::Item(std::string_view name) const {
  for (const auto& bar : bars_) {
    if (bar->Name() == name) return bar;
  }
  throw IdeError(kSubscriptOutOfRange, "no command bar \"" + std::string(name) + "\"");
}

std::shared_ptr<CommandBar> CommandBars::Add(std::string name) {
  // No owner is given, which is why CommandBar::Delete refuses bars made here.
  bars_.push_back(std::make_shared<CommandBar>(std::move(name), nullptr));
  return bars_.back();
}

}  // namespace tessaline::ide
