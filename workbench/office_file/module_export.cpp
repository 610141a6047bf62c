#include "office_file/module_export.h"

#include "tessaline/ide/code_analysis.h"
#include "tessaline/ide/ovba/code_page.h"

namespace tessaline::workbench::office_file {

using ide::ovba::ModuleKind;

std::optional<std::string_view> ExportExtension(ModuleKind kind) {
  switch (kind) {
    case ModuleKind::Standard: return ".bas";
    case ModuleKind::Class:
    case ModuleKind::Document: return ".cls";
    case ModuleKind::Form: return std::nullopt;
  }
  return std::nullopt;
}

std::string ExportedModule(const ide::office_file::OfficeVbaModule& module, bool utf8) {
  std::string file;
  if (module.kind != ModuleKind::Standard) {
    file = "VERSION 1.0 CLASS\r\nBEGIN\r\n  MultiUse = -1  'True\r\nEND\r\n";
  }
  const std::vector<std::string> lines = ide::SplitLines(utf8 ? module.source : module.stored);
  // The editor names an imported module by this attribute; a project written by hand may
  // lack it.
  const bool named = !lines.empty() && lines.front().starts_with("Attribute VB_Name");
  if (!named) {
    file += "Attribute VB_Name = \"";
    // The name is UTF-8; the stored text is in the code page, whose bytes for ASCII names
    // are the same.
    file += module.name;
    file += "\"\r\n";
  }
  for (const std::string& line : lines) {
    file += line;
    file += "\r\n";
  }
  return file;
}

}  // namespace tessaline::workbench::office_file
