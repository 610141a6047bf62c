// SourceToHTML and SourceToCSS: the document's RTF, line by line through the step tables,
// each line made self-contained, back into the document as its text.
#include <algorithm>
#include <string>
#include <vector>

#include "converter_steps.h"
#include "fast_line_conversion.h"
#include "rtf_line_protection.h"
#include "self_contained_lines.h"
#include "token_list.h"
#include "tessaline/csyntaxparser.h"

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

// A document that no highlighter primed (a schema without one, text never highlighted) is
// primed first, and given a final line end, so that every line of code reaches the HTML.
bool IsPrimed(const RichTextDocument& document) {
  const std::u32string& text = document.Text();
  if (text.size() < 7 || text.compare(0, 7, U"     \r\n") != 0) return false;
  for (std::size_t i = 0; i < 5; ++i) {
    if (!document.FormatAt(i).color) return false;
  }
  return true;
}

std::string ConvertLine(std::string_view line, const LineSteps& steps, std::size_t color_count) {
  std::string converted = ProtectRtfLine(line, color_count);
  ApplyLineSteps(converted, steps);
  return converted;
}

enum class Dialect { Font, Css };

// The ordered steps, or the one pass that gives the same for the writer's own lines.
class LineConverter {
 public:
  LineConverter(const ConverterContext& context, const LineSteps& steps, HtmlDialect dialect)
      : context_(context), steps_(steps), dialect_(dialect), one_pass_(OnePassApplies(context)) {}

  // The converted line; valid until the next call.
  const std::string& operator()(std::string_view line) {
    if (!(one_pass_ && ConvertLineOnePass(line, context_, dialect_, buffer_))) {
      buffer_ = ConvertLine(line, steps_, context_.rtf_colors.size());
    }
    return buffer_;
  }

 private:
  const ConverterContext& context_;
  const LineSteps& steps_;
  HtmlDialect dialect_;
  bool one_pass_;
  std::string buffer_;
};

// Where converted HTML goes: into `output` whole, or (with a sink) in pieces of about
// kPiece bytes, `output` then being the buffer of the next piece.
struct HtmlOutput {
  static constexpr std::size_t kPiece = 256 << 10;
  std::string& output;
  const CSyntaxparser::HtmlSink* sink = nullptr;

  void LineDone() {
    if (output.size() >= kPiece) Flush();
  }
  void Flush() {
    if (sink == nullptr || output.empty()) return;
    (*sink)(output);
    output.clear();
  }
};

// The HTML of a primed document's RTF; `context` already holds the FONT tags to use.
void ConvertRtf(std::string_view rtf, ConverterContext context, Dialect dialect, HtmlOutput out) {
  context.rtf_colors = ParseColorTable(rtf);
  CacheOpenTags(context);
  const LineSteps font_steps = FontLineSteps(context);
  const LineSteps css_steps = dialect == Dialect::Css ? CssLineSteps(context) : LineSteps();
  const LineSteps& steps = dialect == Dialect::Css ? css_steps : font_steps;
  LineConverter font_line(context, font_steps, HtmlDialect::Font);
  LineConverter convert_line(context, steps, dialect == Dialect::Css ? HtmlDialect::Css : HtmlDialect::Font);

  const std::size_t body = rtf.find("\\par ");
  std::vector<std::string_view> lines;
  if (body != std::string::npos) lines = SplitLines(rtf.substr(body));

  // Lines after the last one with any HTML (by the FONT conversion) are dropped.
  std::size_t kept = lines.size();
  std::string last_font;
  while (kept > 0) {
    last_font = font_line(lines[kept - 1]);
    if (!last_font.empty()) break;
    --kept;
  }

  RtfLineTracker tracker;
  tracker.Skip(rtf.substr(0, body == std::string::npos ? rtf.size() : body));
  const TagSet& tags = dialect == Dialect::Css ? kCssTags : kFontTags;
  const std::string_view line_end = dialect == Dialect::Css ? "<br />\r\n" : "<BR>\r\n";
  std::string& output = out.output;
  // Generous: pages never written cost no memory, a regrowth copies everything.
  output.reserve(out.sink != nullptr ? HtmlOutput::kPiece * 2 : rtf.size() * 3);
  for (std::size_t i = 0; i < kept; ++i) {
    const LineCarry carry = tracker.Line(lines[i]);
    const std::string& html = (dialect == Dialect::Font && i + 1 == kept)
                                  ? last_font
                                  : convert_line(lines[i]);
    // The cache holds the tag of every index that has one; past it there is none.
    const auto& cached = dialect == Dialect::Css ? context.css_open_tags : context.font_open_tags;
    const auto index = static_cast<std::size_t>(carry.in.color);
    const bool colored = carry.in.color != 0 && carry.color_kept && index < cached.size();
    AppendSelfContained(output, html, carry, colored ? std::string_view(cached[index]) : "", tags);
    output += line_end;
    out.LineDone();
  }
  out.Flush();
}

