#pragma once
// dlgProviders: the providers of "servers.xml", their addresses, descriptions and which of them
// are favourites (offered in the window's provider menu). OK saves the file.

#include <QDialog>
#include <QString>
#include <filesystem>
#include <functional>
#include <vector>

#include "core/code_sources/records.h"

class QLineEdit;
class QListWidget;
class QPushButton;
class QToolButton;

namespace tessaline::gui {

class ProvidersDialog : public QDialog {
  Q_OBJECT

 public:
  // Asks a yes/no question (text, title); true for yes.
  using Question = std::function<bool(QWidget* parent, const QString& text, const QString& title)>;
  // Shows a message with an OK button (text, title).
  using Message = std::function<void(QWidget* parent, const QString& text, const QString& title)>;

  // Reads the providers from `read_from`; OK writes them to `save_to`. A file that cannot be
  // read is reported (with the reason) and the dialog starts empty; OK then keeps that file
  // beside as a backup before it replaces it, and says where.
  ProvidersDialog(const std::filesystem::path& read_from, std::filesystem::path save_to,
                  QWidget* parent = nullptr);

  void SetQuestion(Question question) { question_ = std::move(question); }
  void SetMessage(Message message) { message_ = std::move(message); }
  // Reads the file given at construction; the window shows the dialog right after.
  void Load();

  std::vector<workbench::code_sources::xmlProvider> Providers() const;

 private:
  void Report(const QString& text);
  void FillAll();
  void FillFavorites();
  void OnAllSelected();
  void OnFavoriteSelected();
  void AddFavorite();
  void RemoveFavorite();
  void NewEntry();
  void SaveEntry();
  void DeleteEntry();
  void SaveAndClose();
  void Cancel();
  void SetEditing(bool editing);

  std::filesystem::path read_from_;
  std::filesystem::path save_to_;
  Question question_;
  Message message_;
  workbench::code_sources::KeyedList<workbench::code_sources::xmlProvider> providers_;
  bool selecting_ = false;
  bool unreadable_ = false;  // read_from_ is there but could not be read

  QLineEdit* name_ = nullptr;
  QLineEdit* path_ = nullptr;
  QLineEdit* description_ = nullptr;
  QListWidget* all_ = nullptr;
  QListWidget* favorites_ = nullptr;
  QPushButton* save_ = nullptr;
  QPushButton* new_ = nullptr;
  QPushButton* delete_ = nullptr;
  QPushButton* ok_ = nullptr;
  QPushButton* cancel_ = nullptr;
  QToolButton* add_favorite_ = nullptr;
  QToolButton* remove_favorite_ = nullptr;
  QToolButton* rebuild_favorites_ = nullptr;
};

}  // namespace tessaline::gui
