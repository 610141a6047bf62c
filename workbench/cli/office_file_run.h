#pragma once
// Whether a command line reads the VBA project of an office file: `--host FILE`, where FILE is
// an existing path or has an office file's extension. The hosts named by a word (`--host
// excel`, `word`, `vb6`) are running programs, never files; `./excel` is the file.

#include <string_view>
#include <vector>

namespace tessaline::cli {

bool IsOfficeFileHost(std::string_view host);
bool IsOfficeFileRun(const std::vector<std::string_view>& args);

}  // namespace tessaline::cli
