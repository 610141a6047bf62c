#pragma once
// The engine's colours (0x00BBGGRR) as Qt colours and back.

#include <QColor>

#include "tessaline/color.h"

namespace tessaline::gui {

inline QColor ToQColor(Color color) { return QColor(RedOf(color), GreenOf(color), BlueOf(color)); }

inline Color FromQColor(const QColor& color) {
  const QColor rgb = color.toRgb();
  return MakeColor(static_cast<std::uint8_t>(rgb.red()), static_cast<std::uint8_t>(rgb.green()),
                   static_cast<std::uint8_t>(rgb.blue()));
}

}  // namespace tessaline::gui
