#pragma once
// A module as the VBA editor exports it, so that the editor imports it again: a standard
// module as .bas (its Attribute lines first, as stored), a class or a document module as .cls
// (the class header, then its Attribute lines), CR LF line ends; in the project's code page, or
// in UTF-8.

#include <optional>
#include <string>
#include <string_view>

#include "tessaline/ide/office_file/office_vba_project.h"

namespace tessaline::workbench::office_file {

// ".bas" or ".cls"; nothing for a form, whose designer (its .frx) is not read.
std::optional<std::string_view> ExportExtension(ide::ovba::ModuleKind kind);

// The exported file's bytes (the module must have been read without error).
std::string ExportedModule(const ide::office_file::OfficeVbaModule& module, bool utf8);

}  // namespace tessaline::workbench::office_file
