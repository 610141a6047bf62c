#pragma once
// The text steps that turn the engine's HTML into the add-in's clipboard snippets: the cut at
// the marker, the forums' clean-ups and the inline styles of the all-forums form.

#include <string>
#include <string_view>

#include "tessaline/color.h"

namespace tintpress {

// Put before the code so that the engine's opening tags can be cut off with it.
inline constexpr std::string_view kMarker = "xshix ";
// The marker after the FONT conversion.
inline constexpr std::string_view kFontMarker = "xshix&nbsp;";

// `html` after the first `marker`. A marker whose blank the conversion trimmed away (the code
// was empty) is cut without it; without any marker the text stays whole.
std::string CutAtMarker(std::string_view html, std::string_view marker);

// The Brisel forum's table: every "<BR>" removed.
std::string BriselCleanUp(std::string_view table);
// The Spotlight forum's table: every "<PRE>" and "</PRE>" removed, "<FONT&nbsp;" made
// "<FONT ", every "<BR>" removed; one pass over the text.
std::string SpotlightCleanUp(std::string_view table);

// The colours that the all-forums form writes inline for the engine's span ids.
struct InlineColors {
  tessaline::Color key;
  tessaline::Color comment;
  tessaline::Color literal;
};

// Span HTML made to stand without a style sheet: blanks as "&nbsp;", the engine's breaks
// replaced by "<br />" before each line end, each span id replaced by its colour inline.
std::string InlineStyles(std::string css_html, const InlineColors& colors);

// Trailing blanks removed (VB's RTrim: blanks only, line ends stay).
std::string_view TrimTrailingBlanks(std::string_view text);

}  // namespace tintpress
