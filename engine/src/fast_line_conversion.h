#pragma once
// One pass over a line of our RTF writer that gives exactly what the converters' ordered
// steps give. It accepts only lines in the writer's own form (the control words it writes,
// with their delimiting blanks where it writes them); for any other line it answers false and
// the caller runs the ordered steps, which stay the reference.

#include <string>
#include <string_view>

#include "converter_steps.h"
#include "line_html_builder.h"

namespace tessaline {

// Whether the one-pass form may stand in for the steps of this conversion at all: the
// workbench's converters with five distinct colour tags.
bool OnePassApplies(const ConverterContext& context);

// Converts `line` into `out` (replaced); false when the line is not in the writer's form.
bool ConvertLineOnePass(std::string_view line, const ConverterContext& context,
                        HtmlDialect dialect, std::string& out);

}  // namespace tessaline
