#pragma once
// oDialog, " Optionen Allgemein": the output folder, the document defaults and the forum
// snippets' frame.

#include <QDialog>
#include <QString>

#include "core/workbench_settings.h"

class QCheckBox;
class QLineEdit;

namespace tessaline::gui {

class GeneralOptionsDialog : public QDialog {
  Q_OBJECT

 public:
  // Filled from `settings`, which must outlive the dialog. OK writes the fields back as they
  // stand (nothing is checked, no folder is made); Cancel writes nothing.
  explicit GeneralOptionsDialog(workbench::WorkbenchSettings& settings, QWidget* parent = nullptr);

  void accept() override;

 signals:
  // A store that could not be written.
  void saveFailed(const QString& message);

 private:
  workbench::WorkbenchSettings& settings_;
  QLineEdit* folder_;   // Text1
  QLineEdit* author_;   // Text2
  QLineEdit* company_;  // Text3
  QLineEdit* title_;    // Text4
  QCheckBox* show_file_;  // Check1
  QCheckBox* border_;     // Check2
};

}  // namespace tessaline::gui
