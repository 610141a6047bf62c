#pragma once
// Where the code databases live: the template "Template.mdb" installed with the program's
// read-only data, and the user's data folder that holds its copy, the backup database
// "CBackup.mdb" and the databases the backups write.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tessaline::workbench::code_database {

inline constexpr std::string_view kTemplateFileName = "Template.mdb";
inline constexpr std::string_view kBackupFileName = "CBackup.mdb";

// $XDG_DATA_HOME/Tessaline (by default ~/.local/share/Tessaline).
std::filesystem::path CodeDatabaseFolder();

// The first of `folders` that holds "Template.mdb"; nothing when none does.
std::optional<std::filesystem::path> FindInstalledTemplate(const std::vector<std::filesystem::path>& folders);

// The first start: copies `installed_template` into `folder` as "Template.mdb" and makes
// "CBackup.mdb" there from it, each only when missing (files already there are never touched).
// Empty when both are in place, otherwise what failed.
std::string PrepareCodeDatabaseFolder(const std::filesystem::path& installed_template,
                                      const std::filesystem::path& folder);

}  // namespace tessaline::workbench::code_database
