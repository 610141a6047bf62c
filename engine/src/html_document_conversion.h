#pragma once
// A primed document's HTML by one of the converters' routes, which all give the same bytes:
// - Direct: read straight from the document's text and formats where the one pass applies
//   (in blocks of lines on the engine's workers for a large document), otherwise ThroughRtf;
// - ThroughRtf: the document's RTF line by line, each line by the one pass where it applies
//   and by the ordered steps otherwise;
// - OrderedSteps: the document's RTF line by line, every line by the ordered steps alone (the
//   oracle that the tests compare the other routes against; slow).

#include <string>

#include "line_html_builder.h"
#include "tessaline/csyntaxparser.h"

namespace tessaline {

enum class ConversionRoute { Direct, ThroughRtf, OrderedSteps };

// The HTML of `primed` (a document that EnsurePrimed would leave as it is) with the engine's
// colours and syntax.
std::string DocumentHtml(const CSyntaxparser& engine, const RichTextDocument& primed,
                         HtmlDialect dialect, ConversionRoute route);

}  // namespace tessaline
