#pragma once
// dlgDescription: the author and description of a code-source entry, read only.

#include <QDialog>
#include <QString>

class QLineEdit;
class QPlainTextEdit;

namespace tessaline::gui {

class DescriptionDialog : public QDialog {
  Q_OBJECT

 public:
  DescriptionDialog(const QString& author, const QString& description,
                    QWidget* parent = nullptr);

 private:
  QLineEdit* author_ = nullptr;
  QPlainTextEdit* description_ = nullptr;
};

}  // namespace tessaline::gui
