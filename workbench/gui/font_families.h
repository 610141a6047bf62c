#pragma once
// The font list of the editor (Combo1): the system's families a user can pick for code, by
// their plain names, without the internal names of TeX's fonts (cmr10, msbm10 ...), math
// fonts and symbol fonts.

#include <QFontDatabase>
#include <QList>
#include <QString>
#include <QStringList>

namespace tessaline::gui {

// Whether a family belongs in the list: not private to the system, able to write Latin text,
// no symbol or math font, and not named the way TeX names its fonts (lower-case letters and a
// design size).
bool IsOfferedFontFamily(const QString& family, bool is_private,
                         const QList<QFontDatabase::WritingSystem>& writing_systems);

// "Nimbus Sans [urw]" → "Nimbus Sans": the font database names a family that several
// foundries make with the foundry; the HTML and the editor want the family.
QString WithoutFoundry(const QString& family);

// The offered families of the system, each once, in the font database's order.
QStringList OfferedFontFamilies();

}  // namespace tessaline::gui
