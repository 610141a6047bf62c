#pragma once
// The table that frames a snippet for a web forum: with a border, a title row and a grey
// footer, or plain; both end with the footer line "Code eingefügt mit" and the link to the
// maker's site.

#include <string>
#include <string_view>

namespace tintpress {

// The maker's site, which the footer links.
inline constexpr std::string_view kMakerSite = "https://tessaline.example.org/";
// The footer's version text.
std::string_view VersionText();  // "Tessaline 4.15"

enum class TableFrame { Plain, Border };

// `body` is the snippet followed by CR LF; `title` heads the bordered table ("VB-Code:").
std::string ForumTable(std::string_view body, std::string_view title, TableFrame frame);

}  // namespace tintpress
