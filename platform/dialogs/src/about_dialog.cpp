/*
 * Builds the about box from the given content and lets two plain labels act as a link and a close
 * button. The dialog filters both labels' events: entering and leaving switch their colour, a
 * press on the address calls the opener, and a left release on the other accepts the dialog. The
 * version label stays empty until the box is shown.
 */
#include "tessaline/dialogs/about_dialog.h"

#include <QDesktopServices>
#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace tessaline::dialogs {
namespace {

const QColor kUnderMouse(192, 0, 0);

void SetTextColor(QLabel* label, const QColor& color) {
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, color);
  label->setPalette(palette);
}

}  // namespace

AboutDialog::AboutDialog(AboutContent content, QWidget* parent, UrlOpener open_url)
    : QDialog(parent), content_(std::move(content)), open_url_(std::move(open_url)) {
  setObjectName(QStringLiteral("dlgAbout"));
  setWindowTitle(QStringLiteral(" About ..."));
  setModal(true);
  setMouseTracking(true);
  // The event filter calls the opener without testing it, and calling an empty std::function
  // throws.
  if (!open_url_) open_url_ = [](const QUrl& url) { QDesktopServices::openUrl(url); };

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(24, 20, 24, 16);
  for (qsizetype i = 0; i < content_.lines.size(); ++i) {
    // Created without a parent; adding it to the dialog's layout makes the dialog its owner.
    auto* line = new QLabel(content_.lines[i]);
    line->setObjectName(i == 0 ? QStringLiteral("lblName") : QStringLiteral("lblLine%1").arg(i));
    line->setWordWrap(i > 0);
    if (i == 0) {
      QFont big = line->font();
      big.setPointSizeF(big.pointSizeF() * 2);
      big.setBold(true);
      line->setFont(big);
    }
    layout->addWidget(line);
  }
  version_ = new QLabel;
  version_->setObjectName(QStringLiteral("lblVersion"));
  link_ = new QLabel(content_.web_address);
  link_->setObjectName(QStringLiteral("lblLink"));
  link_->setCursor(Qt::PointingHandCursor);
  link_->setToolTip(QString::fromUtf8("Öffnet die Web-Seite im Browser"));
  close_ = new QLabel(QString::fromUtf8("Schließen"));
  close_->setObjectName(QStringLiteral("lblClose"));
  close_->setCursor(Qt::PointingHandCursor);
  // Both pointers must be set by now, since Highlight and eventFilter tell the labels apart by
  // comparing with them.
  for (QLabel* label : {link_, close_}) {
    Highlight(label, false);
    label->installEventFilter(this);
  }
  layout->addSpacing(8);
  layout->addWidget(version_);
  layout->addSpacing(8);
  layout->addWidget(link_);
  layout->addSpacing(16);
  layout->addWidget(close_, 0, Qt::AlignRight);
}

void AboutDialog::showEvent(QShowEvent* event) {
  version_->setText(content_.version);
  QDialog::showEvent(event);
}

// Relies on the mouse tracking set in the constructor; without it, moves arrive only while a
// button is held down.
void AboutDialog::mouseMoveEvent(QMouseEvent* event) {
  Highlight(link_, false);
  Highlight(close_, false);
  QDialog::mouseMoveEvent(event);
}

void AboutDialog::Highlight(QLabel* label, bool under_mouse) {
  SetTextColor(label, under_mouse ? kUnderMouse : label == link_ ? content_.link_color : content_.close_color);
}

bool AboutDialog::eventFilter(QObject* watched, QEvent* event) {
  auto* label = qobject_cast<QLabel*>(watched);
  if (label != link_ && label != close_) return QDialog::eventFilter(watched, event);
  switch (event->type()) {
    case QEvent::Enter:
      Highlight(label, true);
      break;
    case QEvent::Leave:
      Highlight(label, false);
      break;
    case QEvent::MouseButtonPress:
      if (label == link_) {
        open_url_(QUrl(content_.web_address));
        return true;
      }
      break;
    case QEvent::MouseButtonRelease:
      // Qt sends the release to the label that was pressed, even when the pointer has left it, so
      // the check in label coordinates lets the user drag off to cancel.
      if (label == close_ && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton &&
          close_->rect().contains(static_cast<QMouseEvent*>(event)->position().toPoint())) {
        accept();
        return true;
      }
      break;
    default:
      break;
  }
  return QDialog::eventFilter(watched, event);
}

}  // namespace tessaline::dialogs
