/*
 * Locates a helper executable from this process's own location and replaces the process image with
 * it, so a successful start never returns to the caller.
 */
#include "cli/window_program.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ostream>
#include <system_error>

#include "cli/tessaline_cli.h"

namespace tessaline::cli {

std::filesystem::path HelperProgram(std::string_view name) {
  std::error_code ec;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    // Beside it (a build folder), or where an installation puts it relative to bin/.
    for (const std::filesystem::path& candidate :
         {self.parent_path() / name,
          self.parent_path().parent_path() / TESSALINE_LIBEXEC_SUBDIR / name}) {
      if (::access(candidate.c_str(), X_OK) == 0) return candidate;
    }
  }
  // Reached when the link cannot be read or neither candidate is executable; this path is returned
  // unchecked, so a missing program shows up when execv fails.
  return std::filesystem::path(TESSALINE_LIBEXEC_DIR) / name;
}

int StartHelperProgram(std::string_view name, char** argv, std::ostream& err) {
  const std::filesystem::path program = HelperProgram(name);
  ::execv(program.c_str(), argv);
  // No result test is needed, because execv returns only on failure.
  err << "tessaline: cannot start " << program.string() << ": " << std::strerror(errno) << "\n";
  return kExitFailure;
}

}  // namespace tessaline::cli
