#pragma once
// A Basic module's source as the VBA editor shows it. On import the office puts
// "Rem Attribute VBA_ModuleType=…", "Option VBASupport 1" (and "Option ClassModule" for a
// class) above a VBA module's code, ends its lines with LF and adds an empty line at the end.

#include <string>
#include <string_view>
#include <vector>

namespace tessaline::office {

// The lines of `source` without the lines the office added on import: the leading lines named
// above, every "Attribute …" line, and, for an imported module, the empty line at its end.
// Text of a module the office did not import keeps all its lines but Attribute lines.
std::vector<std::string> VbaEditorLines(std::string_view source);

}  // namespace tessaline::office
