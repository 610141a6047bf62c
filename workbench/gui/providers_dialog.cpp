/*
 * Edits a list of providers in memory and writes it to disk on OK. Load fills providers_, and the
 * two list widgets are views rebuilt from it: all providers on the left, those with Favorite "1"
 * on the right. A row holds just the provider's name, which the handlers pass to providers_.Find
 * to get back to the record. Adding, changing, deleting and marking favourites touch memory alone
 * until SaveAndClose writes save_to_. The flag selecting_ is shared by the code that changes the
 * lists itself, so that the selection handlers ignore those changes.
 */
#include "gui/providers_dialog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/code_sources/servers_file.h"
#include "core/code_sources/xml_readers.h"
#include "gui/pictures.h"

namespace tessaline::gui {
namespace cs = workbench::code_sources;

namespace {

QString Text(const char* utf8) { return QString::fromUtf8(utf8); }
QString Qs(const std::string& s) { return QString::fromStdString(s); }

QToolButton* PictureButton(const char* name, const char* icon, const char* tooltip) {
  auto* button = new QToolButton;
  button->setObjectName(QLatin1String(name));
  // The program's own pictures: an icon theme need not have them, or draw them alike.
  button->setIcon(QIcon(QStringLiteral(":/tessaline/icons/%1.svg").arg(QLatin1String(icon))));
  button->setToolTip(Text(tooltip));
  return button;
}

}  // namespace

// Builds and connects the widgets but reads nothing: both lists stay empty until Load is called.
ProvidersDialog::ProvidersDialog(const std::filesystem::path& read_from,
                                 std::filesystem::path save_to, QWidget* parent)
    : QDialog(parent), read_from_(read_from), save_to_(std::move(save_to)) {
  setObjectName(QStringLiteral("dlgProviders"));
  // Has to come before the PictureButton calls below, whose icons are loaded from these resources.
  RegisterPictures();
  setWindowTitle(Text(" Provider Verwaltung"));

  name_ = new QLineEdit;
  name_->setObjectName(QStringLiteral("Text1"));
  path_ = new QLineEdit;
  path_->setObjectName(QStringLiteral("Text2"));
  description_ = new QLineEdit;
  description_->setObjectName(QStringLiteral("Text3"));
  all_ = new QListWidget;
  all_->setObjectName(QStringLiteral("List1"));
  favorites_ = new QListWidget;
  favorites_->setObjectName(QStringLiteral("List2"));
  save_ = new QPushButton(Text("&Speichern"));
  new_ = new QPushButton(Text("&Neu"));
  delete_ = new QPushButton(Text("&Löschen"));
  ok_ = new QPushButton(Text("&OK"));
  cancel_ = new QPushButton(Text("&Abbrechen"));
  ok_->setDefault(true);
  // Delete needs a provider selected in the left list, and none is yet.
  delete_->setEnabled(false);
  add_favorite_ = PictureButton("Picture1", "favorite-add", "Zu den Favoriten");
  remove_favorite_ = PictureButton("Picture2", "favorite-remove", "Aus den Favoriten entfernen");
  rebuild_favorites_ = PictureButton("Picture3", "favorites-rebuild", "Favoriten neu aufbauen");

  auto* fields = new QGridLayout;
  const auto row = [fields](int r, const char* label, QWidget* box) {
    auto* caption = new QLabel(Text(label));
    caption->setBuddy(box);
    fields->addWidget(caption, r, 0);
    fields->addWidget(box, r, 1);
  };
  row(0, "Anbieter", name_);
  row(1, "URL des Providers", path_);
  row(2, "Beschreibung des Providers", description_);

  auto* lists = new QGridLayout;
  lists->addWidget(new QLabel(Text("Verfügbare Provider")), 0, 0);
  lists->addWidget(new QLabel(Text("Favoriten")), 0, 2);
  lists->addWidget(all_, 1, 0);
  auto* arrows = new QVBoxLayout;
  arrows->addStretch(1);
  arrows->addWidget(add_favorite_);
  arrows->addWidget(remove_favorite_);
  arrows->addWidget(rebuild_favorites_);
  arrows->addStretch(1);
  lists->addLayout(arrows, 1, 1);
  lists->addWidget(favorites_, 1, 2);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(save_);
  buttons->addWidget(new_);
  buttons->addWidget(delete_);
  buttons->addStretch(1);
  buttons->addWidget(ok_);
  buttons->addWidget(cancel_);

  // The widgets above are created without a parent; installing this layout on the dialog makes
  // them its children, so they are destroyed with it.
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(fields);
  layout->addLayout(lists, 1);
  layout->addLayout(buttons);
  resize(560, 420);

  connect(all_, &QListWidget::itemSelectionChanged, this, [this] { OnAllSelected(); });
  connect(favorites_, &QListWidget::itemSelectionChanged, this, [this] { OnFavoriteSelected(); });
  connect(add_favorite_, &QToolButton::clicked, this, [this] { AddFavorite(); });
  connect(remove_favorite_, &QToolButton::clicked, this, [this] { RemoveFavorite(); });
  // Rebuilding just refills the right list from the Favorite marks, so it changes no provider.
  connect(rebuild_favorites_, &QToolButton::clicked, this, [this] { FillFavorites(); });
  connect(new_, &QPushButton::clicked, this, [this] { NewEntry(); });
  connect(save_, &QPushButton::clicked, this, [this] { SaveEntry(); });
  connect(delete_, &QPushButton::clicked, this, [this] { DeleteEntry(); });
  connect(ok_, &QPushButton::clicked, this, [this] { SaveAndClose(); });
  connect(cancel_, &QPushButton::clicked, this, [this] { Cancel(); });
}

// Clears the old state first, so a failed read leaves an empty list and not the providers of an
// earlier load.
void ProvidersDialog::Load() {
  providers_.Clear();
  unreadable_ = false;
  try {
    providers_ = cs::CollectProviders(cs::ReadProvidersFile(read_from_));
  } catch (const cs::CodeSourceError& e) {
    std::error_code ec;
    // Tells a file that is there but unreadable from one that is missing, since just the first
    // needs a backup later. symlink_status does not follow links, so a link whose target is gone
    // still counts as there.
    unreadable_ = std::filesystem::exists(std::filesystem::symlink_status(read_from_, ec));
    Report(QString::fromUtf8(e.what()));
  }
  FillAll();
  FillFavorites();
}

// Reflects the edits made so far, saved or not.
std::vector<cs::xmlProvider> ProvidersDialog::Providers() const { return providers_.Items(); }

// A handler set with SetMessage takes the place of the modal box.
void ProvidersDialog::Report(const QString& text) {
  if (message_) {
    message_(this, text, windowTitle());
  } else {
    QMessageBox::warning(this, windowTitle(), text);
  }
}

// Rebuilding drops the selection, so Delete is switched off again. The flag keeps OnAllSelected
// from reacting to rows that are being removed.
void ProvidersDialog::FillAll() {
  selecting_ = true;
  all_->clear();
  for (const cs::xmlProvider& p : providers_.Items()) all_->addItem(Qs(p.Name));
  selecting_ = false;
  delete_->setEnabled(false);
}

void ProvidersDialog::FillFavorites() {
  selecting_ = true;
  favorites_->clear();
  for (const cs::xmlProvider& p : providers_.Items()) {
    // Any value other than exactly "1" counts as not a favourite.
    if (p.Favorite == "1") favorites_->addItem(Qs(p.Name));
  }
  selecting_ = false;
}

void ProvidersDialog::OnAllSelected() {
  if (selecting_) return;
  QListWidgetItem* item = all_->currentItem();
  // Clearing a selection leaves the current item in place, so isSelected() tells a real choice
  // from a deselection.
  if (!item || !item->isSelected()) return;
  selecting_ = true;
  // At most one of the two lists shows a selection; the flag makes the other list's handler return
  // at once.
  favorites_->clearSelection();
  selecting_ = false;
  const cs::xmlProvider* p = providers_.Find(item->text().toStdString());
  name_->setText(p ? Qs(p->Name) : QString());
  path_->setText(p ? Qs(p->Path) : QString());
  description_->setText(p ? Qs(p->Description) : QString());
  delete_->setEnabled(p != nullptr);
}

// The counterpart of OnAllSelected: a favourite can be picked for removal from the favourites, but
// its fields are not shown and it cannot be deleted from here.
void ProvidersDialog::OnFavoriteSelected() {
  if (selecting_) return;
  QListWidgetItem* item = favorites_->currentItem();
  if (!item || !item->isSelected()) return;
  selecting_ = true;
  all_->clearSelection();
  selecting_ = false;
  name_->clear();
  path_->clear();
  description_->clear();
  delete_->setEnabled(false);
}

// Takes the provider selected in the left list; one that is already a favourite is not added
// twice. The new row goes to the end, while FillFavorites follows the order of Items(): with A, B,
// C and C a favourite, adding A shows C, A, and a rebuild shows A, C.
void ProvidersDialog::AddFavorite() {
  const QList<QListWidgetItem*> selected = all_->selectedItems();
  if (selected.isEmpty()) return;
  cs::xmlProvider* p = providers_.Find(selected.front()->text().toStdString());
  if (!p || p->Favorite == "1") return;
  p->Favorite = "1";
  favorites_->addItem(Qs(p->Name));
}

void ProvidersDialog::RemoveFavorite() {
  const QList<QListWidgetItem*> selected = favorites_->selectedItems();
  if (selected.isEmpty()) return;
  QListWidgetItem* item = selected.front();
  // Only the mark changes; the provider itself stays in providers_ and in the left list.
  if (cs::xmlProvider* p = providers_.Find(item->text().toStdString())) p->Favorite = "0";
  selecting_ = true;
  // takeItem gives up the list's ownership of the row, so it must be deleted here. Taking out the
  // selected row can change the selection, hence the flag.
  delete favorites_->takeItem(favorites_->row(item));
  selecting_ = false;
}

// While a new entry is typed in, the fields turn yellow and OK is off, so the dialog cannot be
// saved halfway; Save and Cancel stay usable. Leaving the mode does not switch Delete back on,
// because that depends on a selection.
void ProvidersDialog::SetEditing(bool editing) {
  for (QWidget* w : std::initializer_list<QWidget*>{
           new_, ok_, add_favorite_, remove_favorite_, rebuild_favorites_})
    w->setEnabled(!editing);
  if (editing) delete_->setEnabled(false);
  for (QLineEdit* box : {name_, path_, description_}) {
    box->setStyleSheet(editing ? QStringLiteral("QLineEdit { background: #ffffc0; }")
                               : QString());
  }
}

void ProvidersDialog::NewEntry() {
  SetEditing(true);
  name_->clear();
  path_->clear();
  description_->clear();
  name_->setFocus();
}

// The name decides between change and insertion: a known name gets the new address and description
// and keeps its Favorite mark, an unknown one is inserted if name and address are both filled in.
// Otherwise nothing is stored, and editing mode ends all the same.
void ProvidersDialog::SaveEntry() {
  const std::string name = name_->text().trimmed().toStdString();
  const std::string path = path_->text().trimmed().toStdString();
  const std::string description = description_->text().toStdString();
  if (cs::xmlProvider* p = providers_.Find(name); p && !name.empty()) {
    p->Path = path;
    p->Description = description;
  } else if (!name.empty() && !path.empty()) {
    // The mark "0" means the favourites list needs no refill, unlike the full list.
    providers_.Insert(name, cs::xmlProvider{name, "0", description, path});
    FillAll();
  }
  SetEditing(false);
}

void ProvidersDialog::DeleteEntry() {
  const QList<QListWidgetItem*> selected = all_->selectedItems();
  if (selected.isEmpty()) return;
  const QString text = Text("Eintrag wirklich löschen?");
  const bool yes = question_ ? question_(this, text, windowTitle())
                             : QMessageBox::question(this, windowTitle(), text,
                                                     QMessageBox::Yes | QMessageBox::No,
                                                     QMessageBox::No) == QMessageBox::Yes;
  if (!yes) return;
  // The key is read from the row, so this must run before FillAll, which destroys the rows.
  providers_.Remove(selected.front()->text().toStdString());
  name_->clear();
  path_->clear();
  description_->clear();
  FillAll();
  // The deleted provider may have been a favourite too.
  FillFavorites();
}

void ProvidersDialog::SaveAndClose() {
  // The providers of a file that could not be read are not lost by saving over it.
  std::error_code ec;
  // equivalent compares the files themselves, not the spelling of the paths. If the two differ, or
  // save_to_ does not exist yet, the unreadable file is not overwritten and needs no backup.
  const bool replaces_unreadable = unreadable_ && std::filesystem::equivalent(read_from_, save_to_, ec);
  std::filesystem::path backup;
  try {
    // Must precede the save, which replaces the file.
    if (replaces_unreadable) backup = cs::KeepAsBackup(save_to_);
    cs::SaveServersXml(providers_.Items(), save_to_);
  } catch (const cs::CodeSourceError& e) {
    Report(QString::fromUtf8(e.what()));
    // The dialog stays open with its edits in memory, so OK can be tried again.
    return;
  }
  // The backup is announced only once the save has succeeded.
  if (!backup.empty()) {
    unreadable_ = false;
    Report(Text("Die nicht lesbare Datei wurde als \"%1\" aufbewahrt.").arg(QString::fromStdString(backup.string())));
  }
  accept();
}

// Nothing is written, but changes already made to providers_ stay in this object until the next
// Load.
void ProvidersDialog::Cancel() {
  SetEditing(false);
  reject();
}

}  // namespace tessaline::gui
