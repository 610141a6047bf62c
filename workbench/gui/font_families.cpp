/*
 * Builds the editor's font list by filtering the system's families and cutting the foundry from
 * the names that remain.
 */
#include "gui/font_families.h"

#include <QRegularExpression>

namespace tessaline::gui {

bool IsOfferedFontFamily(const QString& family, bool is_private,
                         const QList<QFontDatabase::WritingSystem>& writing_systems) {
  if (is_private || family.isEmpty()) return false;
  // Symbol and dingbat fonts map letters to pictures; they may claim Latin as well.
  if (!writing_systems.contains(QFontDatabase::Latin) ||
      writing_systems.contains(QFontDatabase::Symbol)) {
    return false;
  }
  // Anchored at both ends, so "cmr10" is dropped while "Courier10" passes for its capital letter.
  static const QRegularExpression tex_name(QStringLiteral("^[a-z]+[0-9]+$"));
  static const QRegularExpression math(QStringLiteral("\\bMath\\b"));
  // Without this step "cmr10 [urw]" would miss the anchored pattern.
  const QString name = WithoutFoundry(family);
  return !tex_name.match(name).hasMatch() && !math.match(name).hasMatch();
}

QString WithoutFoundry(const QString& family) {
  static const QRegularExpression foundry(QStringLiteral("\\s*\\[[^\\]]*\\]$"));
  return QString(family).remove(foundry);
}

QStringList OfferedFontFamilies() {
  QStringList offered;
  for (const QString& family : QFontDatabase::families()) {
    if (IsOfferedFontFamily(family, QFontDatabase::isPrivateFamily(family),
                            QFontDatabase::writingSystems(family))) {
      const QString name = WithoutFoundry(family);
      // Two foundries' versions of a family shrink to the same name, which keeps the place of the
      // first.
      if (!offered.contains(name)) offered.append(name);
    }
  }
  return offered;
}

}  // namespace tessaline::gui
