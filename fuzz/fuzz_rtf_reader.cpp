// Any bytes as RTF: the reader never crashes, what it read survives the writer and the reader
// again unchanged, and once primed its HTML read straight from the document and through the
// RTF are its HTML by the ordered steps alone.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "html_document_conversion.h"
#include "tessaline/csyntaxparser.h"
#include "tessaline/rich_text_document.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  tessaline::RichTextDocument first;
  first.SetRtf(std::string_view(reinterpret_cast<const char*>(data), size));
  tessaline::RichTextDocument second;
  second.SetRtf(first.Rtf());
  if (second.Text() != first.Text()) std::abort();
  for (std::size_t i = 0; i < first.Length(); ++i) {
    if (!(second.FormatAt(i) == first.FormatAt(i))) std::abort();
  }

  // The syntax from the input's length, so that the Visual Basic and C# rules are reached too.
  tessaline::CSyntaxparser engine;
  engine.SetSyntax(static_cast<int>(1 + size % 5));
  if (!first.Text().ends_with(U"\r\n")) first.InsertText(first.Length(), U"\r\n");
  engine.PrimeColorTable(first);
  for (auto dialect : {tessaline::HtmlDialect::Font, tessaline::HtmlDialect::Css}) {
    using tessaline::ConversionRoute;
    const std::string oracle = tessaline::DocumentHtml(engine, first, dialect, ConversionRoute::OrderedSteps);
    if (tessaline::DocumentHtml(engine, first, dialect, ConversionRoute::Direct) != oracle ||
        tessaline::DocumentHtml(engine, first, dialect, ConversionRoute::ThroughRtf) != oracle) {
      std::abort();
    }
  }
  return 0;
}