std::string ConvertDocument(const RichTextDocument& document, const ConverterContext& context,
                            Dialect dialect) {
  const std::string rtf = document.Rtf();
  std::string output;
  ConvertRtf(rtf, context, dialect, HtmlOutput{output});
  return output;
}

// The document's RTF converted piece by piece into `sink`; the document is emptied as soon as
// its RTF is written.
void StreamDocument(RichTextDocument& document, const ConverterContext& context, Dialect dialect,
                    const CSyntaxparser::HtmlSink& sink) {
  const std::string rtf = document.Rtf();
  document = RichTextDocument();
  std::string output;
  ConvertRtf(rtf, context, dialect, HtmlOutput{output, &sink});
}

// The document's text becomes the HTML (which is ASCII), coloured normal, caret at 0.
void ShowHtml(RichTextDocument& document, const std::string& html, Color normal) {
  document.SetText(std::u32string(html.begin(), html.end()));
  document.ColorRange(0, document.Length(), normal);
  document.SetCaret(0);
}

}  // namespace

// The tags of every index of the colour table (and of the fixed ones below 6), made once: each
// colour run and each line that carries a colour over would otherwise make its own.
void CacheOpenTags(ConverterContext& c) {
  const long n = static_cast<long>(std::max<std::size_t>(c.rtf_colors.size(), 6));
  c.font_open_tags.clear();
  c.css_open_tags.clear();
  for (long index = 0; index < n; ++index) {
    c.font_open_tags.push_back(FontOpenTag(c, index));
    c.css_open_tags.push_back(CssOpenTag(c, index));
  }
}

static ConverterContext MakeContext(const CSyntaxparser& engine) {
  ConverterContext context;
  context.traits = TraitsOf(engine.Variant());
  context.syntax = engine.Syntax();
  context.keyword_tag = engine.KeywordTag();
  context.comment_tag = engine.CommentTag();
  context.string_tag = engine.StringTag();
  return context;
}

void CSyntaxparser::SourceToHTML(RichTextDocument& rtf1) {
  ShowHtml(rtf1, HtmlOf(rtf1), color_normal_);
}

void CSyntaxparser::SourceToCSS(RichTextDocument& rtf1) {
  ShowHtml(rtf1, CssOf(rtf1), color_normal_);
}

void CSyntaxparser::ReleaseScanBuffers() {
  std::string().swap(analysis_);
  tokens_->Release();
}

std::string CSyntaxparser::HtmlOf(RichTextDocument& rtf1) {
  ReleaseScanBuffers();  // the highlight is over; the conversion needs room of its own
  BuildFontTags();
  EnsurePrimed(rtf1);
  return ConvertDocument(rtf1, MakeContext(*this), Dialect::Font);
}

std::string CSyntaxparser::CssOf(RichTextDocument& rtf1) {
  ReleaseScanBuffers();
  EnsurePrimed(rtf1);
  return ConvertDocument(rtf1, MakeContext(*this), Dialect::Css);
}

void CSyntaxparser::StreamHtml(RichTextDocument&& rtf1, const HtmlSink& sink) {
  ReleaseScanBuffers();
  BuildFontTags();
  EnsurePrimed(rtf1);
  StreamDocument(rtf1, MakeContext(*this), Dialect::Font, sink);
}

void CSyntaxparser::StreamCss(RichTextDocument&& rtf1, const HtmlSink& sink) {
  ReleaseScanBuffers();
  EnsurePrimed(rtf1);
  StreamDocument(rtf1, MakeContext(*this), Dialect::Css, sink);
}

std::string CSyntaxparser::ConvertLineFont(std::string_view line) const {
  return ConvertLine(line, FontLineSteps(MakeContext(*this)), 0);
}

std::string CSyntaxparser::ConvertLineCSS(std::string_view line) const {
  return ConvertLine(line, CssLineSteps(MakeContext(*this)), 0);
}

void CSyntaxparser::EnsurePrimed(RichTextDocument& document) const {
  if (IsPrimed(document)) return;
  const bool visible = document.Visible();
  if (!document.Text().ends_with(U"\r\n")) document.InsertText(document.Length(), U"\r\n");
  PrimeColorTable(document);
  document.SetVisible(visible);
}


}  // namespace tessaline
