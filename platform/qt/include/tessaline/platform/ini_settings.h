#pragma once
// The user's settings in an INI file, read and written through Qt (QSettings).

#include <filesystem>
#include <memory>
#include <string>

#include "tessaline/platform/settings_store.h"

namespace tessaline::platform {

// The INI file `folder`/`application`.ini, one group per section.
std::unique_ptr<SettingsStore> OpenIniSettings(const std::string& application,
                                               const std::filesystem::path& folder = UserConfigFolder());

}  // namespace tessaline::platform
