/*
 * Finds the installed template and sets up the user's folder from it. Failures come back as text,
 * with an empty string meaning success, and the filesystem calls use error codes instead of
 * exceptions. PrepareCodeDatabaseFolder runs CopyWhenMissing twice, the second time reading what
 * the first put in place.
 */
#include "code_database/database_files.h"

#include <fstream>
#include <iterator>
#include <system_error>

#include "core/workbench_settings.h"
#include "tessaline/platform/atomic_file.h"
#include "tessaline/platform/settings_store.h"

namespace tessaline::workbench::code_database {
namespace {

// A template is a few pages; anything far larger is no template of ours.
constexpr std::uintmax_t kTemplateSizeLimit = 64u << 20;

// The copy goes in place whole or not at all.
std::string CopyWhenMissing(const std::filesystem::path& from, const std::filesystem::path& to) {
  std::error_code ec;
  // A file already there counts as success, which makes a repeated start harmless to the user's
  // data.
  if (std::filesystem::exists(to, ec)) return {};
  const std::uintmax_t size = std::filesystem::file_size(from, ec);
  if (ec) return "\"" + from.string() + "\": " + ec.message();
  // Checked before reading, because the whole file is then held in memory.
  if (size > kTemplateSizeLimit) return "\"" + from.string() + "\": too large for a template";
  std::ifstream in(from, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // A file that could not be opened is neither good nor at its end, and is reported here.
  if (!in.good() && !in.eof()) return "\"" + from.string() + "\": cannot be read";
  std::string error;
  if (!platform::WriteFileAtomically(to, bytes, error)) return "\"" + to.string() + "\": " + error;
  return {};
}

}  // namespace

std::filesystem::path CodeDatabaseFolder() { return platform::UserDataFolder() / std::string(kApplicationName); }

std::optional<std::filesystem::path> FindInstalledTemplate(const std::vector<std::filesystem::path>& folders) {
  for (const std::filesystem::path& folder : folders) {
    std::error_code ec;
    const std::filesystem::path file = folder / kTemplateFileName;
    // The order of the folders sets their precedence. A folder that is missing or cannot be
    // examined is passed over, since the error code keeps the check from throwing.
    if (std::filesystem::is_regular_file(file, ec)) return file;
  }
  return std::nullopt;
}

std::string PrepareCodeDatabaseFolder(const std::filesystem::path& installed_template,
                                      const std::filesystem::path& folder) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) return "\"" + folder.string() + "\": " + ec.message();
  const std::filesystem::path user_template = folder / kTemplateFileName;
  // Must come first: the backup database is made from the user's copy, not from the installed
  // template, so a Template.mdb the user already had is the one that gets copied.
  if (std::string problem = CopyWhenMissing(installed_template, user_template); !problem.empty()) return problem;
  return CopyWhenMissing(user_template, folder / kBackupFileName);
}

}  // namespace tessaline::workbench::code_database
