#include "rtf_html_route.h"

#include <cstdint>
#include <string>
#include <vector>

#include "rtf_document_parts.h"

namespace tessaline {
namespace {

// Entry 0 (the default colour) is kept as a placeholder so indexes match \cfN.
std::vector<Color> ParseColorTable(std::string_view rtf) {
  std::vector<Color> colors;
  const std::size_t begin = rtf.find("{\\colortbl");
  if (begin == std::string_view::npos) return colors;
  const std::size_t end = rtf.find('}', begin);
  std::string_view table = rtf.substr(begin + 10, end == std::string_view::npos ? 0 : end - begin - 10);
  auto component = [](std::string_view entry, std::string_view name) -> std::uint8_t {
    const std::size_t at = entry.find(name);
    if (at == std::string_view::npos) return 0;
    unsigned value = 0;
    for (std::size_t i = at + name.size(); i < entry.size() && entry[i] >= '0' && entry[i] <= '9'; ++i) {
      value = value * 10 + static_cast<unsigned>(entry[i] - '0');
      if (value > 255) value = 255;
    }
    return static_cast<std::uint8_t>(value);
  };
  std::size_t from = 0;
  for (std::size_t semi = table.find(';'); semi != std::string_view::npos; semi = table.find(';', from)) {
    const std::string_view entry = table.substr(from, semi - from);
    colors.push_back(MakeColor(component(entry, "\\red"), component(entry, "\\green"),
                               component(entry, "\\blue")));
    from = semi + 1;
  }
  return colors;
}

std::vector<std::string_view> SplitLines(std::string_view body) {
  std::vector<std::string_view> lines;
  std::size_t from = 0;
  for (;;) {
    const std::size_t at = body.find("\r\n", from);
    if (at == std::string_view::npos) {
      lines.push_back(body.substr(from));
      return lines;
    }
    lines.push_back(body.substr(from, at - from));
    from = at + 2;
  }
}

// A converter's lines taken from the document's RTF; with `one_pass_allowed`, by the one pass
// where it applies.
class RtfLines {
 public:
  RtfLines(std::string_view rtf, const ConverterContext& context, HtmlDialect dialect, bool one_pass_allowed)
      : font_steps_(FontLineSteps(context)),
        css_steps_(dialect == HtmlDialect::Css ? CssLineSteps(context) : LineSteps()),
        font_line_(context, font_steps_, HtmlDialect::Font, one_pass_allowed),
        css_line_(context, css_steps_, HtmlDialect::Css, one_pass_allowed) {
    const std::size_t body = rtf.find("\\par ");
    if (body != std::string::npos) lines_ = SplitLines(rtf.substr(body));
    tracker_.Skip(rtf.substr(0, body == std::string::npos ? rtf.size() : body));
  }

  std::size_t size() const { return lines_.size(); }
  std::string_view Convert(std::size_t i, HtmlDialect dialect) {
    return dialect == HtmlDialect::Css ? css_line_(lines_[i]) : font_line_(lines_[i]);
  }
  // Convert, the HTML handed over (not copied).
  std::string Take(std::size_t i, HtmlDialect dialect) {
    return std::move(dialect == HtmlDialect::Css ? css_line_(lines_[i]) : font_line_(lines_[i]));
  }
  // Whether the line is "\\par " alone: a paragraph mark without text or format change.
  bool IsBareParagraphMark(std::size_t i) const { return lines_[i] == "\\par "; }
  // Whether the tags of the line last converted are known to nest: not from the RTF.
  bool LastNests() const { return false; }
  // In order, from the first line.
  LineCarry Carry(std::size_t i) { return tracker_.Line(lines_[i]); }

 private:
  LineSteps font_steps_, css_steps_;
  LineConverter font_line_, css_line_;
  std::vector<std::string_view> lines_;
  RtfLineTracker tracker_;
};

}  // namespace

void ConvertRtf(std::string_view rtf, ConverterContext context, HtmlDialect dialect, HtmlOutput out,
                bool one_pass_allowed) {
  context.rtf_colors = ParseColorTable(rtf);
  CacheOpenTags(context);
  RtfLines lines(rtf, context, dialect, one_pass_allowed);
  ConvertLines(lines, context, dialect, out, rtf.size() * 3);
}

}  // namespace tessaline
