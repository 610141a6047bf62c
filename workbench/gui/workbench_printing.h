#pragma once
// How the workbench's print-outs look: the editor's font, "Seite N" in "Courier New" 11 pt
// centred below the text, no header.

#include <QFont>

#include "tessaline/print/page_renderer.h"

namespace tessaline::gui {

print::PageStyle WorkbenchPageStyle(const QFont& editor_font);

}  // namespace tessaline::gui
