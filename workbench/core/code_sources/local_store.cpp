/*
 * Resolves the folder of local item files and lists the regular files in it, creating the folder
 * on demand so that a new user gets an empty list instead of an error.
 */
#include "core/code_sources/local_store.h"

#include <algorithm>
#include <system_error>

#include "core/code_sources/records.h"
#include "core/workbench_settings.h"
#include "tessaline/platform/settings_store.h"

namespace tessaline::workbench::code_sources {

std::filesystem::path LocalFolder() {
  return platform::UserDataFolder() / std::string(kApplicationName) / "local";
}

std::vector<std::string> ListLocalFiles(const std::filesystem::path& folder) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) throw CodeSourceError("\"" + folder.string() + "\": " + ec.message());
  std::vector<std::string> names;
  std::filesystem::directory_iterator it(folder, ec);
  if (ec) throw CodeSourceError("\"" + folder.string() + "\": " + ec.message());
  for (const std::filesystem::directory_entry& entry : it) {
    // A separate error code per entry: one whose type cannot be determined is left out and the
    // listing goes on.
    std::error_code type_ec;
    if (entry.is_regular_file(type_ec)) names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace tessaline::workbench::code_sources
