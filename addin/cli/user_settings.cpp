/*
 * Opens both stores by name on construction, Quorlix first, following the members' declaration
 * order.
 */
#include "cli/user_settings.h"

#include "tessaline/platform/ini_settings.h"

namespace tintpress::cli {

UserSettings::UserSettings()
    : quorlix(tessaline::platform::OpenIniSettings("Quorlix")),
      workbench(tessaline::platform::OpenIniSettings("Tessaline")) {}

}  // namespace tintpress::cli
