#pragma once
// The converters' lines read straight from a primed document's text and formats: the same HTML
// and the same carried state as the writer's RTF lines give, without the RTF. A line is the
// characters [start, cr) after the paragraph mark at start - 2, up to the one at `cr`.

#include <string>
#include <vector>

#include "line_html_builder.h"
#include "self_contained_lines.h"
#include "tessaline/rich_text_document.h"

namespace tessaline {

// Converts one line into the first `length` bytes of `out`, which keeps the rest of its size as
// room for the next line (a string grown again would first fill it with zeros); false for a
// line with a character the writer splits into surrogates or leaves unpaired (the caller
// converts that line's RTF instead). `tags_nest`: set to whether the line's tags surely nest
// (LineHtmlBuilder::TagsNest). With `spill`, a very long line's settled bytes go into it on the
// way (LineHtmlBuilder::Spill) and `out` keeps only the rest; a line that returns false may
// have spilled some. `held_whole`: set to whether the spilling stopped on the way (the rest of
// the line was then held whole).
bool ConvertDocumentLine(const RichTextDocument& document, const std::vector<int>& rtf_index,
                         std::size_t start, std::size_t cr, const ConverterContext& context,
                         HtmlDialect dialect, std::string& out, std::size_t& length,
                         bool* tags_nest = nullptr, const LineHtmlBuilder::Spill* spill = nullptr,
                         bool* held_whole = nullptr);

// What the line inherits from the one before, as RtfLineTracker reads it from the RTF.
LineCarry DocumentLineCarry(const RichTextDocument& document, const std::vector<int>& rtf_index,
                            std::size_t start, std::size_t cr);

}  // namespace tessaline
