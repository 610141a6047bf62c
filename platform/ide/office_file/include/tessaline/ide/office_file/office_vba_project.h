#pragma once
// The VBA project inside an office file, read from the file itself with no office running:
// OOXML packages (.xlsm, .xlam, .xlsb, .docm, .dotm, .pptm) hold it as `vbaProject.bin`, OLE
// compound files (.xls, .doc) in their `_VBA_PROJECT_CUR` or `Macros` storage; a bare
// `vbaProject.bin` is read too. Read-only: nothing is run and nothing is written back.

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "tessaline/ide/ovba/project_stream.h"

namespace tessaline::ide::office_file {

// The file cannot be opened, is no office file, holds no VBA project, or its project's
// structure (the dir stream) is broken. The message starts with the file's name.
class OfficeFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct OfficeVbaModule {
  std::string name;         // UTF-8
  std::string stream_name;  // UTF-8
  ovba::ModuleKind kind = ovba::ModuleKind::Standard;
  std::string stored;  // the decompressed source as stored: the project's code page, attributes
  std::string source;  // the same in UTF-8
  std::string error;   // non-empty when the source cannot be read: "module Sheet1: ..."
};

struct OfficeVbaProject {
  std::filesystem::path file;
  std::string name;  // UTF-8
  std::uint16_t code_page = 1252;
  std::vector<OfficeVbaModule> modules;  // in the dir stream's order
};

// Reads the project of `file`. A module whose stream is missing or broken keeps its name and
// kind and carries its error; anything else broken throws OfficeFileError.
OfficeVbaProject ReadOfficeVbaProject(const std::filesystem::path& file);

}  // namespace tessaline::ide::office_file
