#pragma once
// Replaces a file only once the new content is complete: a temporary file beside it, synced,
// then renamed over it. A failure leaves the old file (or none) and no temporary file.

#include <filesystem>
#include <string>
#include <string_view>

namespace tessaline::platform {

// False with `error` set when the file could not be written. The file keeps its old mode, or
// gets the mode a new file gets (0666 less the umask).
bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes,
                         std::string& error);

}  // namespace tessaline::platform
