#pragma once
// The workbench's main window.

#include <QMainWindow>
#include <QString>
#include <QUrl>
#include <cstddef>
#include <functional>
#include <string>

#include "gui/color_class.h"
#include "tessaline/platform/http_fetch.h"

namespace tessaline::platform {
class SettingsStore;
}
namespace tessaline::workbench {
class CodeHost;
class CodeHosts;
}

namespace tessaline::gui {

class Form1 : public QMainWindow {
  Q_OBJECT

 public:
  // The window reads its settings from `settings` when it loads and writes them back as they
  // change and when it closes; `settings` must outlive the window.
  explicit Form1(platform::SettingsStore& settings, QWidget* parent = nullptr);
  ~Form1() override;

  // Chooses the schema from the extension of `path` and highlights the text already in the
  // editor (the file is not read here).
  void HiglightFile(const QString& path);
  // A file named on the command line or handed over by a second start: read it into the editor,
  // then HiglightFile. An empty path leaves the editor as it is.
  void OpenHandedOverFile(const QString& path);
  // A file dropped on the editor: opened as a hand-over is, without raising the window.
  void OpenDroppedFile(const QString& path);

  // The selected schema, 1..10 (a stored value out of range is kept as it is).
  int CurrentSchema() const;
  // The editor holds text coloured by the last highlight.
  bool Highlighted() const;
  // Texts (and files) of more characters (bytes) than this, 1 Mi unless set, are highlighted,
  // exported and opened beside the event loop, the heavy part on a worker thread, while the
  // window stays responsive; HighlightRunning says whether such a step is under way (also after
  // it was cancelled, until the worker ends).
  void SetBackgroundHighlightSize(std::size_t characters);
  bool HighlightRunning() const;

  // The running applications that Toolbar2 browses (Combo3, Combo4); `hosts` must outlive the
  // window. They are connected at once, as at start-up, and again whenever Combo3 gets the
  // focus. Without it Combo3 stays empty.
  void SetCodeHosts(workbench::CodeHosts& hosts);
  // What the Backup button (Toolbar2 button 14, enabled while an application is selected) does
  // with the selected application's host instead of the backup into the user's data folder
  // (tests).
  using BackupCommand = std::function<void(workbench::CodeHost& host)>;
  void SetBackupCommand(BackupCommand command);

  // Rebuilds the drop-down of the code-source providers from "servers.xml": "Lokale Server"
  // first, then the favourites. A missing or unreadable file leaves "Lokale Server" only.
  void LoadXML_Servers();
  // The download of provider and source lists (tests); the default is platform::FetchUrl.
  using Fetch = std::function<platform::FetchResult(const std::string& url)>;
  void SetFetch(Fetch fetch);

  // Stand-ins for the modal dialogs (tests). The open dialog returns the chosen file, or an
  // empty string when cancelled.
  using OpenFileDialog = std::function<QString(QWidget* parent, const QString& title,
                                               const QString& folder, const QString& filter)>;
  void SetOpenFileDialog(OpenFileDialog dialog);
  void SetColorDialog(ColorClass::Dialog dialog);
  // The name prompt of the document exports: returns the answer, empty when cancelled.
  using InputBox = std::function<QString(QWidget* parent, const QString& prompt,
                                         const QString& title, const QString& proposal)>;
  void SetInputBox(InputBox box);
  // A message with an OK button.
  using MessageBox =
      std::function<void(QWidget* parent, const QString& text, const QString& title)>;
  void SetMessageBox(MessageBox box);
  // Opens a folder or file with the desktop's program; the default is QDesktopServices.
  using UrlOpener = std::function<bool(const QUrl& url)>;
  void SetUrlOpener(UrlOpener opener);

 private:
  void closeEvent(QCloseEvent* event) override;

  struct Private;
  Private* d_;
};

}  // namespace tessaline::gui
