#include "tessaline/office/vba_editor_text.h"

#include <cstddef>

#include "tessaline/ide/code_analysis.h"
#include "tessaline/ide/component_names.h"

namespace tessaline::office {
namespace {

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && ide::SameName(text.substr(0, prefix.size()), prefix);
}

std::string_view Trimmed(std::string_view line) {
  const std::size_t first = line.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return line.substr(first, line.find_last_not_of(" \t") - first + 1);
}

bool IsAttributeLine(std::string_view line) { return StartsWithNoCase(Trimmed(line), "Attribute "); }

bool IsImportHeaderLine(std::string_view line) {
  const std::string_view trimmed = Trimmed(line);
  return StartsWithNoCase(trimmed, "Rem Attribute VBA_ModuleType=") ||
         StartsWithNoCase(trimmed, "Option VBASupport 1") || StartsWithNoCase(trimmed, "Option ClassModule");
}

}  // namespace

std::vector<std::string> VbaEditorLines(std::string_view source) {
  std::vector<std::string> lines = ide::SplitLines(source);
  const bool imported = !lines.empty() && StartsWithNoCase(Trimmed(lines.front()), "Rem Attribute VBA_ModuleType=");
  std::vector<std::string> shown;
  shown.reserve(lines.size());
  bool in_header = imported;
  for (std::string& line : lines) {
    if (in_header && IsImportHeaderLine(line)) continue;
    in_header = false;
    if (IsAttributeLine(line)) continue;
    shown.push_back(std::move(line));
  }
  if (imported && !shown.empty() && Trimmed(shown.back()).empty()) shown.pop_back();
  return shown;
}

}  // namespace tessaline::office
