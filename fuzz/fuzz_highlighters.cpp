// Any bytes as source of any language: every highlighter and both converters run to the end
// without reading past the text; a highlight of the document's own text gives the same RTF as
// one of a copy (and, in the Visual Basic family and the C-style languages, one in parts on
// workers, piece by piece, as one in one piece), the streamed HTML is the HTML, and the HTML
// straight from the document and through its RTF are the HTML of the ordered steps alone.
#include <cstdint>
#include <string_view>

#include "engine_tuning.h"
#include "html_document_conversion.h"
#include "tessaline/csyntaxparser.h"
#include "tessaline/engine_error.h"
#include "tessaline/text_encoding.h"
#include "tessaline/worker_pool.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  using H = void (tessaline::CSyntaxparser::*)(tessaline::RichTextDocument&,
                                               tessaline::RichTextDocument&,
                                               std::optional<std::u32string_view>);
  static constexpr H kHighlighters[] = {
      &tessaline::CSyntaxparser::SourceToVB,     &tessaline::CSyntaxparser::SourceToVBNet,
      &tessaline::CSyntaxparser::SourceToDelphi, &tessaline::CSyntaxparser::SourceToC,
      &tessaline::CSyntaxparser::SourceToCSharp, &tessaline::CSyntaxparser::SourceToPerl,
      &tessaline::CSyntaxparser::SourceToTSQL,   &tessaline::CSyntaxparser::SourceToJava,
      &tessaline::CSyntaxparser::SourceToPHP};
  const int which = data[0] % 9;
  tessaline::CSyntaxparser engine;
  engine.SetSyntax(which < 2 ? which + 1 : which + 1);
  engine.SetTextHighlighting(data[0] & 0x10);
  engine.SetSQLHighlighting(data[0] & 0x20);
  if (data[0] & 0x40) engine.SetColorSQL(0xFF00FF);
  const std::u32string source = tessaline::DecodeInputText(
      std::string_view(reinterpret_cast<const char*>(data + 1), size - 1));
  tessaline::RichTextDocument doc, scratch;
  try {
    (engine.*kHighlighters[which])(doc, scratch, source);
  } catch (const tessaline::TokenLimitError&) {
    return 0;
  }
  const std::string rtf = doc.Rtf();
  tessaline::RichTextDocument own, own_scratch;
  own.SetText(source);
  (engine.*kHighlighters[which])(own, own_scratch, std::u32string_view(own.Text()));
  if (own.Rtf() != rtf) __builtin_trap();
  if (which != 2 && which != 5) {  // Delphi and Perl are scanned in one part
    static tessaline::WorkerPool workers(tessaline::WorkerPool::kMostHelpers);
    engine.SetTuning({.parts_from = 1, .scan_piece_bytes = 1 + size % 61});
    engine.SetWorkerPool(&workers);
    tessaline::RichTextDocument parts, parts_scratch;
    (engine.*kHighlighters[which])(parts, parts_scratch, source);
    if (parts.Rtf() != rtf) __builtin_trap();
  }

  for (auto dialect : {tessaline::HtmlDialect::Font, tessaline::HtmlDialect::Css}) {
    using tessaline::ConversionRoute;
    const std::string oracle = tessaline::DocumentHtml(engine, doc, dialect, ConversionRoute::OrderedSteps);
    if (tessaline::DocumentHtml(engine, doc, dialect, ConversionRoute::Direct) != oracle ||
        tessaline::DocumentHtml(engine, doc, dialect, ConversionRoute::ThroughRtf) != oracle) {
      __builtin_trap();
    }
  }
  tessaline::RichTextDocument css_doc, streamed_doc = doc;
  css_doc.SetRtf(rtf);
  const std::string font = engine.HtmlOf(doc);
  std::string streamed;
  const auto sink = [&streamed](std::string_view piece) { streamed += piece; };
  engine.StreamHtml(std::move(streamed_doc), sink);
  if (streamed != font) __builtin_trap();
  engine.SourceToHTML(doc);
  engine.SourceToCSS(css_doc);
  return 0;
}
