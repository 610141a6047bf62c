/*
 * Holds the add-ins' menus as constant tables and gives each command its name. The tables are
 * handed out as spans over static arrays, so a caller may keep them as long as the program runs.
 */
#include "designers/designer_menus.h"

namespace tintpress {
namespace {

using enum DesignerCommand;

// The literal is split after the escape because "b" and "e" are hex digits and would be read as
// part of it.
constexpr MenuItem kMain[] = {
    {"&Einstellungen", false, Settings},
    {"&\xC3\x9C" "ber ...", false, About},
};

constexpr MenuItem kVb6Context[] = {
    {"Farbig &Drucken", false, Print},
    {"Als &HTML in Zwischenablage", true, Html},
    {"Als HTML/&CSS in Zwischenablage", false, Css},
    {"HTML f\xC3\xBCr &Brisel-Forum", true, Brisel},
    {"HTML f\xC3\xBCr &Spotlight-Forum", false, Spotlight},
    {"HTML/CSS f\xC3\xBCr &alle Foren", true, AllForums},
};

// Same commands, order and groups as the VB6 table; only two captions differ.
constexpr MenuItem kVbaContext[] = {
    {"Farbig &Drucken", false, Print},
    {"Als &HTML in Zwischenablage (Classic)", true, Html},
    {"Als HTML/&CSS in Zwischenablage (Classic)", false, Css},
    {"HTML f\xC3\xBCr &Brisel-Forum", true, Brisel},
    {"HTML f\xC3\xBCr &Spotlight-Forum", false, Spotlight},
    {"HTML/CSS f\xC3\xBCr &alle Foren", true, AllForums},
};

}  // namespace

std::string_view CommandName(DesignerCommand command) {
  switch (command) {
    case Settings: return "Settings";
    case About: return "About";
    case Print: return "Print";
    case Html: return "Html";
    case Css: return "Css";
    case Brisel: return "Brisel";
    case Spotlight: return "Spotlight";
    case AllForums: return "AllForums";
  }
  // Reached only by a value outside the enumeration, which gets an empty name.
  return {};
}

std::span<const MenuItem> MainMenuItems() { return kMain; }
std::span<const MenuItem> Vb6ContextItems() { return kVb6Context; }
std::span<const MenuItem> VbaContextItems() { return kVbaContext; }

}  // namespace tintpress
