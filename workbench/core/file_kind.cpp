/*
 * Decides from a path's extension how a file is to be treated, and cuts the attribute header off
 * Visual Basic module text. FileKindOf capitalises what FileExtensionOf returns and looks its
 * prefixes up in kRows. The marker in the resulting FileKind is the argument the StripModuleHeader
 * overloads expect, so the lookup comes before the stripping. One overload works on a plain
 * string, the other on a document, whose narrow or wide storage is kept.
 */
#include "core/file_kind.h"

#include <algorithm>
#include <array>
#include <optional>

#include "tessaline/source_bytes.h"

namespace tessaline::workbench {
namespace {

constexpr std::string_view kModuleMarker = "Attribute VB_Name";
constexpr std::string_view kClassMarker = "Attribute VB_Exposed";

// One line of the table. The extension must be in capitals and one to four characters long, since
// FileKindOf compares it with a capitalised prefix of that length.
struct ExtensionRow {
  std::string_view extension;
  FileKind::Action action;
  int schema;
  std::string_view marker;
  // When set, the row counts only for FileEntry::HighlightFile. For the open dialog the search
  // goes on, so "vbs" falls through to the two-letter row "VB" and gets schema 2 instead of 1.
  bool highlight_file_only;
};

using A = FileKind::Action;
constexpr ExtensionRow kRows[] = {
    {"JAVA", A::Highlight, 9, {}, false},
    {"PHP", A::Highlight, 10, {}, false},
    {"CPP", A::Highlight, 5, {}, false},
    {"IDL", A::Highlight, 5, {}, false},
    {"BAS", A::Highlight, 1, kModuleMarker, false},
    {"VBS", A::Highlight, 1, kModuleMarker, true},
    {"CLS", A::Highlight, 1, kClassMarker, false},
    {"CTL", A::Highlight, 1, kClassMarker, false},
    {"DSR", A::Highlight, 1, kClassMarker, false},
    {"FRM", A::Highlight, 1, kClassMarker, false},
    {"DFM", A::Highlight, 3, {}, false},
    {"DPR", A::Highlight, 3, {}, false},
    {"PAS", A::Highlight, 3, {}, false},
    {"BAT", A::PlainText, 0, {}, false},
    {"CFG", A::PlainText, 0, {}, false},
    {"DAT", A::PlainText, 0, {}, false},
    {"DEF", A::PlainText, 0, {}, false},
    {"DOF", A::PlainText, 0, {}, false},
    {"HTM", A::PlainText, 0, {}, false},
    {"INI", A::PlainText, 0, {}, false},
    {"LOG", A::PlainText, 0, {}, false},
    {"TXT", A::PlainText, 0, {}, false},
    {"VBR", A::PlainText, 0, {}, false},
    {"CS", A::Highlight, 4, {}, false},
    {"PL", A::Highlight, 6, {}, false},
    {"VB", A::Highlight, 2, {}, false},
    {"RC", A::PlainText, 0, {}, false},
    {"C", A::Highlight, 5, {}, false},
    {"H", A::Highlight, 5, {}, false},
};

// Changes ASCII letters only; the bytes of a UTF-8 name pass through untouched, whatever the
// locale.
std::string Upper(std::string s) {
  for (char& c : s) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return s;
}

}  // namespace

// Only "/" separates directories, and a point in a directory name does not count: "a.b/c" gives
// "", "x/y.tar.gz" gives "gz". A name ending in a point also gives "".
std::string FileExtensionOf(std::string_view path, std::size_t n) {
  const std::size_t slash = path.find_last_of('/');
  const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  const std::size_t dot = name.find_last_of('.');
  if (dot == std::string_view::npos) return {};
  return std::string(name.substr(dot + 1, n));
}

FileKind FileKindOf(std::string_view path, FileEntry entry) {
  const std::string extension = Upper(FileExtensionOf(path));
  // Longest prefix first, so a specific row wins over a shorter one: "hpp" fails as "HPP" and
  // "HP", then matches "H" and gets schema 5. An empty extension matches no row and ends as
  // Action::Nothing.
  for (std::size_t n = 4; n >= 1; --n) {
    const std::string_view prefix = std::string_view(extension).substr(0, n);
    for (const ExtensionRow& row : kRows) {
      if (row.extension.size() != n || row.extension != prefix) continue;
      if (row.highlight_file_only && entry != FileEntry::HighlightFile) continue;
      return FileKind{row.action, row.schema, row.marker};
    }
  }
  return {};
}

namespace {

// Where the code after a module header starts: past the line end of the line holding `marker`.
std::optional<std::size_t> ModuleHeaderEnd(std::u32string_view text, std::string_view marker) {
  const std::u32string wide_marker(marker.begin(), marker.end());
  const std::size_t at = FindInText(text, wide_marker);
  if (at == std::u32string_view::npos) return std::nullopt;
  std::size_t cr = text.find(U'\r', at);  // on the marker's line
  // With no CR after the marker, its line is the last one and the whole text counts as header. A
  // lone LF does not end the line here.
  if (cr == std::u32string_view::npos) return text.size();
  ++cr;
  // For "VERSION", CR LF, then a 23-character marker line, CR LF, the marker is at 9, the CR at 32
  // and the result is 34, the first character of the code.
  if (cr < text.size() && text[cr] == U'\n') ++cr;  // the line end goes with its line
  return cr;
}

}  // namespace

bool StripModuleHeader(std::u32string& text, std::string_view marker) {
  const std::optional<std::size_t> end = ModuleHeaderEnd(text, marker);
  if (!end) return false;
  text.erase(0, *end);
  return true;
}

void StripModuleHeader(RichTextDocument& document, std::string_view marker) {
  if (document.IsNarrow()) {
    // One byte a character: the header goes from the narrow text itself (its line ends are
    // pairs), without a wide copy.
    const std::string_view text = document.NarrowText();
    // An empty marker would be found at 0 and cost the text its first line, so callers test
    // header_marker first.
    const std::size_t at = text.find(marker);
    if (at == std::string_view::npos) return;
    std::size_t end = text.find('\r', at);
    if (end == std::string_view::npos) {
      end = text.size();
    } else if (++end < text.size() && text[end] == '\n') {
      ++end;
    }
    // Taking the text ends the use of the view above; `end` is an index and stays valid for the
    // string taken out.
    std::string narrow = document.TakeNarrowText();
    narrow.erase(0, end);
    document.SetPairedNarrowText(std::move(narrow));
    return;
  }
  const std::optional<std::size_t> end = ModuleHeaderEnd(document.Text(), marker);
  if (!end) return;
  // Asked while the document still holds its text. The cut falls after a complete line end or at
  // the end of the text, so pairs stay pairs and the answer holds for the remainder too.
  const bool paired = document.LineEndsPaired();
  std::u32string text = document.TakeText();
  text.erase(0, *end);
  if (paired) {
    document.SetPairedText(std::move(text));
  } else {
    document.SetText(std::move(text));
  }
}

}  // namespace tessaline::workbench
