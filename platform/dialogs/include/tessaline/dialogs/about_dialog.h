#pragma once
// dlgAbout, " About ...": a few lines about the program or its maker, the version, the maker's
// web address and "Schließen". The workbench and the add-in library show it with their own
// texts and greys. The web address and "Schließen" are drawn in their grey and turn dark red
// while the mouse is over them; moving over the box resets them. A press on the address opens
// it; a click on "Schließen" closes the box.

#include <QColor>
#include <QDialog>
#include <QStringList>
#include <QUrl>
#include <functional>

class QLabel;

namespace tessaline::dialogs {

struct AboutContent {
  QStringList lines;              // above the version; the first one in large bold type
  QString version;                // set when the box is shown
  QString web_address;
  QColor link_color{128, 128, 128};
  QColor close_color{128, 128, 128};
};

class AboutDialog : public QDialog {
  Q_OBJECT

 public:
  using UrlOpener = std::function<void(const QUrl&)>;
  // `open_url` opens the web address; by default the desktop's handler.
  explicit AboutDialog(AboutContent content, QWidget* parent = nullptr, UrlOpener open_url = {});

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  void Highlight(QLabel* label, bool under_mouse);

  AboutContent content_;
  UrlOpener open_url_;
  QLabel* version_;
  QLabel* link_;
  QLabel* close_;
};

}  // namespace tessaline::dialogs
