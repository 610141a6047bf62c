/*
 * Fills the shared about dialog with the add-in's texts and colours and shows it. The content is
 * an aggregate filled by position, so its entries must keep the order of the fields in
 * AboutContent.
 */
#include "qt/dlg_about.h"

#include <string_view>

#include "core/forum_table.h"
#include "tintpress/ctintpress.h"

namespace tintpress {
namespace {

QString Qs(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

}  // namespace

tessaline::dialogs::AboutContent AddinAboutContent() {
  return tessaline::dialogs::AboutContent{
      {QStringLiteral("Korvath"), QString::fromUtf8("Das Tool für farbige Quelltexte ..."),
       QStringLiteral("Korvath Software, Postfach 10 20 30, 10115 Berlin")},
      Qs(VersionText()),
      Qs(kMakerSite),
      QColor(128, 128, 128),
      QColor(128, 128, 128)};
}

void ShowAboutDialog() {
  tessaline::dialogs::AboutDialog dialog(AddinAboutContent());
  // exec() returns only when the dialog is closed, so the local object lives long enough.
  dialog.exec();
}

}  // namespace tintpress
