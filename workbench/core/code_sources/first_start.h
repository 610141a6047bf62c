#pragma once
// What a new user finds in the code-source browser: a "servers.xml" with one provider and a
// sample item file in the local folder. Existing files are never touched.

#include <filesystem>

namespace tessaline::workbench::code_sources {

// Writes the missing ones into the user's data folder; failures are ignored (the browser then
// simply shows less).
void InstallFirstStartFiles(const std::filesystem::path& servers_file,
                            const std::filesystem::path& local_folder);

}  // namespace tessaline::workbench::code_sources
