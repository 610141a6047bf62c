// The user's folders after the XDG base directory rules (no Qt: the command line uses them).
#include <pwd.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "tessaline/platform/settings_store.h"

namespace tessaline::platform {
namespace {

std::filesystem::path HomeFolder() {
  if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') return home;
  // Services and cron jobs may run without HOME: the user's entry in the local user database.
  // It is read as a file, not through the name service, whose modules a statically linked
  // command line would have to load from the system (and only of the C library it was built
  // with).
  std::FILE* users = std::fopen("/etc/passwd", "re");
  if (users == nullptr) return "/";
  const uid_t me = getuid();
  std::vector<char> buffer(16384);
  std::filesystem::path home = "/";
  passwd entry{};
  passwd* found = nullptr;
  while (fgetpwent_r(users, &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr) {
    if (found->pw_uid == me) {
      if (found->pw_dir != nullptr && *found->pw_dir != '\0') home = found->pw_dir;
      break;
    }
  }
  std::fclose(users);
  return home;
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
