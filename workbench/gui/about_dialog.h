#pragma once
// The workbench's texts for dlgAbout: its name, the purpose, "Version …", the maker's address;
// "Schließen" in a light grey.

#include "tessaline/dialogs/about_dialog.h"

namespace tessaline::gui {

dialogs::AboutContent WorkbenchAboutContent();

}  // namespace tessaline::gui
