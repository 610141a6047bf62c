/*
 * Builds a project's HTML pages as strings and writes no files itself. A module page starts from
 * the converter's output: the start of the code is found, anchors are put in front of chosen
 * lines, and a fragment gets a page around it. The index page then links to those anchors, so both
 * sides must use the same line numbers and the same "L" form.
 */
#include "office_file/project_html.h"

#include "core/document_exports.h"
#include "tessaline/text_encoding.h"

namespace tessaline::workbench::office_file {
namespace {

std::string Escaped(std::string_view utf8) { return EncodeUtf8(EscapeHtmlText(U32(utf8))); }

// Where the code's first line starts in a converter's output.
std::size_t CodeStart(std::string_view page, PageFormat format) {
  std::string_view marker;
  if (format == PageFormat::Doc) marker = "\n<FONT Color=Black FACE=";
  if (format == PageFormat::Xhtml) marker = "\n<span id=\"code\">";
  if (marker.empty()) return 0;
  // The marker starts with a line feed, so it matches only at the start of a line. The search from
  // at + 1 skips that line feed and finds the end of the marker's own line; the code starts right
  // after it. With "<head>", LF, the span marker and LF, at is 6, end is 23 and the code starts at
  // 24.
  const std::size_t at = page.find(marker);
  if (at == std::string_view::npos) return std::string_view::npos;
  const std::size_t end = page.find('\n', at + 1);
  return end == std::string_view::npos ? end : end + 1;
}

std::string WithAnchors(std::string_view page, PageFormat format, const std::set<int>& lines) {
  std::size_t at = CodeStart(page, format);
  // Without a known start of the code the lines cannot be counted, so the page is returned without
  // anchors.
  if (lines.empty() || at == std::string_view::npos) return std::string(page);
  std::string out(page.substr(0, at));
  int line = 1;
  for (auto next = lines.begin(); next != lines.end() && at < page.size(); ++line) {
    const std::size_t end = page.find('\n', at);
    const std::size_t stop = end == std::string_view::npos ? page.size() : end + 1;
    if (line == *next) {
      out += "<a id=\"L" + std::to_string(line) + "\"></a>";
      ++next;
    }
    out.append(page.substr(at, stop - at));
    at = stop;
  }
  out.append(page.substr(std::min(at, page.size())));
  return out;
}

}  // namespace

std::string ModulePage(std::string_view converted, PageFormat format, std::string_view title,
                       const std::set<int>& anchored_lines) {
  const std::string code = WithAnchors(converted, format, anchored_lines);
  // These are complete documents already; a second head and body around them would break them.
  if (format == PageFormat::Doc || format == PageFormat::Xhtml) return code;
  std::string page = "<!DOCTYPE html>\r\n<html>\r\n<head>\r\n<meta charset=\"utf-8\">\r\n<title>" +
                     Escaped(title) + "</title>\r\n";
  if (format == PageFormat::Css) {
    page +=
        "<link rel=\"stylesheet\" type=\"text/css\" href=\"orvane.css\">\r\n</head>\r\n<body>\r\n"
        "<span id=\"code\">\r\n" +
        code + "</span>\r\n";
  } else {
    page += "</head>\r\n<body>\r\n<FONT FACE=\"Courier New,FixedSys\" Size=2>\r\n" + code +
            "</FONT>\r\n";
  }
  return page + "</body>\r\n</html>\r\n";
}

std::string IndexPage(std::string_view project, std::string_view file,
                      const std::vector<IndexModule>& modules) {
  std::string page =
      "<!DOCTYPE html>\r\n<html lang=\"de\">\r\n<head>\r\n<meta charset=\"utf-8\">\r\n<title>" +
      Escaped(project) + "</title>\r\n</head>\r\n<body>\r\n<h1>" + Escaped(project) +
      "</h1>\r\n<p>" + Escaped(file) + "</p>\r\n<ul>\r\n";
  for (const IndexModule& m : modules) {
    page += "<li>";
    // A module without a page is listed by its bare name, with the problem after it.
    page += m.page.empty() ? Escaped(m.name)
                           : "<a href=\"" + Escaped(m.page) + "\">" + Escaped(m.name) + "</a>";
    page += " (" + Escaped(m.kind) + ")";
    if (!m.problem.empty()) page += ": " + Escaped(m.problem);
    if (!m.procedures.empty()) {
      page += "\r\n<ul>\r\n";
      for (const IndexProcedure& p : m.procedures) {
        page += "<li><a href=\"" + Escaped(m.page) + "#L" + std::to_string(p.line) + "\">" +
                Escaped(p.name) + "</a> (" + Escaped(p.kind) + ", Zeile " + std::to_string(p.line) +
                ")</li>\r\n";
      }
      page += "</ul>\r\n";
    }
    page += "</li>\r\n";
  }
  return page + "</ul>\r\n</body>\r\n</html>\r\n";
}

}  // namespace tessaline::workbench::office_file
