#include "core/highlight_command.h"

namespace tessaline::workbench {
namespace {

// A tab is not in this set, so tabs have to be expanded before trimming.
bool IsBreakOrBlank(char32_t c) { return c == U'\r' || c == U'\n' || c == U' '; }

template <class Text>
void TrimBreaksOf(Text& text) {
  std::size_t n = text.size();
  while (n > 0 && IsBreakOrBlank(static_cast<char32_t>(text[n - 1]))) --n;
  text.resize(n);
  std::size_t i = 0;
  while (i < n && IsBreakOrBlank(static_cast<char32_t>(text[i]))) ++i;
  text.erase(0, i);
}

void CallHighlighter(CSyntaxparser& engine, RichTextDocument& editor, RichTextDocument& scratch,
                     const Schema& schema) {
  if (!schema.highlighter) return;  // a schema without a highlighter leaves the text uncoloured
  engine.SetSyntax(schema.syntax);
  // The highlighter sets the editor's text from its own first thing, so the old text is freed
  // before the scanners' buffers are made.
  engine.HighlightOwnText(schema.highlighter, editor, scratch);
}

void Indent(CBeautyfier* beautyfier, int mode, RichTextDocument& editor) {
  if (!beautyfier || mode == 0) return;
  beautyfier->SetIndentMode(mode);
  // A narrow text stays narrow: the indenter only takes blanks away and puts blanks and CR LF
  // pairs in.
  if (editor.IsNarrow()) {
    std::string indented = beautyfier->Beautyfy(editor.NarrowText());
    editor.SetPairedNarrowText(std::move(indented));
  } else {
    editor.SetText(beautyfier->Beautyfy(editor.Text()));
  }
}

}  // namespace

void TrimBreaks(std::u32string& text) { TrimBreaksOf(text); }

std::u32string TrimTrailingBreaks(std::u32string_view text) {
  std::size_t n = text.size();
  while (n > 0 && IsBreakOrBlank(text[n - 1])) --n;
  return std::u32string(text.substr(0, n));
}

bool RunHighlightCommand(CSyntaxparser& engine, RichTextDocument& editor, RichTextDocument& scratch,
                         const Schema& schema, const HighlightOptions& options) {
  if (editor.Length() == 0) return false;
  editor.ExpandTabs(options.indent_width);
  // Trimmed where it is: two trimmed copies of a large text would be the run's peak. A narrow
  // text stays narrow (its line ends are pairs, and trimming takes both halves of one).
  if (editor.IsNarrow() && editor.LineEndsPaired()) {
    std::string text = editor.TakeNarrowText();
    TrimBreaksOf(text);
    editor.SetPairedNarrowText(std::move(text));
  } else {
    std::u32string text = editor.TakeText();
    TrimBreaks(text);
    editor.SetText(std::move(text));
  }
  Indent(options.beautyfier, schema.indent_mode, editor);
  engine.SetTextHighlighting(options.text_highlighting);
  engine.SetSQLHighlighting(options.sql_highlighting);
  CallHighlighter(engine, editor, scratch, schema);
  return true;
}

void RunExportHighlight(CSyntaxparser& engine, RichTextDocument& editor, RichTextDocument& scratch,
                        const Schema& schema, std::size_t indent_width, CBeautyfier* beautyfier) {
  editor.ExpandTabs(indent_width);
  RunExportHighlightOfExpandedText(engine, editor, scratch, schema, beautyfier);
}

void RunExportHighlightOfExpandedText(CSyntaxparser& engine, RichTextDocument& editor,
                                      RichTextDocument& scratch, const Schema& schema,
                                      CBeautyfier* beautyfier) {
  // VB.Net gets mode 0 here and so stays unindented, although the command indents it with mode 2.
  Indent(beautyfier, ExportIndentMode(schema), editor);
  CallHighlighter(engine, editor, scratch, schema);
}

}  // namespace tessaline::workbench
