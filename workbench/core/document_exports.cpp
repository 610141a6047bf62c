#include "core/document_exports.h"

#include "core/highlight_command.h"
#include "tessaline/text_encoding.h"

namespace tessaline::workbench {
namespace {

constexpr std::u32string_view kCrLf = U"\r\n";

std::u32string Wide(std::string_view utf8) { return U32(utf8); }

std::u32string Number(long n) {
  const std::string digits = std::to_string(n);
  return std::u32string(digits.begin(), digits.end());
}

void ReplaceAll(std::u32string& text, std::u32string_view from, std::u32string_view to) {
  std::size_t at = 0;
  while ((at = text.find(from, at)) != std::u32string::npos) {
    text.replace(at, from.size(), to);
    at += to.size();
  }
}

// The export highlight and the FONT conversion: the editor text is then the HTML.
std::u32string FontHtml(CSyntaxparser& engine, RichTextDocument& editor, RichTextDocument& scratch,
                        const Schema& schema, const ExportOptions& options) {
  RunExportHighlight(engine, editor, scratch, schema, options.indent_width, options.beautyfier);
  engine.SourceToHTML(editor);
  return editor.Text();
}

std::u32string FontOpening(const ExportOptions& options) {
  return U"<FONT Color=Black FACE=\"" + EscapeHtmlText(Wide(options.font_name)) + U",FixedSys\" Size=" +
         HtmlFontSize(options.font_size) + U">";
}

// Lines separated by CR LF, the last without one.
template <std::size_t N>
std::u32string JoinLines(const std::u32string (&lines)[N]) {
  std::u32string text;
  for (std::size_t i = 0; i < N; ++i) {
    if (i > 0) text += kCrLf;
    text += lines[i];
  }
  return text;
}

// The editor shows the result (its line ends as the editor keeps them); the caller gets the
// text exactly as built, which is what goes into a file.
std::u32string Finish(RichTextDocument& editor, std::u32string text) {
  editor.SetText(std::u32string_view(text));
  return text;
}

// The style sheet in a <style> element; its CDATA marks (inside CSS comments) keep an XML
// reader from taking the sheet's text for markup.
std::u32string InlineStyleSheet() {
  std::u32string sheet = Wide(StyleSheet());
  ReplaceAll(sheet, U"\r\n", U"\n");
  ReplaceAll(sheet, U"\n", kCrLf);
  while (sheet.ends_with(kCrLf)) sheet.resize(sheet.size() - kCrLf.size());
  return U"<style type=\"text/css\">/*<![CDATA[*/\r\n" + sheet + U"\r\n/*]]>*/</style>";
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

int CssFontSize(int points) { return points == 8 ? 11 : points + 2; }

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
      if (c >= 0x10) css += kHex[c >> 4];
      css += kHex[c & 0xF];
      css += U' ';
      continue;
    }
    if (!plain) css += U'\\';
    css += c;
  }
  return EscapeHtmlText(css);
}

std::u32string FontFragment(CSyntaxparser& engine, RichTextDocument& editor,
                            RichTextDocument& scratch, const Schema& schema,
                            const ExportOptions& options) {
  const std::u32string html = FontHtml(engine, editor, scratch, schema, options);
  return Finish(editor, FontOpening(options) + std::u32string(kCrLf) + html + U"</FONT>");
}

std::u32string ForumSnippet(CSyntaxparser& engine, RichTextDocument& editor,
                            RichTextDocument& scratch, const Schema& schema,
                            const ExportOptions& options, Forum forum) {
  std::u32string html = FontHtml(engine, editor, scratch, schema, options);
  if (forum == Forum::Spotlight) {
    ReplaceAll(html, U"<PRE>", U"");
    ReplaceAll(html, U"</PRE>", U"");
    ReplaceAll(html, U" ", U"&nbsp;");
    ReplaceAll(html, U"<FONT&nbsp;", U"<FONT ");
    ReplaceAll(html, U"<BR>", U"");
  }
  html += kCrLf;
  const std::u32string font = EscapeCssFontName(Wide(options.font_name));
  const std::u32string size = Number(CssFontSize(options.font_size));
  const std::u32string credit = U"Code eingef\u00fcgt mit <b><a href=\"" + std::u32string(kMakerLink) +
                                U"\" target=\"_blank\">Tessaline " + std::u32string(kVersion) +
                                U"</a></b></td></tr></tbody></table>";
  std::u32string snippet;
  if (options.border) {
    snippet = U"<table align=\"center\" border=\"1\" cellpadding=\"4\" cellspacing=\"1\" "
              U"width=\"98%\"style=\"border-collapse:collapse;font-family:Arial;font-size:12;\">"
              U"<tbody>"
              U"<tr><td style=\"background-color:#EBEBEB;\"><b>" +
              std::u32string(ForumLabel(schema.number)) + U"</b></td></tr>" +
              U"<tr><td style=\"background-color:#FFFFFF;font-family:" + font + U";font-size:" +
              size + U";\">" + html + U"</td></tr>" +
              U"<tr><td style=\"background-color:#EBEBEB;font-size:10;\">" + credit;
  } else {
    snippet = U"<table style=\"border-collapse:collapse;\"><tbody>"
              U"<tr><td style=\"font-family:" + font + U";font-size:" + size + U";\">" + html +
              U"</td></tr>" + U"<tr><td style=\"font-size:10;\">" + credit;
  }
  if (forum == Forum::Brisel) ReplaceAll(snippet, U"<BR>", U"");
  return Finish(editor, snippet);
}

