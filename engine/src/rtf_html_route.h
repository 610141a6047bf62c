#pragma once
// The RTF route of the converters: a primed document's RTF, line by line.

#include <string_view>

#include "converter_steps.h"
#include "html_line_writer.h"

namespace tessaline {

// The HTML of a primed document's RTF; `context` already holds the FONT tags to use. With
// `one_pass_allowed`, a line goes through the one pass where it applies, otherwise always
// through the ordered steps (the oracle).
void ConvertRtf(std::string_view rtf, ConverterContext context, HtmlDialect dialect, HtmlOutput out,
                bool one_pass_allowed = true);

}  // namespace tessaline
