#pragma once
// Parts of a document's RTF without writing the whole of it: the colour table's numbering and
// single lines of the body.

#include <string>
#include <vector>

#include "tessaline/rich_text_document.h"

namespace tessaline {

struct RtfColorNumbering {
  std::vector<int> rtf_index;  // per palette index its \cf number (0: the default colour)
  std::vector<Color> table;    // the colour table without its empty first entry
};

// The colours numbered by first use in the text, as the writer writes the table.
RtfColorNumbering NumberRtfColors(const RichTextDocument& document);

// The body line the writer writes for the characters [start, cr) that follow a paragraph mark
// (start - 2 is its CR) and end at the paragraph mark at `cr`: "\par ", the characters, the
// format change of that paragraph mark and the blank pending before it.
std::string RtfBodyLine(const RichTextDocument& document, const std::vector<int>& rtf_index,
                        std::size_t start, std::size_t cr);

}  // namespace tessaline
