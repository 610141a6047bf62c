// The user's folders after the XDG base directory rules (no Qt: the command line uses them).
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

#include "tessaline/platform/settings_store.h"

namespace tessaline::platform {
namespace {

std::filesystem::path HomeFolder() {
  if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') return home;
  // Services and cron jobs may run without HOME.
  long size = sysconf(_SC_GETPW_R_SIZE_MAX);
  std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
  passwd entry{};
  passwd* found = nullptr;
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr &&
      found->pw_dir != nullptr) {
    return found->pw_dir;
  }
  return "/";
}

// A relative XDG folder is invalid and ignored, as is an empty one.
std::filesystem::path XdgFolder(const char* variable, const char* fallback_under_home) {
  if (const char* value = std::getenv(variable); value != nullptr) {
    std::filesystem::path folder(value);
    if (folder.is_absolute()) return folder;
  }
  return HomeFolder() / fallback_under_home;
}

}  // namespace

std::filesystem::path UserConfigFolder() { return XdgFolder("XDG_CONFIG_HOME", ".config"); }

std::filesystem::path UserDataFolder() { return XdgFolder("XDG_DATA_HOME", ".local/share"); }

std::filesystem::path IniSettingsFile(const std::string& application,
                                      const std::filesystem::path& folder) {
  return folder / (application + ".ini");
}

}  // namespace tessaline::platform
