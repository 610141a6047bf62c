// The built-in menus of the two environments, in memory.
#include <initializer_list>
#include <string>
#include <string_view>

#include "tessaline/ide/command_bars.h"

namespace tessaline::ide {
namespace {

// A menu bar of popups, one per caption, each with a few commands (enough to show where an
// add-in's popup lands).
void AddMenus(CommandBar& bar, std::initializer_list<std::string_view> captions, std::string_view without) {
  for (const std::string_view caption : captions) {
    // The caption must match exactly, "&" included, for a menu to be left out; one that is not in
    // the list leaves the menus complete.
    if (caption == without) continue;
    const auto menu = bar.Add(ControlType::Popup);
    menu->SetCaption(std::string(caption));
  }
}

void AddButtons(CommandBar& bar, std::initializer_list<std::string_view> captions) {
  for (const std::string_view caption : captions) bar.Add(ControlType::Button)->SetCaption(std::string(caption));
}

void AddCodeWindowMenu(CommandBars& bars) {
  AddButtons(*bars.Add(std::string(kCodeWindowBar)),
             {"&Ausschneiden", "&Kopieren", "&Einfügen", "Eigenschaften/Methoden anzeigen", "&Haltepunkt ein/aus",
              "&Definition"});
}

}  // namespace

// The caller owns the result. The menu bar is added first and the code window's bar second, so
// they are items 1 and 2.
std::unique_ptr<CommandBars> MakeVb6CommandBars(std::string_view without) {
  auto bars = std::make_unique<CommandBars>();
  AddMenus(*bars->Add("Menüleiste"),
           {"&Datei", "&Bearbeiten", "&Ansicht", "&Projekt", "F&ormat", "&Debuggen", "&Ausführen", "Abf&rage",
            "Dia&gramm", "E&xtras", "&Add-Ins", "Fenster", "&Hilfe"},
           without);
  AddCodeWindowMenu(*bars);
  return bars;
}

// Same order of bars as in MakeVb6CommandBars, with a different set of menus.
std::unique_ptr<CommandBars> MakeVbaCommandBars(std::string_view without) {
  auto bars = std::make_unique<CommandBars>();
  AddMenus(*bars->Add("Menüleiste"),
           {"&Datei", "&Bearbeiten", "&Ansicht", "&Einfügen", "&Format", "&Debuggen", "&Ausführen", "E&xtras",
            "&Add-Ins", "&Fenster", "&?"},
           without);
  AddCodeWindowMenu(*bars);
  return bars;
}

namespace {

// Writes one line per control with depth, caption, group mark and kind between tabs, such as "2",
// "Copy", "group", "button". A popup's own controls follow directly below it, one level deeper.
void AppendTree(const CommandBar& bar, int depth, std::string& out) {
  for (int i = 1; i <= bar.Count(); ++i) {
    const auto control = bar.Control(i);
    const bool popup = control->Type() == ControlType::Popup;
    out += std::to_string(depth) + "\t" + control->Caption() + "\t" + (control->BeginGroup() ? "group" : "-") + "\t" +
           (popup ? "popup" : "button") + "\n";
    // Only popups are entered, since CommandBar() throws for a button.
    if (popup) AppendTree(*control->CommandBar(), depth + 1, out);
  }
}

}  // namespace

// Searches depth first in menu order: a popup is tested before its contents, and its contents
// before its next sibling. Returns null when nothing matches.
std::shared_ptr<CommandBarControl> FindInTree(const CommandBar& bar,
                                              const std::function<bool(std::string_view caption)>& matches) {
  for (int i = 1; i <= bar.Count(); ++i) {
    const auto control = bar.Control(i);
    if (matches(control->Caption())) return control;
    if (control->Type() == ControlType::Popup) {
      // Passes a result on only if it is not null, so the search continues with the next sibling
      // after a popup without a match.
      if (auto inner = FindInTree(*control->CommandBar(), matches)) return inner;
    }
  }
  return nullptr;
}

// Depth counts from 1 for the controls directly on the bar; the bar itself gets no line, so an
// empty one gives an empty string.
std::string MenuTree(const CommandBar& bar) {
  std::string out;
  AppendTree(bar, 1, out);
  return out;
}

}  // namespace tessaline::ide
