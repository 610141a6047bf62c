/*
 * Lets the user pick one colour and carries the dialog's custom colours from call to call, by way
 * of a working copy that replaces the kept set only after acceptance.
 */
#include "gui/color_class.h"

#include <QColorDialog>
#include <algorithm>

#include "tessaline/print/qt_text_format.h"

namespace tessaline::gui {
using print::FromQColor;
using print::ToQColor;

namespace {

std::optional<Color> RunColorDialog(QWidget* owner, Color initial,
                                    ColorClass::CustomColors& custom) {
  // The dialog's custom colours are process-wide; ours are put in before and read back after.
  const int count = std::min(QColorDialog::customCount(), static_cast<int>(custom.size()));
  for (int i = 0; i < count; ++i)
    QColorDialog::setCustomColor(i, ToQColor(custom[static_cast<std::size_t>(i)]));
  QColorDialog dialog(ToQColor(initial), owner);
  // Leaving here skips the read-back, so `custom` still holds what the caller passed in.
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  for (int i = 0; i < count; ++i)
    custom[static_cast<std::size_t>(i)] = FromQColor(QColorDialog::customColor(i));
  return FromQColor(dialog.selectedColor());
}

}  // namespace

ColorClass::ColorClass(const workbench::WorkbenchSettings& settings, QWidget* owner)
    : owner_(owner) {
  namespace key = workbench::settings;
  custom_[0] = settings.ColorValue(key::kWords);
  custom_[1] = settings.ColorValue(key::kComments);
  custom_[2] = settings.ColorValue(key::kStrings);
  custom_[3] = settings.ColorValue(key::kSQL);
}

Color ColorClass::SetColor(Color color_rgb) {
  // A cancelled dialog leaves the custom colours as they were.
  CustomColors custom = custom_;
  // A dialog given to SetDialog takes precedence and gets the same working copy as the platform
  // one.
  const std::optional<Color> chosen =
      dialog_ ? dialog_(color_rgb, custom) : RunColorDialog(owner_.data(), color_rgb, custom);
  // The caller gets its own colour back and cannot tell cancelling from choosing that same colour
  // again.
  if (!chosen) return color_rgb;
  custom_ = custom;
  return *chosen;
}

}  // namespace tessaline::gui
