/*
 * Offers a provider's sources in two downloads, both made through Fetch. The first show loads the
 * source list into sources_ and the list widget; a double-click then fetches the chosen source's
 * items, gives them to sink_ and closes the dialog. Rows hold source names, which serve as keys
 * into sources_. Because a download runs the event loop, busy_ blocks closing and a second choice
 * until it returns.
 */
#include "gui/server_form.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QShowEvent>
#include <QVBoxLayout>

#include "core/code_sources/xml_readers.h"

namespace tessaline::gui {
namespace cs = workbench::code_sources;

namespace {

QLineEdit* ReadOnlyBox(const char* name) {
  auto* box = new QLineEdit;
  box->setObjectName(QLatin1String(name));
  box->setReadOnly(true);
  return box;
}

}  // namespace

ServerForm::ServerForm(const QString& address, FetchDocument fetch, CodeItemsSink sink,
                       QWidget* parent)
    : QDialog(parent), address_(address), fetch_(std::move(fetch)), sink_(std::move(sink)) {
  setObjectName(QStringLiteral("frmServer"));
  setWindowTitle(QString::fromUtf8(" Verfügbare Quellen"));
  list_ = new QListWidget;
  list_->setObjectName(QStringLiteral("List1"));
  description_ = ReadOnlyBox("Text1");
  author_ = ReadOnlyBox("Text2");
  link_ = ReadOnlyBox("Text3");
  category_ = ReadOnlyBox("Text4");

  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("Beschreibung"), description_);
  form->addRow(QStringLiteral("Autor"), author_);
  form->addRow(QStringLiteral("Link"), link_);
  form->addRow(QStringLiteral("Kategorie"), category_);
  failure_ = new QLabel;
  failure_->setObjectName(QStringLiteral("FailureLine"));
  failure_->setWordWrap(true);
  failure_->hide();
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(failure_);
  layout->addWidget(list_, 1);
  layout->addLayout(form);
  resize(460, 380);

  // Also fires when the list is emptied and no row is current, which blanks the detail boxes.
  connect(list_, &QListWidget::currentRowChanged, this, [this] { ShowSource(); });
  connect(list_, &QListWidget::itemDoubleClicked, this,
          [this](QListWidgetItem* item) { ChooseSource(item); });
}

// isHidden looks at the label's own state; isVisible would also be false whenever the dialog
// itself is not on screen.
QString ServerForm::Failure() const { return failure_->isHidden() ? QString() : failure_->text(); }

void ServerForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // A dialog can be shown repeatedly; the flag limits the automatic download to the first time.
  if (!loaded_) LoadSources();
}

// Escape and the window's close button both end up here. Closing during a download could let the
// form go while Fetch is still running on it.
void ServerForm::reject() {
  if (!busy_) QDialog::reject();
}

void ServerForm::LoadSources() {
  // Set before the download, whose event loop could deliver another show event. A failed download
  // is therefore not repeated on the next show.
  loaded_ = true;
  list_->clear();
  sources_.Clear();
  const std::string xml = Fetch(address_.toStdString());
  if (xml.empty()) return;
  try {
    sources_ = cs::CollectSources(cs::ReadSources(xml));
  } catch (const cs::CodeSourceError&) {
    return;  // an unreadable list is treated like a failed download
  }
  for (const std::string& name : sources_.Names()) list_->addItem(QString::fromStdString(name));
}

// Without a current row, or with a name not in sources_, the boxes are emptied.
void ServerForm::ShowSource() {
  QListWidgetItem* item = list_->currentItem();
  const cs::xmlSource* source = item ? sources_.Find(item->text().toStdString()) : nullptr;
  const auto text = [](const std::string& s) { return QString::fromStdString(s); };
  description_->setText(source ? text(source->Description) : QString());
  author_->setText(source ? text(source->Author) : QString());
  link_->setText(source ? text(source->Link) : QString());
  category_->setText(source ? text(source->Category) : QString());
}

void ServerForm::ChooseSource(QListWidgetItem* item) {
  if (!item || busy_) return;
  const QString name = item->text();
  const cs::xmlSource* source = sources_.Find(name.toStdString());
  std::vector<cs::xmlCode> items;
  if (source) {
    // Copied, so that the download does not depend on the record staying where it is.
    const std::string address = source->Address;
    const std::string xml = Fetch(address);
    if (!xml.empty()) {
      try {
        items = cs::ReadItems(xml);
      } catch (const cs::CodeSourceError&) {
        items.clear();
      }
    }
  }
  // Runs even if the download or the parsing failed, so the receiver must cope with an empty list.
  if (sink_) sink_(name, items);
  accept();
}

// An empty result stands for an address that may not be fetched, a failed download or an empty
// body alike. Just the failed download shows the failure line; a refused address leaves that line
// as it was.
std::string ServerForm::Fetch(const std::string& address) {
  if (!cs::MayFetch(address) || !fetch_) return {};
  // The download runs the event loop: nothing here may be used meanwhile.
  busy_ = true;
  // The state of the list stands for all five widgets when they are restored.
  const bool was_enabled = list_->isEnabled();
  for (QWidget* w : std::initializer_list<QWidget*>{list_, description_, author_, link_,
                                                    category_})
    w->setEnabled(false);
  const platform::FetchResult result = fetch_(address);
  for (QWidget* w : std::initializer_list<QWidget*>{list_, description_, author_, link_,
                                                    category_})
    w->setEnabled(was_enabled);
  busy_ = false;
  if (!result.ok) {
    // The lists stay empty; the line says why.
    QString line = QString::fromUtf8("Der Anbieter hat nicht geantwortet: %1")
                       .arg(QString::fromStdString(address));
    // A status of 404 adds " (HTTP-Status 404)"; without a positive status just the address is
    // shown.
    if (result.status > 0) line += QStringLiteral(" (HTTP-Status %1)").arg(result.status);
    failure_->setText(line);
    failure_->show();
    return {};
  }
  // A successful download removes the line of an earlier failure, so Failure() is empty again.
  failure_->hide();
  return result.body;
}

}  // namespace tessaline::gui
