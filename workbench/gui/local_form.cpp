/*
 * Lists the item files of one folder and passes the items of the chosen one to a callback. The
 * folder is read once, in the constructor; a file's contents are read on double-click in
 * ChooseFile, which closes the dialog on success.
 */
#include "gui/local_form.h"

#include <QListWidget>
#include <QMessageBox>
#include <QVBoxLayout>

#include "core/code_sources/local_store.h"
#include "core/code_sources/xml_readers.h"

namespace tessaline::gui {
namespace cs = workbench::code_sources;

LocalForm::LocalForm(const std::filesystem::path& folder, CodeItemsSink sink, Message message,
                     const QString& title, QWidget* parent)
    : QDialog(parent),
      folder_(folder),
      sink_(std::move(sink)),
      message_(std::move(message)),
      title_(title) {
  setObjectName(QStringLiteral("frmLocal"));
  setWindowTitle(QStringLiteral(" Lokale Quellen"));
  list_ = new QListWidget;
  list_->setObjectName(QStringLiteral("File1"));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(list_);
  resize(360, 320);

  try {
    for (const std::string& name : cs::ListLocalFiles(folder_))
      list_->addItem(QString::fromStdString(name));
  } catch (const cs::CodeSourceError&) {
    // An unreadable folder lists nothing.
  }
  connect(list_, &QListWidget::itemDoubleClicked, this,
          [this](QListWidgetItem* item) { ChooseFile(item); });
}

// A file that cannot be read is reported, through message_ if set and otherwise in a message box,
// and the dialog stays open for another choice.
void LocalForm::ChooseFile(QListWidgetItem* item) {
  if (!item) return;
  const QString name = item->text();
  std::vector<cs::xmlCode> items;
  try {
    items = cs::ReadItemsFile(folder_ / name.toStdString());
  } catch (const cs::CodeSourceError& e) {
    const QString text = QString::fromUtf8(e.what());
    if (message_) {
      message_(this, text, title_);
    } else {
      QMessageBox::warning(this, title_, text);
    }
    return;
  }
  // The sink runs before accept(), so the items are delivered by the time the dialog reports its
  // result.
  if (sink_) sink_(name, items);
  accept();
}

}  // namespace tessaline::gui
