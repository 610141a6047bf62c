#pragma once
// frmServer: the sources one provider offers. Double-clicking a source fetches its item list
// and hands the items to the window.

#include <QDialog>
#include <QString>
#include <functional>
#include <string>
#include <vector>

#include "core/code_sources/records.h"
#include "tessaline/platform/http_fetch.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;

namespace tessaline::gui {

// Downloads a document; the default is platform::FetchUrl.
using FetchDocument = std::function<platform::FetchResult(const std::string& url)>;
// Receives the items of a chosen source or local file together with the text for the snippet
// combo box's tool tip (the source or file name).
using CodeItemsSink = std::function<void(const QString& tooltip,
                                         const std::vector<workbench::code_sources::xmlCode>&)>;

class ServerForm : public QDialog {
  Q_OBJECT

 public:
  // `address` is the provider's; its source list is fetched when the form is shown.
  ServerForm(const QString& address, FetchDocument fetch, CodeItemsSink sink,
             QWidget* parent = nullptr);

  // Fetches the provider's source list and lists it; done once, on the first show.
  void LoadSources();
  const workbench::code_sources::KeyedList<workbench::code_sources::xmlSource>& Sources() const {
    return sources_;
  }
  // The line about the last download that failed (the provider did not answer), or empty.
  QString Failure() const;

 protected:
  void showEvent(QShowEvent* event) override;
  // Closing is held off while a download runs.
  void reject() override;

 private:
  void ShowSource();
  void ChooseSource(QListWidgetItem* item);
  // The parsed document at `address`, or nothing when it may not or could not be fetched.
  std::string Fetch(const std::string& address);

  QString address_;
  FetchDocument fetch_;
  CodeItemsSink sink_;
  bool loaded_ = false;
  bool busy_ = false;
  workbench::code_sources::KeyedList<workbench::code_sources::xmlSource> sources_;
  QListWidget* list_ = nullptr;
  QLineEdit* description_ = nullptr;
  QLineEdit* author_ = nullptr;
  QLineEdit* link_ = nullptr;
  QLineEdit* category_ = nullptr;
  QLabel* failure_ = nullptr;  // says that the provider did not answer
};

}  // namespace tessaline::gui
