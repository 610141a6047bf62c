#include "cli/user_settings.h"

namespace tintpress::cli {

UserSettings::UserSettings()
    : quorlix(tessaline::platform::OpenIniSettings("Quorlix")),
      workbench(tessaline::platform::OpenIniSettings("Tessaline")) {}

}  // namespace tintpress::cli
