/*
 * Shows stored defaults in a modal form and writes them back on OK. The constructor copies the
 * current settings into the fields, and from then on the fields alone hold the user's changes.
 * accept() hands them to the settings object, while Cancel goes to the inherited reject() and
 * leaves it as it was. A failed write is reported by the saveFailed signal and does not keep the
 * dialog open.
 */
#include "gui/general_options_dialog.h"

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

// Returns the field so that the constructor can keep it for accept(). Label and field have no
// parent yet; the group box adopts them once the form layout is added to the box's own layout.
QLineEdit* AddField(QFormLayout* form, const char* name, const char* label, const std::string& value) {
  auto* edit = new QLineEdit(QString::fromStdString(value));
  edit->setObjectName(QLatin1String(name));
  auto* caption = new QLabel(QString::fromUtf8(label));
  caption->setBuddy(edit);
  form->addRow(caption, edit);
  return edit;
}

}  // namespace

GeneralOptionsDialog::GeneralOptionsDialog(workbench::WorkbenchSettings& settings, QWidget* parent)
    : QDialog(parent), settings_(settings) {
  setObjectName(QStringLiteral("oDialog"));
  setWindowTitle(QStringLiteral(" Optionen Allgemein"));
  setModal(true);

  auto* files = new QGroupBox(QStringLiteral("Dateierstellung"));
  files->setObjectName(QStringLiteral("Frame2"));
  auto* form = new QFormLayout;
  // OutputFolder supplies the default and the closing "/".
  folder_ = AddField(form, "Text1", "Ausgabe - Verzeichnis", settings.OutputFolder());
  folder_->setMinimumWidth(320);
  author_ = AddField(form, "Text2", "Autor (Standard)", settings.String(key::kAutor));
  company_ = AddField(form, "Text3", "Firma (Standard)", settings.String(key::kFirma));
  title_ = AddField(form, "Text4", "Titel (Standard)", settings.String(key::kTitel));
  show_file_ = new QCheckBox(QStringLiteral("&Datei nach Erstellung anzeigen"));
  show_file_->setObjectName(QStringLiteral("Check1"));
  show_file_->setChecked(settings.Bool(key::kShowFile));
  auto* files_layout = new QVBoxLayout(files);
  files_layout->addLayout(form);
  files_layout->addWidget(show_file_);

  auto* source = new QGroupBox(QStringLiteral("Quellcodedarstellung"));
  source->setObjectName(QStringLiteral("Frame1"));
  border_ = new QCheckBox(QString::fromUtf8("&Rahmen einfügen"));
  border_->setObjectName(QStringLiteral("Check2"));
  border_->setChecked(settings.Bool(key::kBorder));
  (new QVBoxLayout(source))->addWidget(border_);

  auto* ok = new QPushButton(QStringLiteral("&OK"));
  ok->setObjectName(QStringLiteral("OKButton"));
  ok->setDefault(true);
  auto* cancel = new QPushButton(QStringLiteral("&Abbrechen"));
  cancel->setObjectName(QStringLiteral("CancelButton"));
  // QDialog::accept is virtual, so the click reaches the override below and saves before closing.
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(ok);
  buttons->addWidget(cancel);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(files);
  layout->addWidget(source);
  layout->addLayout(buttons);
}

// The setters run in order and the first SettingsError ends the run: if storing the company fails,
// folder and author have been handed over, but both check boxes and the title have not.
void GeneralOptionsDialog::accept() {
  try {
    settings_.SetString(key::kAusgabe, folder_->text().toStdString());
    settings_.SetString(key::kAutor, author_->text().toStdString());
    settings_.SetString(key::kFirma, company_->text().toStdString());
    settings_.SetInteger(key::kShowFile, show_file_->isChecked() ? 1 : 0);
    settings_.SetInteger(key::kBorder, border_->isChecked() ? 1 : 0);
    settings_.SetString(key::kTitel, title_->text().toStdString());
  } catch (const platform::SettingsError& e) {
    emit saveFailed(QString::fromUtf8(e.what()));
  }
  // Reached after a SettingsError as well, so the dialog result is Accepted either way; the caller
  // learns of the failure through saveFailed, emitted before the dialog closes.
  QDialog::accept();
}

}  // namespace tessaline::gui
