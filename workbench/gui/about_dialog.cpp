/*
 * Fills the about dialog's content from fixed texts and colours plus the workbench's version and
 * maker link, converted from UTF-32.
 */
#include "gui/about_dialog.h"

#include "core/document_exports.h"

namespace tessaline::gui {
namespace {

// The length is passed because a view need not end in NUL.
QString Qs(std::u32string_view text) {
  return QString::fromUcs4(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

dialogs::AboutContent WorkbenchAboutContent() {
  return dialogs::AboutContent{
      {QStringLiteral("Tessaline"),
       QString::fromUtf8("Farbiger Quellcode für den Editor, für HTML-Seiten, Foren und Dokumentationen")},
      QStringLiteral("Version ") + Qs(workbench::kVersion),
      Qs(workbench::kMakerLink),
      QColor(128, 128, 128),
      QColor(192, 192, 192)};
}

}  // namespace tessaline::gui
