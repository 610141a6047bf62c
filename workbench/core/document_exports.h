#pragma once
// The workbench's exports: the export highlight, the engine's conversion, then the templates
// of the FONT fragment, the two forum snippets, the HTML document and the XHTML document. Each
// leaves its text in the editor, as the window does, and returns it. The Write functions build
// the same texts in one pass from the conversion's pieces, as UTF-8, for callers that write
// them out (the command line) without holding a page whole.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "core/schema.h"
#include "core/stream_replace.h"
#include "tessaline/cbeautyfier.h"
#include "tessaline/csyntaxparser.h"
#include "tessaline/rich_text_document.h"

namespace tessaline::workbench {

inline constexpr std::u32string_view kVersion = U"4.15";
inline constexpr std::u32string_view kMakerLink = U"https://tessaline.example.org/";
inline constexpr std::u32string_view kCreditText = U"Erstellt mit Tessaline 4.15, dem Werkzeug f\u00fcr farbigen Quellcode";

struct ExportOptions {
  std::string font_name = "Courier New";  // the editor font, UTF-8
  int font_size = 10;                     // points
  bool border = false;                    // Options/Border: framed forum snippets
  std::size_t indent_width = 4;
  CBeautyfier* beautyfier = nullptr;      // "Code-Beautyfier" on, or none
  // The XHTML document carries its style sheet in a <style> element instead of linking
  // "orvane.css" (a page that stands alone, e.g. on standard output).
  bool inline_style_sheet = false;
};

enum class Forum { Brisel, Spotlight };

// FONT size for the editor size: 8 → "1", 12 → "3", 14 → "4", 16 → "5", any other → "2".
std::u32string HtmlFontSize(int points);
// The snippets' CSS size: points + 2, but 11 for 8 points.
int CssFontSize(int points);
// The forum snippets' header by schema number; empty for T-SQL (CE) and plain text.
std::u32string_view ForumLabel(int schema_number);

std::u32string FontFragment(CSyntaxparser& engine, RichTextDocument& editor,
                            RichTextDocument& scratch, const Schema& schema,
                            const ExportOptions& options);
std::u32string ForumSnippet(CSyntaxparser& engine, RichTextDocument& editor,
                            RichTextDocument& scratch, const Schema& schema,
                            const ExportOptions& options, Forum forum);
// The documents without the final CR LF that their files end with (see DocumentFileBytes).
std::u32string HtmlDocument(CSyntaxparser& engine, RichTextDocument& editor,
                            RichTextDocument& scratch, const Schema& schema,
                            const ExportOptions& options, std::u32string_view name);
std::u32string XhtmlDocument(CSyntaxparser& engine, RichTextDocument& editor,
                             RichTextDocument& scratch, const Schema& schema,
                             const ExportOptions& options, std::u32string_view title);

// The engine's HTML (or CSS) conversion handing its output, ASCII, to a sink.
using HtmlWriter = std::function<void(const ByteSink&)>;
void WriteFontFragment(const ExportOptions& options, const HtmlWriter& html, const ByteSink& out);
void WriteForumSnippet(const Schema& schema, const ExportOptions& options, Forum forum,
                       const HtmlWriter& html, const ByteSink& out);
// The documents as HtmlDocument and XhtmlDocument make them (DocumentEncoder stores them).
void WriteHtmlDocument(const ExportOptions& options, std::u32string_view name,
                       const HtmlWriter& html, const ByteSink& out);
void WriteXhtmlDocument(const ExportOptions& options, std::u32string_view title,
                        const HtmlWriter& css, const ByteSink& out);

// Text for HTML content or an attribute: & < > " become entities.
std::u32string EscapeHtmlText(std::u32string_view text);
// A font name as a CSS value inside a style attribute: every character but letters, digits,
// blanks, "-" and "_" is escaped for CSS ("\;"), then the whole for HTML, so a name can end
// neither the declaration nor the attribute. An ordinary name stays as it is.
std::u32string EscapeCssFontName(std::u32string_view name);

// Documents are stored in the encoding they declare, followed by CR LF; a character outside
// it becomes a numeric character reference.
enum class Charset { Windows1252, Latin1 };
std::string DocumentFileBytes(std::u32string_view document, Charset charset);
// The same for a document that comes in UTF-8 pieces (a character may be split between two):
// the bytes go to `next` as they are made, the final CR LF at Finish.
class DocumentEncoder {
 public:
  DocumentEncoder(Charset charset, ByteSink next) : charset_(charset), next_(std::move(next)) {}
  void Write(std::string_view utf8);
  void Finish();
  ByteSink AsSink() {
    return [this](std::string_view piece) { Write(piece); };
  }

 private:
  Charset charset_;
  ByteSink next_;
  std::string partial_;  // the start of a character that the next piece completes
  std::string bytes_;
};

// The style sheet that XHTML documents link, "orvane.css".
std::string_view StyleSheet();

}  // namespace tessaline::workbench
