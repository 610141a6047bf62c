#pragma once
// fDialog, " Optionen Scripting": the warning before a script runs and the program that runs
// script files.

#include <QDialog>
#include <QString>

#include "core/workbench_settings.h"

class QCheckBox;
class QLineEdit;

namespace tessaline::gui {

class ScriptingOptionsDialog : public QDialog {
  Q_OBJECT

 public:
  // Check1 shows `warn_before_run` (the window's WarnBeforeRun); the script command comes from
  // `settings`, which must outlive the dialog. OK writes both; Cancel writes nothing.
  ScriptingOptionsDialog(workbench::WorkbenchSettings& settings, bool warn_before_run,
                         QWidget* parent = nullptr);

  // Check1 as it stands: the window takes it over after OK.
  bool WarnBeforeRun() const;

  void accept() override;

 signals:
  // A store that could not be written.
  void saveFailed(const QString& message);

 private:
  workbench::WorkbenchSettings& settings_;
  QCheckBox* warning_;        // Check1
  QLineEdit* script_command_;
};

}  // namespace tessaline::gui
