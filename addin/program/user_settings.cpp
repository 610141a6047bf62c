#include "program/user_settings.h"

namespace tintpress::program {

UserSettings::UserSettings()
    : quorlix(tessaline::platform::OpenIniSettings("Quorlix")),
      workbench(tessaline::platform::OpenIniSettings("Tessaline")) {}

}  // namespace tintpress::program
