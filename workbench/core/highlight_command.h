#pragma once
// The workbench's two ways of colouring the editor: the highlight command (tabs expanded,
// blank lines and blanks trimmed at both ends, the schema's highlighter) and the export
// highlight that every export runs first (tabs expanded, nothing trimmed).

#include <cstddef>
#include <string>

#include "core/schema.h"
#include "tessaline/cbeautyfier.h"
#include "tessaline/csyntaxparser.h"
#include "tessaline/rich_text_document.h"

namespace tessaline::workbench {

struct HighlightOptions {
  std::size_t indent_width = 4;
  bool text_highlighting = false;
  bool sql_highlighting = false;
  // The indenter to run first ("Code-Beautyfier" on), or none. Its IndentWidth is the
  // caller's; the commands set its IndentMode from the schema.
  CBeautyfier* beautyfier = nullptr;
};

// Removes CR, LF and blanks from the start and the end of a text, up to its first other
// character (the whole character is tested), where the text is.
void TrimBreaks(std::u32string& text);
// The same at the end alone, into a new text.
std::u32string TrimTrailingBreaks(std::u32string_view text);

// Returns false, doing nothing, when the editor is empty. Throws what the engine throws.
bool RunHighlightCommand(CSyntaxparser& engine, RichTextDocument& editor, RichTextDocument& scratch,
                         const Schema& schema, const HighlightOptions& options);
void RunExportHighlight(CSyntaxparser& engine, RichTextDocument& editor, RichTextDocument& scratch,
                        const Schema& schema, std::size_t indent_width,
                        CBeautyfier* beautyfier = nullptr);
// The same for a text that holds no tab (its tabs were expanded as it was read): no pass looks
// for one.
void RunExportHighlightOfExpandedText(CSyntaxparser& engine, RichTextDocument& editor,
                                      RichTextDocument& scratch, const Schema& schema,
                                      CBeautyfier* beautyfier = nullptr);

}  // namespace tessaline::workbench
