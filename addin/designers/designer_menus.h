#pragma once
// The menu items of the two IDE add-ins: caption, group mark and command, in menu order.

#include <span>
#include <string_view>

namespace tintpress {

enum class DesignerCommand { Settings, About, Print, Html, Css, Brisel, Spotlight, AllForums };

// The command's name in the office's command URLs ("Html" in "vnd.tessaline.tintpress:Html").
std::string_view CommandName(DesignerCommand command);

struct MenuItem {
  std::string_view caption;
  bool begins_group;
  DesignerCommand command;
};

// The popup's caption on both menus.
inline constexpr std::string_view kOwnPopupCaption = "&Tessaline";
// The VB6 add-ins of the maker share one popup on the menu bar, before "Fenster".
inline constexpr std::string_view kMakerPopupCaption = "&KOR";
inline constexpr std::string_view kMakerPopupTooltip = "Korvath";
inline constexpr std::string_view kVb6WindowMenu = "Fenster";
inline constexpr std::string_view kVbaToolsMenu = "E&xtras";

// "&Einstellungen" and "&Über ...", in the menu bar's popup.
std::span<const MenuItem> MainMenuItems();
// The six code commands of the code window's popup; the VBA editor's HTML commands carry
// "(Classic)".
std::span<const MenuItem> Vb6ContextItems();
std::span<const MenuItem> VbaContextItems();

}  // namespace tintpress
