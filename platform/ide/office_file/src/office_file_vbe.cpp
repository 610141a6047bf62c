/*
 * Turns a VBA project read from an office file into the in-memory environment model.
 * OpenOfficeFile reads the project, and the constructor then adds one component per module in the
 * same order, so positions in both lists agree.
 */
#include "tessaline/ide/office_file/office_file_vbe.h"

#include <system_error>

#include "tessaline/ide/vb6_project.h"

namespace tessaline::ide::office_file {

OfficeFileVbe::OfficeFileVbe(OfficeVbaProject project)
    : MemoryVbe(std::string(kVbaEnvironmentName)), project_(std::move(project)) {
  std::error_code ec;
  // If no absolute path can be formed, the path as given serves as the file name.
  const std::filesystem::path absolute = std::filesystem::absolute(project_.file, ec);
  MemoryProject& vb_project = OpenProject(project_.name, (ec ? project_.file : absolute).string());
  for (const OfficeVbaModule& module : project_.modules) {
    // A broken module still takes its place; skipping it would shift the ones after it.
    if (!module.error.empty()) {
      vb_project.AddBrokenComponent(
          module.name, IdeError(kFileAccessError, project_.file.string() + ": " + module.error));
      continue;
    }
    // A stored module has the layout of an exported one without its header: the same
    // reading leaves the attributes out.
    vb_project.AddComponent(module.name, {})
        .Code()
        ->SetLines(ReadVb6ModuleText(module.source).lines);
  }
}

std::unique_ptr<OfficeFileVbe> OpenOfficeFile(const std::filesystem::path& file) {
  try {
    return std::make_unique<OfficeFileVbe>(ReadOfficeVbaProject(file));
  } catch (const OfficeFileError& e) {
    // The error_code overload keeps a second exception from escaping this handler.
    std::error_code ec;
    throw IdeError(std::filesystem::exists(file, ec) ? kFileAccessError : kFileNotFound, e.what());
  }
}

}  // namespace tessaline::ide::office_file
