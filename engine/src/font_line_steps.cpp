// The FONT converter's line steps, in order.
#include "converter_steps.h"
#include "entity_table.h"
#include "rtf_line_protection.h"

namespace tessaline {
namespace {

constexpr const char* kFourBlanks = "&nbsp;&nbsp;&nbsp;&nbsp;";

std::string FontTag(Color color) { return "<FONT COLOR=#" + HexColor(color) + ">"; }

}  // namespace

void AppendEntitySteps(LineSteps& steps) {
  for (const auto& [from, to] : kEntityTable) steps.push_back(Replace(std::string(from), std::string(to)));
  // Runs after the table's "&" step, so an ampersand held as this mark is not escaped to "&amp;".
  steps.push_back(Replace(std::string(1, kReferenceAmp), "&"));
}

// An empty string means the colour has no opening tag: 0, 2, negative or out-of-range indices, and
// 5 without the sharp comment steps.
std::string FontOpenTag(const ConverterContext& c, long index) {
  switch (index) {
    case 1: return c.keyword_tag;
    case 3: return c.comment_tag;
    case 4: return c.string_tag;
    case 5: return c.traits.sharp_comment_steps ? FontTag(0xC0C0C0) : std::string();
    default:
      if (index > 5 && static_cast<std::size_t>(index) < c.rtf_colors.size()) {
        return FontTag(c.rtf_colors[static_cast<std::size_t>(index)]);
      }
      return {};
  }
}

// Only builds the list. Each step is written for the text the earlier ones leave, so moving one
// changes what later patterns meet; a form with its delimiting blank comes before the bare word.
LineSteps FontLineSteps(const ConverterContext& c) {
  const std::string& k = c.keyword_tag;
  const std::string& cm = c.comment_tag;
  const std::string& s = c.string_tag;
  const LineStep trim{LineStep::Kind::TrimTrailingSpaces, {}, {}, {}};
  LineSteps steps;
  if (c.traits.trim_before_entities) steps.push_back(trim);
  AppendEntitySteps(steps);
  if (!c.traits.trim_before_entities) steps.push_back(trim);
  if (c.traits.apostrophe_rule_always || c.syntax == 1 || c.syntax == 2) {
    // Matches a plain blank, so it must come before blanks turn into "&nbsp;".
    steps.push_back(Replace("\\par '", "\\par \\cf3'"));  // a line starting with ' is a comment
  }
  // The added blank is taken off again by the keyword step further down: "\cf1 If" becomes
  // "\cf1&nbsp;&nbsp;If", then the tag with "&nbsp;If", then the tag with "If".
  steps.push_back(Replace("\\cf1", "\\cf1 "));
  // From here on patterns spell a blank "&nbsp;". The tags come in later, so the blank inside
  // "<FONT COLOR" stays.
  steps.push_back(Replace(" ", "&nbsp;"));
  steps.push_back(Replace("\\cf0&nbsp;", "\\cf2&nbsp;"));  // uncoloured text counts as normal
  steps.push_back(Replace("\\cf0", "\\cf2"));
  steps.push_back(Replace("\\cf1&nbsp;", k));
  steps.push_back(Replace("\\cf1", k));
  steps.push_back(Replace("\\cf3&nbsp;", cm));
  steps.push_back(Replace("\\cf3", cm));
  steps.push_back(Replace(cm + cm, cm));
  steps.push_back(Replace("\\cf4&nbsp;", s));
  steps.push_back(Replace("\\cf4", s));
  if (c.traits.sharp_comment_steps) steps.push_back(Replace("\\cf5", FontTag(0xC0C0C0)));
  for (std::size_t index = 6; index < c.rtf_colors.size(); ++index) {
    const std::string tag = FontOpenTag(c, static_cast<long>(index));
    steps.push_back(Replace(ColorMark(index) + "&nbsp;", tag));
    steps.push_back(Replace(ColorMark(index), tag));
  }
  steps.push_back(Replace("\\cf2&nbsp;", "</FONT>"));
  steps.push_back(Replace("\\cf2", "</FONT>"));
  // Has to run while a brace of the text is still "\}"; once unescaped, a blank and brace in the
  // text would match and vanish.
  steps.push_back(Replace("&nbsp;&nbsp;}", ""));  // the end of the RTF
  steps.push_back(Replace("&nbsp;}", ""));
  steps.push_back(Replace(k + "&nbsp;", k));
  steps.push_back(Replace("\r", "<BR>"));
  steps.push_back(Replace("\\tab", kFourBlanks));
  steps.push_back(Replace(std::string(1, kTabMark), kFourBlanks));
  steps.push_back(Replace("\\\\", "\\"));
  steps.push_back(Replace("\\{", "{"));
  steps.push_back(Replace("\\}", "}"));
  steps.push_back(Replace("\\i\\b", "<I><B>"));
  steps.push_back(Replace("\\b\\i", "<I><B>"));
  steps.push_back(Replace("\\b0&nbsp;", "</B>"));  // the blank delimits the control word
  steps.push_back(Replace("\\b0", "</B>"));
  steps.push_back(Replace("\\b&nbsp;", "<B>"));
  steps.push_back(Replace("\\i0&nbsp;", "</I>"));
  steps.push_back(Replace("\\i0", "</I>"));
  steps.push_back(Replace("\\i&nbsp;", "<I>"));
  steps.push_back(Replace("\\ulnone&nbsp;", "</U>"));
  steps.push_back(Replace("\\ulnone", "</U>"));
  steps.push_back(Replace("\\ul&nbsp;", "<U>"));
  // Two keywords separated by one blank share one run, but a keyword after a closing quote
  // keeps its own.
  const std::string after_quote = "\"</FONT>&nbsp;" + k;
  // The merge pattern is the tail of this one, so the mark hides the sequence from the merge and
  // the step after it puts it back.
  steps.push_back(Replace(after_quote, std::string(kQuotedKeywordMark)));
  steps.push_back({LineStep::Kind::MergeKeywordRuns, "</FONT>&nbsp;" + k, " ", k});
  steps.push_back(Replace(std::string(kQuotedKeywordMark), after_quote));
  // A line that starts in normal colour has no run to close: "\par \cf0 x" has become
  // "\par&nbsp;</FONT>x" and ends as "x".
  steps.push_back(Replace("\\par&nbsp;</FONT>", ""));
  steps.push_back(Replace("\\par&nbsp;", ""));
  steps.push_back(Replace("\\par", ""));
  if (c.traits.sharp_comment_steps && c.syntax == 5) {
    steps.push_back(Replace("&nbsp;///", "///"));
  }
  steps.push_back({LineStep::Kind::CloseComment, cm, "</FONT>", c.traits.continued_comment_suffix});
  steps.push_back(Replace("</FONT></FONT>", "</FONT>"));
  // Comes last, so that a held backslash followed by "par" or "b0" is not taken for a control word
  // above.
  steps.push_back(Replace(std::string(1, kEscapedBackslash), "\\"));
  return steps;
}

}  // namespace tessaline
