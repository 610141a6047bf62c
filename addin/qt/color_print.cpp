/*
 * Supplies what a print job needs from the add-in: the header line, the page's fonts and caption
 * place, and the folder for PDF files. The header text is worked out first and then handed to the
 * page style, which only carries it. Header and folder are read from the settings on each call and
 * nothing is kept here, so a changed setting counts from the next print.
 */
#include "qt/color_print.h"

#include "core/frm_tintpress.h"
#include "tessaline/platform/settings_store.h"

namespace tintpress {

QString PrintHeader(const QuorlixSettings& settings, std::string_view project_name) {
  const std::string state = settings.String(settings::kHeaderState);
  if (state == "0") return QStringLiteral(" ");
  // A string_view need not end in a null character, so its length is passed along.
  if (state == "1") return QString::fromUtf8(project_name.data(), static_cast<qsizetype>(project_name.size()));
  if (state == "2") {
    const std::string text = settings.String(settings::kHeaderText);
    return text.empty() ? QStringLiteral(" ") : QString::fromStdString(text);
  }
  return {};
}

tessaline::print::PageStyle AddInPageStyle(const QString& header) {
  using tessaline::print::PrintFont;
  tessaline::print::PageStyle style;
  style.text_font = PrintFont(QString::fromUtf8(FrmTintpress::kFontName.data(),
                                                static_cast<qsizetype>(FrmTintpress::kFontName.size())),
                              FrmTintpress::kFontPoints, QFont::TypeWriter);
  style.caption_font = PrintFont(QStringLiteral("Arial"), 11, QFont::SansSerif);
  style.caption = tessaline::print::CaptionPlace::FlushRightInPrintableArea;
  style.header = header;
  return style;
}

QString PrintOutputFolder(const QuorlixSettings& settings) {
  const std::string folder = settings.String(settings::kAusgabe);
  if (!folder.empty()) return QString::fromStdString(folder);
  return QString::fromStdString((tessaline::platform::UserDataFolder() / "Tintpress" / "Ausgabe").string());
}

}  // namespace tintpress
