/*
 * Shows two given texts in read-only fields above an OK button that accepts the dialog; nothing is
 * handed back to the caller.
 */
#include "gui/description_dialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace tessaline::gui {

DescriptionDialog::DescriptionDialog(const QString& author, const QString& description,
                                     QWidget* parent)
    : QDialog(parent) {
  setObjectName(QStringLiteral("dlgDescription"));
  setWindowTitle(QStringLiteral(" Beschreibung"));
  // Created without a parent, like the other widgets here; the layouts installed on the dialog
  // make them its children, so it deletes them.
  author_ = new QLineEdit(author);
  author_->setObjectName(QStringLiteral("Text1"));
  author_->setReadOnly(true);
  description_ = new QPlainTextEdit(description);
  description_->setObjectName(QStringLiteral("Text2"));
  description_->setReadOnly(true);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("Autor"), author_);
  form->addRow(QStringLiteral("Beschreibung"), description_);
  auto* layout = new QVBoxLayout(this);
  // The stretch of 1 gives extra height to the form, while the button row keeps its own.
  layout->addLayout(form, 1);
  layout->addWidget(buttons);
  resize(420, 260);
}

}  // namespace tessaline::gui
