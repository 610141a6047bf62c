#pragma once
// The colour picker behind the colour menu: the platform colour dialog with sixteen custom
// colours that live as long as the object.

#include <QPointer>
#include <QWidget>
#include <array>
#include <functional>
#include <optional>

#include "core/workbench_settings.h"
#include "tessaline/color.h"

namespace tessaline::gui {

class ColorClass {
 public:
  using CustomColors = std::array<Color, 16>;
  // Shows `initial` with the custom colours, which it may change; returns the chosen colour,
  // or nothing when the user cancels.
  using Dialog = std::function<std::optional<Color>(Color initial, CustomColors& custom)>;

  // The first four custom colours are the saved Words, Comments, Strings and SQL colours,
  // the other twelve black. The dialog belongs to `owner`.
  ColorClass(const workbench::WorkbenchSettings& settings, QWidget* owner);

  // The chosen colour, or `color_rgb` unchanged when the dialog is cancelled. The custom
  // colours the user confirms are kept for the next call.
  Color SetColor(Color color_rgb);

  const CustomColors& Custom() const { return custom_; }
  // Replaces the platform dialog (tests).
  void SetDialog(Dialog dialog) { dialog_ = std::move(dialog); }

 private:
  QPointer<QWidget> owner_;
  CustomColors custom_{};
  Dialog dialog_;
};

}  // namespace tessaline::gui
