#pragma once
// dlgAbout, " About ...": the version, the maker's web address and a "Schließen" label.

#include <QDialog>
#include <QUrl>
#include <functional>

class QLabel;

namespace tessaline::gui {

class AboutDialog : public QDialog {
  Q_OBJECT

 public:
  using UrlOpener = std::function<void(const QUrl&)>;
  // `open_url` opens the maker's address when the link is pressed; by default the desktop's
  // handler.
  explicit AboutDialog(QWidget* parent = nullptr, UrlOpener open_url = {});

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The link and the close label turn dark red under the mouse and go back to their greys
  // when it leaves them.
  void Highlight(QLabel* label, bool under_mouse);

  UrlOpener open_url_;
  QLabel* link_;
  QLabel* close_;
};

}  // namespace tessaline::gui
