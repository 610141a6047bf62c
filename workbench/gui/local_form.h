#pragma once
// frmLocal: the item files of the local store. Double-clicking a file hands its items to the
// window.

#include <QDialog>
#include <QString>
#include <filesystem>
#include <functional>

#include "gui/server_form.h"

class QListWidget;
class QListWidgetItem;

namespace tessaline::gui {

class LocalForm : public QDialog {
  Q_OBJECT

 public:
  // Shows a message with an OK button (text, title).
  using Message = std::function<void(QWidget* parent, const QString& text, const QString& title)>;

  // Lists the files of `folder` (created when missing); `title` is the caption of the message
  // for a file that cannot be loaded.
  LocalForm(const std::filesystem::path& folder, CodeItemsSink sink, Message message,
            const QString& title, QWidget* parent = nullptr);

 private:
  void ChooseFile(QListWidgetItem* item);

  std::filesystem::path folder_;
  CodeItemsSink sink_;
  Message message_;
  QString title_;
  QListWidget* list_ = nullptr;
};

}  // namespace tessaline::gui