std::u32string HtmlDocument(CSyntaxparser& engine, RichTextDocument& editor,
                            RichTextDocument& scratch, const Schema& schema,
                            const ExportOptions& options, std::u32string_view name) {
  const std::u32string html = FontHtml(engine, editor, scratch, schema, options);
  const std::u32string code = FontOpening(options) + std::u32string(kCrLf) + html + U"\r</FONT>";
  const std::u32string title = EscapeHtmlText(name);
  const std::u32string lines[] = {
      U"<html>",
      U"<head>",
      U"    <meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\">",
      U"    <meta name=\"GENERATOR\" content=\"Tessaline " + std::u32string(kVersion) + U"\">",
      U"    <title>" + title + U"</title>",
      U"</head>",
      U"<body>",
      U"",
      U"<h2><font face=\"Arial\" color=\"#003060\"><b>" + title + U"</b></font></h2>",
      U"<hr size=\"2\" color=\"#003060\">",
      U"<table width=\"100%\"><tr><td></td><td></td></tr>",
      U"<tr><td align=\"right\">&nbsp;</font></td><td></font></td></tr>",
      U"</table>",
      code,
      U"",
      U"<hr size=\"2\" color=\"#003060\">",
      U"<p align=\"right\"><font size=\"1\" color=\"#003060\"face=\"Arial\"><a style=\"text-decoration: "
      U"none\" href=\"" + std::u32string(kMakerLink) + U"\" target= \"_blank\">" +
          std::u32string(kCreditText) + U"</a></font></p>",
      U"</body>",
      U"</html>",
  };
  return Finish(editor, JoinLines(lines));
}

std::u32string XhtmlDocument(CSyntaxparser& engine, RichTextDocument& editor,
                             RichTextDocument& scratch, const Schema& schema,
                             const ExportOptions& options, std::u32string_view title) {
  RunExportHighlight(engine, editor, scratch, schema, options.indent_width, options.beautyfier);
  engine.SourceToCSS(editor);
  const std::u32string body = editor.Text();
  const std::u32string escaped = EscapeHtmlText(title);
  const std::u32string lines[] = {
      U"<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Transitional//EN\" "
      U"\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-transitional.dtd\">",
      U"",
      U"<html xmlns=\"http://www.w3.org/1999/xhtml\" lang=\"de\">",
      U"",
      U"<head>",
      U"<meta http-equiv=\"content-type\" content=\"text/html; charset=iso-8859-1\" />",
      U"<title>" + escaped + U"</title>",
      options.inline_style_sheet ? InlineStyleSheet()
                                 : U"<link rel=\"stylesheet\" type=\"text/css\" href=\"orvane.css\" />",
      U"</head>",
      U"",
      U"<body>",
      U"",
      U"<span id=\"hlinebig\">" + escaped + U"</span>",
      U"<hr />",
      U"",
      U"<span id=\"code\">",
      body,
      U"</span>",
      U"",
      U"<hr />",
      U"",
      U"<p id=\"copyright\"><a href=\"" + std::u32string(kMakerLink) + U"\">" +
          std::u32string(kCreditText) + U"</a></p>",
      U"",
      U"</body>",
      U"</html>",
  };
  return Finish(editor, JoinLines(lines));
}

std::string DocumentFileBytes(std::u32string_view document, Charset charset) {
  std::string bytes;
  bytes.reserve(document.size() + 2);
  for (char32_t c : document) {
    std::optional<unsigned char> byte;
    if (charset == Charset::Windows1252) {
      byte = ToWindows1252(c);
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
  bytes += "\r\n";
  return bytes;
}

}  // namespace tessaline::workbench
