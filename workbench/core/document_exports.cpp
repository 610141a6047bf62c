/*
 * Builds the export texts for highlighted source code, as FONT markup, forum snippets and complete
 * HTML or XHTML pages, and encodes them for a file. The functions that take the engine run the
 * highlighting, convert the editor's content, copy it out, wrap it with the matching Write
 * function and put the result back into the editor. The Write functions know no editor and send
 * UTF-8 pieces to a sink in page order. DocumentFileBytes encodes a finished text in one go;
 * DocumentEncoder does it piece by piece and carries a character cut between two pieces over to
 * the next call.
 */
#include "core/document_exports.h"

#include "core/highlight_command.h"
#include "tessaline/text_encoding.h"

namespace tessaline::workbench {
namespace {

constexpr std::string_view kCrLf = "\r\n";

std::u32string Wide(std::string_view utf8) { return U32(utf8); }
std::string Utf8(std::u32string_view text) { return EncodeUtf8(text); }

// The export highlight and the FONT conversion: the editor text is then the HTML.
std::u32string FontHtml(CSyntaxparser& engine, RichTextDocument& editor, RichTextDocument& scratch,
                        const Schema& schema, const ExportOptions& options) {
  RunExportHighlight(engine, editor, scratch, schema, options.indent_width, options.beautyfier);
  engine.SourceToHTML(editor);
  return editor.Text();
}

std::string FontOpening(const ExportOptions& options) {
  // The name is escaped because it stands in a quoted attribute, which a quote in it would end
  // early. FixedSys follows as the fallback. Courier New at 12 points gives the face list Courier
  // New,FixedSys and size 3.
  return "<FONT Color=Black FACE=\"" + Utf8(EscapeHtmlText(Wide(options.font_name))) + ",FixedSys\" Size=" +
         Utf8(HtmlFontSize(options.font_size)) + ">";
}

// A text the editor holds (the conversion's HTML) as a writer of its bytes.
HtmlWriter WriterOf(std::u32string_view text) {
  // The lambda keeps a view, not the text, so the text must outlive the writer; the callers below
  // hold it in a local until Finish returns.
  return [text](const ByteSink& sink) { sink(Utf8(text)); };
}

// The text a Write function makes; the editor shows it (its line ends as the editor keeps
// them), the caller gets it exactly as built, which is what goes into a file.
template <typename Write>
std::u32string Finish(RichTextDocument& editor, const Write& write) {
  std::string utf8;
  write([&utf8](std::string_view piece) { utf8.append(piece); });
  std::u32string text = Wide(utf8);
  editor.SetText(std::u32string_view(text));
  return text;
}

// The style sheet in a <style> element; its CDATA marks (inside CSS comments) keep an XML
// reader from taking the sheet's text for markup. Its lines end in CR LF, the last in none.
void WriteInlineStyleSheet(const ByteSink& out) {
  out("<style type=\"text/css\">/*<![CDATA[*/\r\n");
  std::string_view sheet = StyleSheet();
  std::string lines;
  lines.reserve(sheet.size() + sheet.size() / 16);
  for (std::size_t i = 0; i < sheet.size(); ++i) {
    // Drops the CR of a CR LF pair, because the LF puts both back; otherwise the pair would become
    // CR CR LF. A lone CR is copied.
    if (sheet[i] == '\r' && i + 1 < sheet.size() && sheet[i + 1] == '\n') continue;
    if (sheet[i] == '\n') {
      lines += kCrLf;
    } else {
      lines += sheet[i];
    }
  }
  while (lines.ends_with(kCrLf)) lines.resize(lines.size() - kCrLf.size());
  out(lines);
  out("\r\n/*]]>*/</style>");
}

// Writes `text` to `out` with every " " made "&nbsp;" and the <PRE>, </PRE> and <BR> tags
// left out, in the order the Spotlight forum's clean-up has always made them.
void WriteSpotlightHtml(const HtmlWriter& html, const ByteSink& out) {
  // The stages are built from last to first, because each needs the sink of the one after it; the
  // text itself runs from pre to breaks. blanks also replaces the blank after FONT in a tag, and
  // font_tag, coming later, puts that one back so that the tag keeps its name.
  StreamReplace breaks("<BR>", "", out);
  StreamReplace font_tag("<FONT&nbsp;", "<FONT ", breaks.AsSink());
  StreamReplace blanks(" ", "&nbsp;", font_tag.AsSink());
  StreamReplace pre_end("</PRE>", "", blanks.AsSink());
  StreamReplace pre("<PRE>", "", pre_end.AsSink());
  html(pre.AsSink());
  // Finished in the direction of flow: what a stage still gives out on finishing has to pass
  // through the later stages before they are finished.
  pre.Finish();
  pre_end.Finish();
  blanks.Finish();
  font_tag.Finish();
  breaks.Finish();
}

}  // namespace

std::u32string HtmlFontSize(int points) {
  switch (points) {
    case 8: return U"1";
    case 12: return U"3";
    case 14: return U"4";
    case 16: return U"5";
    default: return U"2";
  }
}

// 8 gives 11 and 10 gives 12; adding 2 alone would give 10 for 8.
int CssFontSize(int points) { return points == 8 ? 11 : points + 2; }

// Number 8 and unknown numbers have no label; a snippet with a border then gets an empty heading
// cell.
std::u32string_view ForumLabel(int schema_number) {
  switch (schema_number) {
    case 1: return U"VB-Code:";
    case 2: return U"VB.Net-Code:";
    case 3: return U"Delphi-Code:";
    case 4: return U"C#-Code:";
    case 5: return U"C/C++-Code:";
    case 6: return U"Perl-Code:";
    case 7: return U"TSQL-Code:";
    case 9: return U"Java-Code:";
    case 10: return U"PHP-Code:";
    default: return U"";
  }
}

// Goes over the input once, so the ampersands it writes are not escaped again. Apostrophes stay as
// they are, so the result suits text and double-quoted attributes, not single-quoted ones.
std::u32string EscapeHtmlText(std::u32string_view text) {
  std::u32string out;
  out.reserve(text.size());
  for (char32_t c : text) {
    switch (c) {
      case U'&': out += U"&amp;"; break;
      case U'<': out += U"&lt;"; break;
      case U'>': out += U"&gt;"; break;
      case U'"': out += U"&quot;"; break;
      default: out.push_back(c);
    }
  }
  return out;
}

std::u32string EscapeCssFontName(std::u32string_view name) {
  std::u32string css;
  css.reserve(name.size());
  for (char32_t c : name) {
    const bool plain = c > 0x7F || (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') ||
                       (c >= U'0' && c <= U'9') || c == U' ' || c == U'-' || c == U'_';
    if (c < 0x20 || c == 0x7F) {
      // A control character cannot be escaped by itself in CSS: its code point can.
      constexpr std::u32string_view kHex = U"0123456789ABCDEF";
      css += U'\\';
      // 0x0A gives \A and a blank, 0x1F gives \1F and a blank. The blank ends the escape; without
      // it a following A would be read as another hex digit.
      if (c >= 0x10) css += kHex[c >> 4];
      css += kHex[c & 0xF];
      css += U' ';
      continue;
    }
    if (!plain) css += U'\\';
    css += c;
  }
  // HTML escaping comes second, because the browser undoes it first, before it reads the CSS. In
  // the other order the CSS step would put backslashes before the ampersand and semicolon of an
  // entity.
  return EscapeHtmlText(css);
}

void WriteFontFragment(const ExportOptions& options, const HtmlWriter& html, const ByteSink& out) {
  out(FontOpening(options));
  out(kCrLf);
  html(out);
  out("</FONT>");
}

void WriteForumSnippet(const Schema& schema, const ExportOptions& options, Forum forum,
                       const HtmlWriter& html, const ByteSink& write) {
  // The Brisel forum's snippet loses every <BR>, the template's own text included.
  StreamReplace breaks("<BR>", "", write);
  // For the other forums the text goes straight to write, and breaks receives nothing.
  const ByteSink out = forum == Forum::Brisel ? breaks.AsSink() : write;
  const std::string font = Utf8(EscapeCssFontName(Wide(options.font_name)));
  const std::string size = std::to_string(CssFontSize(options.font_size));
  if (options.border) {
    out("<table align=\"center\" border=\"1\" cellpadding=\"4\" cellspacing=\"1\" "
        "width=\"98%\"style=\"border-collapse:collapse;font-family:Arial;font-size:12;\">"
        "<tbody>"
        "<tr><td style=\"background-color:#EBEBEB;\"><b>");
    out(Utf8(ForumLabel(schema.number)));
    out("</b></td></tr><tr><td style=\"background-color:#FFFFFF;font-family:" + font +
        ";font-size:" + size + ";\">");
  } else {
    out("<table style=\"border-collapse:collapse;\"><tbody>"
        "<tr><td style=\"font-family:" + font + ";font-size:" + size + ";\">");
  }
  if (forum == Forum::Spotlight) {
    WriteSpotlightHtml(html, out);
  } else {
    html(out);
  }
  out(kCrLf);
  out(options.border ? "</td></tr><tr><td style=\"background-color:#EBEBEB;font-size:10;\">"
                     : "</td></tr><tr><td style=\"font-size:10;\">");
  // C3 BC is the UTF-8 form of U+00FC. The g after it is not a hex digit and so ends the escape; a
  // letter from a to f would be taken into it.
  out("Code eingef\xC3\xBCgt mit <b><a href=\"" + Utf8(kMakerLink) + "\" target=\"_blank\">Tessaline " +
      Utf8(kVersion) + "</a></b></td></tr></tbody></table>");
  breaks.Finish();
}

void WriteHtmlDocument(const ExportOptions& options, std::u32string_view name,
                       const HtmlWriter& html, const ByteSink& out) {
  const std::string title = Utf8(EscapeHtmlText(name));
  // The page declares windows-1252, so its text has to be encoded with Charset::Windows1252 for
  // the declaration to hold.
  out("<html>\r\n"
      "<head>\r\n"
      "    <meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\">\r\n"
      "    <meta name=\"GENERATOR\" content=\"Tessaline " + Utf8(kVersion) + "\">\r\n"
      "    <title>" + title + "</title>\r\n"
      "</head>\r\n"
      "<body>\r\n"
      "\r\n"
      "<h2><font face=\"Arial\" color=\"#003060\"><b>" + title + "</b></font></h2>\r\n"
      "<hr size=\"2\" color=\"#003060\">\r\n"
      "<table width=\"100%\"><tr><td></td><td></td></tr>\r\n"
      "<tr><td align=\"right\">&nbsp;</font></td><td></font></td></tr>\r\n"
      "</table>\r\n");
  out(FontOpening(options));
  out(kCrLf);
  html(out);
  out("\r</FONT>\r\n"
      "\r\n"
      "<hr size=\"2\" color=\"#003060\">\r\n"
      "<p align=\"right\"><font size=\"1\" color=\"#003060\"face=\"Arial\"><a style=\"text-decoration: "
      "none\" href=\"" + Utf8(kMakerLink) + "\" target= \"_blank\">" + Utf8(kCreditText) + "</a></font></p>\r\n"
      "</body>\r\n"
      "</html>");
}

void WriteXhtmlDocument(const ExportOptions& options, std::u32string_view title,
                        const HtmlWriter& css, const ByteSink& out) {
  const std::string escaped = Utf8(EscapeHtmlText(title));
  // This page declares iso-8859-1, unlike WriteHtmlDocument, so the charset used for encoding has
  // to differ between the two.
  out("<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Transitional//EN\" "
      "\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-transitional.dtd\">\r\n"
      "\r\n"
      "<html xmlns=\"http://www.w3.org/1999/xhtml\" lang=\"de\">\r\n"
      "\r\n"
      "<head>\r\n"
      "<meta http-equiv=\"content-type\" content=\"text/html; charset=iso-8859-1\" />\r\n"
      "<title>" + escaped + "</title>\r\n");
  if (options.inline_style_sheet) {
    WriteInlineStyleSheet(out);
  } else {
    out("<link rel=\"stylesheet\" type=\"text/css\" href=\"orvane.css\" />");
  }
  out("\r\n"
      "</head>\r\n"
      "\r\n"
      "<body>\r\n"
      "\r\n"
      "<span id=\"hlinebig\">" + escaped + "</span>\r\n"
      "<hr />\r\n"
      "\r\n"
      "<span id=\"code\">\r\n");
  // Despite its name, css writes the converted code, not the style sheet.
  css(out);
  out("\r\n"
      "</span>\r\n"
      "\r\n"
      "<hr />\r\n"
      "\r\n"
      "<p id=\"copyright\"><a href=\"" + Utf8(kMakerLink) + "\">" + Utf8(kCreditText) + "</a></p>\r\n"
      "\r\n"
      "</body>\r\n"
      "</html>");
}

std::u32string FontFragment(CSyntaxparser& engine, RichTextDocument& editor,
                            RichTextDocument& scratch, const Schema& schema,
                            const ExportOptions& options) {
  const std::u32string html = FontHtml(engine, editor, scratch, schema, options);
  return Finish(editor, [&](const ByteSink& out) { WriteFontFragment(options, WriterOf(html), out); });
}

std::u32string ForumSnippet(CSyntaxparser& engine, RichTextDocument& editor,
                            RichTextDocument& scratch, const Schema& schema,
                            const ExportOptions& options, Forum forum) {
  const std::u32string html = FontHtml(engine, editor, scratch, schema, options);
  return Finish(editor, [&](const ByteSink& out) {
    WriteForumSnippet(schema, options, forum, WriterOf(html), out);
  });
}

std::u32string HtmlDocument(CSyntaxparser& engine, RichTextDocument& editor,
                            RichTextDocument& scratch, const Schema& schema,
                            const ExportOptions& options, std::u32string_view name) {
  const std::u32string html = FontHtml(engine, editor, scratch, schema, options);
  return Finish(editor, [&](const ByteSink& out) { WriteHtmlDocument(options, name, WriterOf(html), out); });
}

std::u32string XhtmlDocument(CSyntaxparser& engine, RichTextDocument& editor,
                             RichTextDocument& scratch, const Schema& schema,
                             const ExportOptions& options, std::u32string_view title) {
  // The same steps as in FontHtml, but with the CSS conversion. The body is copied out because
  // Finish replaces the editor's text.
  RunExportHighlight(engine, editor, scratch, schema, options.indent_width, options.beautyfier);
  engine.SourceToCSS(editor);
  const std::u32string body = editor.Text();
  return Finish(editor, [&](const ByteSink& out) { WriteXhtmlDocument(options, title, WriterOf(body), out); });
}

namespace {

void AppendEncoded(char32_t c, Charset charset, std::string& bytes) {
  std::optional<unsigned char> byte;
  if (charset == Charset::Windows1252) {
    byte = ToWindows1252(c);
    // A byte from 80 to 9F that decodes to its own value is a control code without a Windows-1252
    // character, so it goes out as a reference. U+20AC has byte 80, which decodes to 0x20AC, so it
    // stays a byte; in the other charset it becomes reference 8364.
    if (byte && *byte >= 0x80 && *byte <= 0x9F && FromWindows1252(*byte) == *byte) byte.reset();
  } else if (c <= 0xFF) {
    byte = static_cast<unsigned char>(c);
  }
  if (byte) {
    bytes.push_back(static_cast<char>(*byte));
  } else {
    bytes += "&#" + std::to_string(static_cast<unsigned long>(c)) + ";";
  }
}

// The length of the UTF-8 sequence that `lead` starts (1 for a byte that starts none).
std::size_t SequenceLength(unsigned char lead) {
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  if (lead >= 0xE0) return lead <= 0xEF ? 3 : 1;
  // C0 and C1 could start only overlong forms, and 80 to BF are continuation bytes, so these count
  // as one byte.
  if (lead >= 0xC2) return 2;
  return 1;
}

}  // namespace

std::string DocumentFileBytes(std::u32string_view document, Charset charset) {
  std::string bytes;
  bytes.reserve(document.size() + 2);
  for (char32_t c : document) AppendEncoded(c, charset, bytes);
  // Added to an empty document too, which then has two bytes; DocumentEncoder::Finish ends its
  // output the same way.
  bytes += "\r\n";
  return bytes;
}

void DocumentEncoder::Write(std::string_view utf8) {
  // ASCII, which is nearly all of a page (the conversions' HTML is all ASCII), stands for
  // itself in both charsets: such a piece goes on as it is.
  if (partial_.empty()) {
    unsigned char high = 0;  // no early exit: the compiler makes vector code of it
    // One byte with bit 7 set leaves it set in high, so high < 0x80 means the piece is pure ASCII.
    // This path needs an empty partial_, or the piece would overtake the held character.
    for (const char c : utf8) high |= static_cast<unsigned char>(c);
    if (high < 0x80) {
      if (!utf8.empty()) next_(utf8);
      return;
    }
  }
  bytes_.clear();
  std::size_t i = 0;
  if (!partial_.empty()) {
    // Complete the character the last piece began.
    const std::size_t wanted = SequenceLength(static_cast<unsigned char>(partial_[0]));
    // Takes no more than the character lacks: with C3 held and a piece starting with BC, wanted is
    // 2 and n is 1.
    const std::size_t n = std::min(wanted - partial_.size(), utf8.size());
    partial_.append(utf8.substr(0, n));
    i = n;
    // A short piece may not complete it, as when a four-byte character arrives byte by byte.
    if (partial_.size() < wanted) return;
    for (char32_t c : U32(partial_)) AppendEncoded(c, charset_, bytes_);
    partial_.clear();
  }
  while (i < utf8.size()) {
    // ASCII, which is nearly all of a page, stands for itself in both charsets.
    std::size_t ascii = i;
    while (ascii < utf8.size() && static_cast<unsigned char>(utf8[ascii]) < 0x80) ++ascii;
    bytes_.append(utf8.substr(i, ascii - i));
    i = ascii;
    if (i == utf8.size()) break;
    std::size_t end = i;
    while (end < utf8.size() && static_cast<unsigned char>(utf8[end]) >= 0x80) {
      // Steps by whole sequences, judged by the lead byte, so end can land past the piece, which
      // means that its last character is cut.
      end += SequenceLength(static_cast<unsigned char>(utf8[end]));
    }
    if (end > utf8.size()) {
      // The last character goes on in the next piece.
      std::size_t last = i;
      // Stops at the start of the cut character. For C3 A4 E2 82 end went 0, 2, 5 with a size of
      // 4; last stops at 2, so C3 A4 is encoded and E2 82 waits in partial_. The index stays
      // inside the piece, because the walk above found a sequence that crosses its end.
      while (last + SequenceLength(static_cast<unsigned char>(utf8[last])) <= utf8.size()) {
        last += SequenceLength(static_cast<unsigned char>(utf8[last]));
      }
      for (char32_t c : U32(utf8.substr(i, last - i))) AppendEncoded(c, charset_, bytes_);
      partial_.assign(utf8.substr(last));
      break;
    }
    for (char32_t c : U32(utf8.substr(i, end - i))) AppendEncoded(c, charset_, bytes_);
    i = end;
  }
  // next_ gets a view of bytes_, which the following Write or Finish clears, so the receiver must
  // use or copy it at once.
  if (!bytes_.empty()) next_(bytes_);
}

void DocumentEncoder::Finish() {
  bytes_.clear();
  if (!partial_.empty()) {
    // No further piece will come, so the held bytes are decoded incomplete as they are.
    for (char32_t c : U32(partial_)) AppendEncoded(c, charset_, bytes_);
    partial_.clear();
  }
  bytes_ += "\r\n";
  next_(bytes_);
}

}  // namespace tessaline::workbench
