#pragma once
// The font list of the editor (Combo1): the system's families a user can pick for code,
// without the internal names of TeX's fonts (cmr10, msbm10 ...) and of symbol fonts.

#include <QFontDatabase>
#include <QList>
#include <QString>
#include <QStringList>

namespace tessaline::gui {

// Whether a family belongs in the list: not private to the system, able to write Latin text,
// and not named the way TeX names its fonts (lower-case letters and a design size).
bool IsOfferedFontFamily(const QString& family, bool is_private,
                         const QList<QFontDatabase::WritingSystem>& writing_systems);

// The offered families of the system, in the font database's order.
QStringList OfferedFontFamilies();

}  // namespace tessaline::gui
