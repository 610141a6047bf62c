/*
 * Turns keywords in finished snippet HTML into documentation links by plain text replacement, one
 * keyword after the other in list order. Each function builds the exact texts that can surround a
 * word, the anchor for it, and runs four replacements per word. Nothing parses the HTML, so the
 * tags searched for must match the snippet's spelling and colour exactly.
 */
#include "core/keyword_links.h"

#include <array>

#include "core/replace_all.h"

namespace tintpress {
namespace {

// The count is fixed: a word too many fails to compile, while a word too few leaves an empty entry
// that would match two blanks in a row. Adjust it with the list.
constexpr std::array<std::string_view, 135> kVb6Keywords = {
    "Access",   "AddressOf", "Alias",    "And",       "Append",     "As",       "Assert",  "Base",
    "Binary",   "Boolean",   "ByRef",    "Byte",      "ByVal",      "Call",     "Case",    "CBool",
    "CByte",    "CCur",      "CDate",    "CDbl",      "CDec",       "CInt",     "CLng",    "Close",
    "Const",    "CSng",      "CStr",     "Currency",  "CVar",       "Date",     "Debug",   "Declare",
    "DefBool",  "DefByte",   "DefCur",   "DefDate",   "DefDbl",     "DefDec",   "DefInt",  "DefLng",
    "DefObj",   "DefSng",    "DefStr",   "DefVar",    "Dim",        "Do",       "Double",  "Each",
    "Else",     "ElseIf",    "Empty",    "End",       "Enum",       "Eqv",      "Erase",   "Error",
    "Event",    "Exit",      "Explicit", "False",     "For",        "Friend",   "Function", "Get",
    "Global",   "GoSub",     "GoTo",     "If",        "Imp",        "Implements", "In",    "Input",
    "Integer",  "Is",        "LBound",   "Len",       "Let",        "Lib",      "Like",    "Line",
    "Lock",     "Long",      "Loop",     "Mod",       "Module",     "Name",     "New",     "Next",
    "Not",      "Nothing",   "Null",     "Object",    "On",         "Open",     "Option",  "Optional",
    "Or",       "Output",    "Preserve", "Print",     "Private",    "Property", "PSet",    "Public",
    "Put",      "RaiseEvent", "Random",  "Read",      "ReDim",      "Resume",   "Return",  "Select",
    "Set",      "Shared",    "Single",   "Static",    "Step",       "String",   "Sub",     "Tab",
    "Then",     "To",        "True",     "Type",      "TypeOf",     "UBound",   "Unlock",  "Until",
    "Variant",  "Wend",      "While",    "With",      "WithEvents", "Write",    "Xor",
};

// The VBA editor's list has two more words, in the places the language's word table gives
// them: "Compare" after "Close", "Database" after "CVar".
std::vector<std::string_view> VbaKeywords() {
  std::vector<std::string_view> words;
  for (std::string_view word : kVb6Keywords) {
    words.push_back(word);
    if (word == "Close") words.push_back("Compare");
    if (word == "CVar") words.push_back("Database");
  }
  return words;
}

std::string ColorText(const LinkStyle& style) { return tessaline::HexColor(style.keyword_color); }

}  // namespace

// Both lists are built on first use and live until the program ends, so callers may keep the
// reference.
const std::vector<std::string_view>& LinkKeywords(IdeKind ide) {
  static const std::vector<std::string_view> vb6(kVb6Keywords.begin(), kVb6Keywords.end());
  static const std::vector<std::string_view> vba = VbaKeywords();
  return ide == IdeKind::VB6 ? vb6 : vba;
}

// The anchor stays open; the callers add "</a>" together with whatever followed the word.
std::string KeywordAnchor(std::string_view keyword, const LinkStyle& style) {
  std::string anchor = "<a style=\"text-decoration:none; color:" + ColorText(style) + "\" href=\"";
  anchor += style.link_base;
  anchor += keyword;
  anchor += "\" target=\"_blank\">";
  anchor += keyword;
  return anchor;
}

// The blank inside the FONT tag is a plain space in both modes, so text with "&nbsp;" between
// words must already have its "<FONT&nbsp;" tags repaired, as SpotlightCleanUp does.
std::string AddFontLinks(std::string html, IdeKind ide, LinkBlank blank, const LinkStyle& style) {
  const std::string b = blank == LinkBlank::Space ? " " : "&nbsp;";
  const std::string font = "<FONT COLOR=#" + ColorText(style) + ">";
  for (std::string_view word : LinkKeywords(ide)) {
    const std::string k(word);
    const std::string a = KeywordAnchor(word, style);
    // The blanks are put back around the link so that a neighbouring keyword still finds its own:
    // in "x As New y" the blank after "As" also opens the match for "New".
    ReplaceAll(html, b + k + b, b + a + "</a>" + b);
    // The anchor carries the colour, so the FONT tags are dropped at the ends of a run. For
    // "Private Sub" in one tag, "Private" takes the opening tag with it here, and "Sub" later
    // takes "</FONT>" in the next replacement.
    ReplaceAll(html, font + k + b, a + "</a>" + b);
    ReplaceAll(html, b + k + "</FONT>", b + a + "</a>");
    ReplaceAll(html, font + k + "</FONT>", a + "</a>");
  }
  return html;
}

std::string AddInlineStyleLinks(std::string html, IdeKind ide, const LinkStyle& style) {
  // This is the span InlineStyles leaves for the key id, so the links come after that step and
  // need the same keyword colour.
  const std::string span = "<span style=\"color:#" + ColorText(style) + "\">";
  for (std::string_view word : LinkKeywords(ide)) {
    const std::string k(word);
    const std::string a = KeywordAnchor(word, style);
    ReplaceAll(html, span + k + "&nbsp;", a + "</a>&nbsp;");
    ReplaceAll(html, span + k + "</span>", a + "</a>");
    ReplaceAll(html, "&nbsp;" + k + "&nbsp;", "&nbsp;" + a + "</a>&nbsp;");
    ReplaceAll(html, "&nbsp;" + k + "</span>", "&nbsp;" + a + "</a>");
  }
  ReplaceAll(html, "</a></span>", "</a>");
  return html;
}

}  // namespace tintpress
