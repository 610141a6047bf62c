#pragma once
// The add-in's hidden work surface: two rich-text boxes whose text is "Courier New" at 10
// points. It is never seen (it would sit 5000 twips left of the screen, invisible), so it is
// an object without a window; it lives for one conversion or print-out.

#include <string_view>

#include "tessaline/rich_text_document.h"

namespace tintpress {

struct FrmTintpress {
  static constexpr std::string_view kFontName = "Courier New";
  static constexpr int kFontPoints = 10;
  static constexpr int kLeftTwips = -5000;
  static constexpr bool kVisible = false;

  tessaline::RichTextDocument RichTextBox1;
  tessaline::RichTextDocument RichTextBox2;
};

}  // namespace tintpress
