// The CSS converter's line steps, in order.
#include "converter_steps.h"
#include "rtf_line_protection.h"

namespace tessaline {
namespace {

std::string StyleSpan(Color color) { return "<span style=\"color:#" + HexColor(color) + "\">"; }

}  // namespace

std::string CssOpenTag(const ConverterContext& c, long index) {
  switch (index) {
    case 1: return kKeySpan;
    case 3: return kCommentSpan;
    case 4: return kLiteralSpan;
    case 5: return kSharpCommentSpan;
    default:
      // Checked in this order, a negative index is turned away before the cast to an unsigned size
      // could make it huge.
      if (index > 5 && static_cast<std::size_t>(index) < c.rtf_colors.size()) {
        return StyleSpan(c.rtf_colors[static_cast<std::size_t>(index)]);
      }
      return {};
  }
}

// The order matters, since a step matches text that steps before it have written.
LineSteps CssLineSteps(const ConverterContext& c) {
  const std::string key = kKeySpan;
  const std::string comment = kCommentSpan;
  const std::string literal = kLiteralSpan;
  LineSteps steps;
  AppendEntitySteps(steps);
  steps.push_back({LineStep::Kind::TrimTrailingSpaces, {}, {}, {}});
  // The mark put in here becomes the comment span further down, so a line that starts with an
  // apostrophe opens as a comment.
  if (c.traits.apostrophe_rule_always || c.syntax == 1 || c.syntax == 2) {
    steps.push_back(Replace("\\par '", "\\par \\cf3'"));
  }
  // Both normal colours become one mark, so a single pair of steps can close spans later. Here and
  // below, the form with the blank goes first; otherwise the bare form would match and leave the
  // blank in the text.
  steps.push_back(Replace("\\cf0 ", "\\cf2 "));
  steps.push_back(Replace("\\cf0", "\\cf2"));
  steps.push_back(Replace("\\cf1 ", key));
  steps.push_back(Replace("\\cf1", key));
  steps.push_back(Replace("\\cf3 ", comment));
  steps.push_back(Replace("\\cf3", comment));
  steps.push_back(Replace(comment + comment, comment));
  steps.push_back(Replace("\\cf4 ", literal));
  steps.push_back(Replace("\\cf4", literal));
  steps.push_back(Replace("\\cf5", kSharpCommentSpan));
  // Indexes below 6 have steps of their own above; a table of six entries or fewer adds none here.
  for (std::size_t index = 6; index < c.rtf_colors.size(); ++index) {
    const std::string span = CssOpenTag(c, static_cast<long>(index));
    steps.push_back(Replace(ColorMark(index) + " ", span));
    steps.push_back(Replace(ColorMark(index), span));
  }
  steps.push_back(Replace("\\cf2 ", "</span>"));
  steps.push_back(Replace("\\cf2", "</span>"));
  steps.push_back(Replace("  }", ""));  // the end of the RTF
  steps.push_back(Replace(" }", ""));
  steps.push_back(Replace("\\tab", "&nbsp;&nbsp;&nbsp;&nbsp;"));
  steps.push_back(Replace(std::string(1, kTabMark), "&nbsp;&nbsp;&nbsp;&nbsp;"));
  steps.push_back(Replace("\\\\", "\\"));
  steps.push_back(Replace("\\{", "{"));
  // The add-in empties the line that ends with the RTF's closing brace; a brace the code
  // itself ends a line with is no such line, so it stays marked until then.
  const std::string text_brace = c.traits.css_drop_closing_brace_line ? std::string(1, kTextBraceMark) : "}";
  steps.push_back(Replace("\\}", text_brace));
  // The single-mark steps below need a blank after the opening mark, so two adjoining marks are
  // taken as a pair first.
  steps.push_back(Replace("\\i\\b", "<i><b>"));
  steps.push_back(Replace("\\b\\i", "<i><b>"));
  steps.push_back(Replace("\\b0 ", "</b>"));  // the blank delimits the control word
  steps.push_back(Replace("\\b0", "</b>"));
  steps.push_back(Replace("\\b ", "<b>"));
  steps.push_back(Replace("\\i0 ", "</i>"));
  steps.push_back(Replace("\\i0", "</i>"));
  steps.push_back(Replace("\\i ", "<i>"));
  steps.push_back(Replace("\\ulnone ", "</u>"));
  steps.push_back(Replace("\\ulnone", "</u>"));
  steps.push_back(Replace("\\ul ", "<u>"));
  const std::string between_keys = "</span> " + key;
  // Hides the boundary after a quote from the merge step; the step after the merge puts the same
  // text back.
  steps.push_back(Replace("\"" + between_keys, std::string(kQuotedKeywordMark)));
  steps.push_back({LineStep::Kind::MergeKeywordRuns, between_keys, "&nbsp;", key});
  steps.push_back(Replace(std::string(kQuotedKeywordMark), "\"" + between_keys));
  // Must run before the plain "\par " step, or a close with no open span would stay: "\par \cf0 x"
  // has become "\par </span>x" by now and ends as "x".
  steps.push_back(Replace("\\par </span>", ""));
  if (c.traits.css_drop_closing_brace_line) {
    steps.push_back({LineStep::Kind::DropClosingBraceLine, {}, {}, {}});
    steps.push_back(Replace(text_brace, "}"));
  }
  steps.push_back(Replace("\\par ", ""));
  steps.push_back(Replace("\\par", ""));
  if (c.traits.sharp_comment_steps && c.syntax == 5) steps.push_back(Replace(" ///", "///"));
  steps.push_back({LineStep::Kind::CloseComment, comment, "</span>", c.traits.continued_comment_suffix});
  // Adjacent marks such as "\cf0\cf2" each gave a close.
  steps.push_back(Replace("</span></span>", "</span>"));
  steps.push_back(Replace("&nbsp;", " "));
  // Comes last, so that no step above can take this backslash for the start of a control word.
  steps.push_back(Replace(std::string(1, kEscapedBackslash), "\\"));
  return steps;
}

}  // namespace tessaline
