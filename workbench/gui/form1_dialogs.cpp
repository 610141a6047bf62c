// The About box and the two option dialogs, shown modal over the window.

#include <QStatusBar>

#include "gui/about_dialog.h"
#include "gui/form1_private.h"
#include "gui/general_options_dialog.h"
#include "gui/rich_text_box.h"
#include "gui/scripting_options_dialog.h"

namespace tessaline::gui {

void Form1::Private::ShowAbout() {
  dialogs::AboutDialog dialog(WorkbenchAboutContent(), q);
  dialog.exec();
  editor->setFocus();
}

void Form1::Private::ShowGeneralOptions() {
  GeneralOptionsDialog dialog(settings, q);
  // Has to be connected before exec(), which returns only when the dialog is closed; a failed save
  // is then reported while the dialog is still open.
  QObject::connect(&dialog, &GeneralOptionsDialog::saveFailed, &handlers,
                   [this](const QString& message) { q->statusBar()->showMessage(message, 5000); });
  dialog.exec();
  editor->setFocus();
}

void Form1::Private::ShowScriptingOptions() {
  ScriptingOptionsDialog dialog(settings, warn_before_run, q);
  QObject::connect(&dialog, &ScriptingOptionsDialog::saveFailed, &handlers,
                   [this](const QString& message) { q->statusBar()->showMessage(message, 5000); });
  // The new value is taken over only on acceptance; after a cancel, warn_before_run keeps the
  // value that the dialog was started with.
  if (dialog.exec() == QDialog::Accepted) warn_before_run = dialog.WarnBeforeRun();
  editor->setFocus();
}

}  // namespace tessaline::gui
