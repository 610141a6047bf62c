#pragma once
// The user's settings files that the library reads: its own (Quorlix.ini) and the
// workbench's (Tessaline.ini), which holds the engine's SQL switch.

#include <memory>

#include "tessaline/platform/settings_store.h"
#include "tintpress/ctintpress.h"

namespace tintpress::cli {

struct UserSettings {
  std::unique_ptr<tessaline::platform::SettingsStore> quorlix;
  std::unique_ptr<tessaline::platform::SettingsStore> workbench;

  UserSettings();
  TintpressHost Host() const { return TintpressHost{quorlix.get(), workbench.get(), {}, true}; }
};

}  // namespace tintpress::cli
