#pragma once
// Documentation links on the language's words in the add-in's HTML snippets. For each word of
// the list, in list order, a few case-sensitive replace-alls put a link where the word stands
// between blanks or tags, so a word inside a longer word ("Dim" in "Dimension") or in another
// case ("dim") is never linked.

#include <string>
#include <string_view>
#include <vector>

#include "tessaline/color.h"

namespace tintpress {

enum class IdeKind { VB6, VBA };

// The words that get links: 135 for the VB6 IDE, and the same with "Compare" and "Database"
// (137) for the VBA editor.
const std::vector<std::string_view>& LinkKeywords(IdeKind ide);

// What a link looks like: the keyword colour (setting "Words") and the address the keyword is
// appended to.
struct LinkStyle {
  tessaline::Color keyword_color;
  std::string link_base;
};

// The link of one keyword, up to its closing tag: "<a style=... href=...>" + keyword.
std::string KeywordAnchor(std::string_view keyword, const LinkStyle& style);

// Which blank the FONT HTML around the words has: a plain space, or "&nbsp;" (the Spotlight
// forum's text).
enum class LinkBlank { Space, Nbsp };

// Links in FONT HTML: the keyword's FONT tag or a blank before the word, a blank or
// "</FONT>" after it.
std::string AddFontLinks(std::string html, IdeKind ide, LinkBlank blank, const LinkStyle& style);

// Links in the inline-style HTML of the all-forums form: the keyword colour's span or
// "&nbsp;" before the word, "&nbsp;" or "</span>" after it; then "</a></span>" becomes
// "</a>".
std::string AddInlineStyleLinks(std::string html, IdeKind ide, const LinkStyle& style);

}  // namespace tintpress
