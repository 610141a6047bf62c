#pragma once
// The local store: item files in the folder "local" of the user's data folder.

#include <filesystem>
#include <string>
#include <vector>

namespace tessaline::workbench::code_sources {

// $XDG_DATA_HOME/Tessaline/local.
std::filesystem::path LocalFolder();

// The names of the files in `folder`, sorted; the folder is created when missing. Throws
// CodeSourceError when it cannot be created or read.
std::vector<std::string> ListLocalFiles(const std::filesystem::path& folder = LocalFolder());

}  // namespace tessaline::workbench::code_sources
