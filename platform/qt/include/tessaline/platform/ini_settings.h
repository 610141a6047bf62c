#pragma once
// The user's settings in an INI file, read and written through Qt (QSettings).

#include <filesystem>
#include <memory>
#include <string>

#include "tessaline/platform/settings_store.h"

namespace tessaline::platform {

// The INI file `folder`/`application`.ini, one group per section. A file with a
// SettingsFileProblem reads as empty and is left as it is (writes throw SettingsError).
std::unique_ptr<SettingsStore> OpenIniSettings(const std::string& application,
                                               const std::filesystem::path& folder = UserConfigFolder());

}  // namespace tessaline::platform
