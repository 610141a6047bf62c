#include "gui/font_families.h"

#include <QRegularExpression>

namespace tessaline::gui {

bool IsOfferedFontFamily(const QString& family, bool is_private,
                         const QList<QFontDatabase::WritingSystem>& writing_systems) {
  if (is_private || family.isEmpty()) return false;
  // Symbol and dingbat fonts write no Latin letters (their letters map to pictures).
  if (!writing_systems.contains(QFontDatabase::Latin)) return false;
  static const QRegularExpression tex_name(QStringLiteral("^[a-z]+[0-9]+$"));
  return !tex_name.match(family).hasMatch();
}

QStringList OfferedFontFamilies() {
  QStringList offered;
  for (const QString& family : QFontDatabase::families()) {
    if (IsOfferedFontFamily(family, QFontDatabase::isPrivateFamily(family),
                            QFontDatabase::writingSystems(family))) {
      offered.append(family);
    }
  }
  return offered;
}

}  // namespace tessaline::gui
