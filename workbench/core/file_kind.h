#pragma once
// What the workbench makes of a file by its extension.

#include <string>
#include <string_view>

#include "tessaline/rich_text_document.h"

namespace tessaline::workbench {

enum class FileEntry { OpenDialog, HighlightFile };

struct FileKind {
  enum class Action { Highlight, PlainText, Nothing } action = Action::Nothing;
  int schema = 0;                    // with Highlight
  std::string_view header_marker;    // non-empty: strip the module header first
};

// The extension is the text after the last point of the file name ("" without a point).
std::string FileExtensionOf(std::string_view path, std::size_t n = std::string::npos);

// The extension is compared in capitals by its first four characters, then three, two, one;
// the first match decides (php3 is PHP, css is C#, html is plain text). A vbs file counts as
// VB.Net in the open dialog but as classic Visual Basic when named on the command line.
FileKind FileKindOf(std::string_view path, FileEntry entry);

// Visual Basic module files begin with attribute lines: the code starts on the line after the
// one holding `marker`, and what comes before goes, inside the text's own buffer (its room for
// growing is kept). Without the marker the text stays as it is and the answer is false.
bool StripModuleHeader(std::u32string& text, std::string_view marker);
// The same on a document: its text keeps its buffer, and what remains after a whole line of a
// text whose line ends are all pairs needs no second look at them.
void StripModuleHeader(RichTextDocument& document, std::string_view marker);

}  // namespace tessaline::workbench
