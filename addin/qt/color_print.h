#pragma once
// The add-in's colour print-out: the coloured code of the work surface in "Courier New"
// 10 pt, a header line centred above it (from setting "HeaderState"), "Seite N" in "Arial"
// 11 pt flush right below it.

#include <QString>
#include <string_view>

#include "core/quorlix_settings.h"
#include "tessaline/print/page_renderer.h"

namespace tintpress {

// "HeaderState" "0": a blank; "1": the project's name; "2": "HeaderText" (a blank when
// unset); anything else: nothing.
QString PrintHeader(const QuorlixSettings& settings, std::string_view project_name);

tessaline::print::PageStyle AddInPageStyle(const QString& header);

// The folder of PDF print-outs: setting Options/Ausgabe, else Tintpress/Ausgabe in the user's
// data folder.
QString PrintOutputFolder(const QuorlixSettings& settings);

}  // namespace tintpress
