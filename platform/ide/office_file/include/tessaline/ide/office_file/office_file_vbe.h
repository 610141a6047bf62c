#pragma once
// An office file's VBA project opened as an environment session, read-only: the project's
// name, its components in the order of its dir stream, each code module as the VBA editor
// shows it (no Attribute lines, CR LF), members and declaration lines as every backend works
// them out. Beside the model it keeps what the model has no member for: each component's
// kind and its source as stored, for exports.

#include <filesystem>
#include <memory>
#include <string_view>

#include "tessaline/ide/memory_ide.h"
#include "tessaline/ide/office_file/office_vba_project.h"

namespace tessaline::ide::office_file {

inline constexpr std::string_view kVbaEnvironmentName = "Microsoft Visual Basic for Applications";

class OfficeFileVbe : public MemoryVbe {
 public:
  explicit OfficeFileVbe(OfficeVbaProject project);
  // The modules in the order of the project's components (component k is module k - 1).
  const OfficeVbaProject& VbaProject() const { return project_; }

 private:
  OfficeVbaProject project_;
};

// Opens `file`'s project; no code pane is shown. A module whose source is broken is a
// component whose CodeModule() raises its error. Throws IdeError (kFileNotFound for a missing
// file, kFileAccessError otherwise) when the file or its project's structure cannot be read.
std::unique_ptr<OfficeFileVbe> OpenOfficeFile(const std::filesystem::path& file);

}  // namespace tessaline::ide::office_file
