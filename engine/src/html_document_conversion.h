#pragma once
// A primed document's HTML: read straight from its text and formats where the one pass
// applies, otherwise through its RTF line by line (the reference the direct route must equal).

#include <string>

#include "line_html_builder.h"
#include "tessaline/csyntaxparser.h"

namespace tessaline {

enum class ConversionRoute { Direct, ThroughRtf };

// The HTML of `primed` (a document that EnsurePrimed would leave as it is) with the engine's
// colours and syntax.
std::string DocumentHtml(const CSyntaxparser& engine, const RichTextDocument& primed,
                         HtmlDialect dialect, ConversionRoute route);

}  // namespace tessaline
