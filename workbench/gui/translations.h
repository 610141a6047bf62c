#pragma once
// The window speaks German, and so do Qt's own dialogs in it (file dialog, input box,
// questions, colour dialog): Qt's German translations are loaded for the application.

class QCoreApplication;

namespace tessaline::gui {

// Installs Qt's German translations ("qtbase_de") from Qt's translations folder and makes
// German the default locale. False when the translations are not installed (the dialogs then
// stay English).
bool InstallGermanTranslations(QCoreApplication& app);

}  // namespace tessaline::gui
