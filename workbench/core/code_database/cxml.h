#pragma once
// The code library's XML counterpart of CQTM: the same properties and IDE access setters, and
// no operation of its own (nothing in the program calls it).

#include <filesystem>

#include "code_database/code_library_object.h"
#include "code_database/database_files.h"

namespace tessaline::workbench::code_database {

class CXML : public CodeLibraryObject {
 public:
  explicit CXML(std::filesystem::path default_folder = CodeDatabaseFolder())
      : CodeLibraryObject(std::move(default_folder)) {}
};

}  // namespace tessaline::workbench::code_database
