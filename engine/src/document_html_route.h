#pragma once
// The document route of the converters: a primed document's HTML read straight from its text
// and formats, in blocks of lines on the engine's workers for a large document.

#include "converter_steps.h"
#include "html_line_writer.h"
#include "tessaline/rich_text_document.h"

namespace tessaline {

// The HTML of a primed document read straight from its text and formats; false (nothing
// written) when the one pass does not apply or the text is not in the normalised form.
bool ConvertDirectly(const RichTextDocument& document, ConverterContext context, HtmlDialect dialect,
                     HtmlOutput out);

}  // namespace tessaline
