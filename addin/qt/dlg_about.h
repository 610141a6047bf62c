#pragma once
// The add-in's texts for dlgAbout: the maker's address lines, "Tessaline 4.15", the maker's
// web address; both clickable labels in the same grey.

#include "tessaline/dialogs/about_dialog.h"

namespace tintpress {

tessaline::dialogs::AboutContent AddinAboutContent();

}  // namespace tintpress
