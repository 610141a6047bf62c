/*
 * Edits the script command and the warning shown before a run. The warning's starting state comes
 * from the caller, the command from the settings. On OK, accept() stores both, and the caller can
 * read the warning choice back through WarnBeforeRun. A failed write is signalled by saveFailed
 * and does not stop the dialog from closing.
 */
#include "gui/scripting_options_dialog.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tessaline::gui {
namespace {

namespace key = workbench::settings;

// The PHP and Perl groups have nothing to set yet.
QGroupBox* EmptyGroup(const char* name, const char* caption) {
  auto* group = new QGroupBox(QLatin1String(caption));
  group->setObjectName(QLatin1String(name));
  auto* placeholder = new QLabel(QStringLiteral("Keine Einstellungen"));
  // Greyed out, to show that the text is a note and not something to operate.
  placeholder->setEnabled(false);
  (new QVBoxLayout(group))->addWidget(placeholder);
  return group;
}

}  // namespace

// The settings object is kept by reference for accept(), so it must outlive the dialog.
// warn_before_run is the caller's current value and may differ from the stored one.
ScriptingOptionsDialog::ScriptingOptionsDialog(workbench::WorkbenchSettings& settings,
                                               bool warn_before_run, QWidget* parent)
    : QDialog(parent), settings_(settings) {
  setObjectName(QStringLiteral("fDialog"));
  setWindowTitle(QStringLiteral(" Optionen Scripting"));
  setModal(true);

  auto* general = new QGroupBox(QStringLiteral("Allgemein"));
  general->setObjectName(QStringLiteral("Frame1"));
  warning_ = new QCheckBox(QString::fromUtf8("&Warnhinweis bei Codeausführung anzeigen"));
  warning_->setObjectName(QStringLiteral("Check1"));
  warning_->setChecked(warn_before_run);
  // Shown as one line of text; quoting in it matters only when the script is started and the line
  // is split.
  script_command_ = new QLineEdit(QString::fromStdString(settings.String(key::kScriptCommand)));
  script_command_->setObjectName(QStringLiteral("txtScriptCommand"));
  script_command_->setMinimumWidth(280);
  script_command_->setToolTip(QString::fromUtf8(
      "Programm, das die Skriptdatei ausführt; es erhält den Pfad der Skriptdatei als "
      "Argument"));
  auto* command_label = new QLabel(QStringLiteral("Skript-&Befehl"));
  command_label->setBuddy(script_command_);
  auto* form = new QFormLayout;
  form->addRow(command_label, script_command_);
  auto* general_layout = new QVBoxLayout(general);
  general_layout->addWidget(warning_);
  general_layout->addLayout(form);

  auto* ok = new QPushButton(QStringLiteral("&OK"));
  ok->setObjectName(QStringLiteral("OKButton"));
  ok->setDefault(true);
  auto* cancel = new QPushButton(QStringLiteral("&Abbrechen"));
  cancel->setObjectName(QStringLiteral("CancelButton"));
  // The slot is virtual, so the click runs the override below; Cancel uses the inherited reject()
  // and stores nothing.
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(ok);
  buttons->addWidget(cancel);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(general);
  layout->addWidget(EmptyGroup("Frame2", "PHP"));
  layout->addWidget(EmptyGroup("Frame3", "Perl"));
  layout->addLayout(buttons);
}

// Reads the check box itself and not the settings, so the answer reflects the user's choice even
// when saving failed. After Cancel it still gives the state the box was left in.
bool ScriptingOptionsDialog::WarnBeforeRun() const { return warning_->isChecked(); }

// The warning is stored first, as 1 or 0. If that throws, the command is not stored either; if the
// command throws, the warning has already been handed over.
void ScriptingOptionsDialog::accept() {
  try {
    settings_.SetInteger(key::kWarning, warning_->isChecked() ? 1 : 0);
    settings_.SetString(key::kScriptCommand, script_command_->text().toStdString());
  } catch (const platform::SettingsError& e) {
    emit saveFailed(QString::fromUtf8(e.what()));
  }
  // Runs after a SettingsError too, so the dialog closes as accepted and the new warning choice
  // can still be used by the caller.
  QDialog::accept();
}

}  // namespace tessaline::gui
