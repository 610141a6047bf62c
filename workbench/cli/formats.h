#pragma once
// The output formats of the command line.

#include <span>
#include <string_view>

namespace tessaline::cli {

enum class Format { Rtf, Font, Css, Html, Brisel, Spotlight, Doc, Xhtml };

struct FormatInfo {
  Format format;
  std::string_view name;
  std::string_view description;
  bool available;
};

std::span<const FormatInfo> Formats();
const FormatInfo* FormatByName(std::string_view name);

}  // namespace tessaline::cli
