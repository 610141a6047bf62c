// SourceToHTML and SourceToCSS and their kin: a primed document's HTML by the document route
// where it applies, otherwise by the RTF route, into the document, a string or a sink.
#include <algorithm>
#include <string>

#include "converter_steps.h"
#include "engine_tuning.h"
#include "document_html_route.h"
#include "html_document_conversion.h"
#include "html_line_writer.h"
#include "rtf_html_route.h"
#include "tessaline/csyntaxparser.h"
#include "text_scan.h"
#include "token_list.h"

namespace tessaline {
namespace {

// A document that no highlighter primed (a schema without one, text never highlighted) is
// primed first, and given a final line end, so that every line of code reaches the HTML.
bool IsPrimed(const RichTextDocument& document) {
  const bool starts_primed = document.VisitText([](auto text) {
    constexpr std::string_view kPrimingLine = "     \r\n";
    if (text.size() < kPrimingLine.size()) return false;
    for (std::size_t i = 0; i < kPrimingLine.size(); ++i) {
      if (CharAt(text, i) != static_cast<char32_t>(kPrimingLine[i])) return false;
    }
    return true;
  });
  if (!starts_primed) return false;
  for (std::size_t i = 0; i < 5; ++i) {
    if (!document.FormatAt(i).color) return false;
  }
  return true;
}

std::string ConvertDocument(const RichTextDocument& document, const ConverterContext& context,
                            HtmlDialect dialect, ConversionRoute route) {
  std::string output;
  if (route == ConversionRoute::Direct && ConvertDirectly(document, context, dialect, HtmlOutput{output})) {
    return output;
  }
  const std::string rtf = document.Rtf();
  ConvertRtf(rtf, context, dialect, HtmlOutput{output}, route != ConversionRoute::OrderedSteps);
  return output;
}

// The document's HTML piece by piece into `sink`; the document is emptied as soon as it has
// been read.
void StreamDocument(RichTextDocument& document, const ConverterContext& context, HtmlDialect dialect,
                    const CSyntaxparser::HtmlSink& sink) {
  std::string output;
  if (ConvertDirectly(document, context, dialect, HtmlOutput{output, &sink})) {
    document = RichTextDocument();
    return;
  }
  const std::string rtf = document.Rtf();
  document = RichTextDocument();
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
  c.font_padded_tags.clear();
  c.css_padded_tags.clear();
  const auto padded = [](const std::string& tag, std::string_view color_prefix) {
    ConverterContext::PaddedTag p;
    p.fits = tag.size() <= p.bytes.size();
    if (p.fits) {
      std::copy(tag.begin(), tag.end(), p.bytes.begin());
      p.length = static_cast<std::uint8_t>(tag.size());
    }
    p.opens_color = tag.starts_with(color_prefix);
    return p;
  };
  for (long index = 0; index < n; ++index) {
    c.font_open_tags.push_back(FontOpenTag(c, index));
    c.css_open_tags.push_back(CssOpenTag(c, index));
    c.font_padded_tags.push_back(padded(c.font_open_tags.back(), kFontTags.color_open_prefix));
    c.css_padded_tags.push_back(padded(c.css_open_tags.back(), kCssTags.color_open_prefix));
  }
}

static ConverterContext MakeContext(const CSyntaxparser& engine) {
  ConverterContext context;
  context.traits = TraitsOf(engine.Variant());
  context.syntax = engine.Syntax();
  context.keyword_tag = engine.KeywordTag();
  context.comment_tag = engine.CommentTag();
  context.string_tag = engine.StringTag();
  context.workers = engine.Workers();
  const EngineTuning tuning = engine.Tuning();
  context.long_line_characters = tuning.long_line_characters;
  context.line_piece_bytes = tuning.line_piece_bytes;
  return context;
}

std::string DocumentHtml(const CSyntaxparser& engine, const RichTextDocument& primed,
                         HtmlDialect dialect, ConversionRoute route) {
  return ConvertDocument(primed, MakeContext(engine), dialect, route);
}

void CSyntaxparser::SourceToHTML(RichTextDocument& rtf1) {
  ShowHtml(rtf1, HtmlOf(rtf1), color_normal_);
}

void CSyntaxparser::SourceToCSS(RichTextDocument& rtf1) {
  ShowHtml(rtf1, CssOf(rtf1), color_normal_);
}

void CSyntaxparser::ReleaseScanBuffers() {
  analysis_ = {};
  analysis_copy_.reset();
  tokens_->Release();
}

std::string CSyntaxparser::HtmlOf(RichTextDocument& rtf1) {
  ReleaseScanBuffers();  // the highlight is over; the conversion needs room of its own
  BuildFontTags();
  EnsurePrimed(rtf1);
  return ConvertDocument(rtf1, MakeContext(*this), HtmlDialect::Font, ConversionRoute::Direct);
}

std::string CSyntaxparser::CssOf(RichTextDocument& rtf1) {
  ReleaseScanBuffers();
  EnsurePrimed(rtf1);
  return ConvertDocument(rtf1, MakeContext(*this), HtmlDialect::Css, ConversionRoute::Direct);
}

void CSyntaxparser::StreamHtml(RichTextDocument&& rtf1, const HtmlSink& sink) {
  ReleaseScanBuffers();
  BuildFontTags();
  EnsurePrimed(rtf1);
  StreamDocument(rtf1, MakeContext(*this), HtmlDialect::Font, sink);
}

void CSyntaxparser::StreamCss(RichTextDocument&& rtf1, const HtmlSink& sink) {
  ReleaseScanBuffers();
  EnsurePrimed(rtf1);
  StreamDocument(rtf1, MakeContext(*this), HtmlDialect::Css, sink);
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
  const bool ends_with_line_end = document.VisitText([](auto text) {
    const std::size_t n = text.size();
    return n >= 2 && CharAt(text, n - 2) == U'\r' && CharAt(text, n - 1) == U'\n';
  });
  if (!ends_with_line_end) document.InsertText(document.Length(), U"\r\n");
  PrimeColorTable(document);
  document.SetVisible(visible);
}


}  // namespace tessaline
