/*
 * Builds a small modal window whose two clickable texts are plain labels instead of buttons. The
 * constructor installs the dialog as event filter on both labels, and eventFilter turns their
 * mouse events into colour changes, opening the address or closing the dialog. The opener is
 * stored as a callable, so a caller can replace the desktop's handler.
 */
#include "gui/about_dialog.h"

#include <QDesktopServices>
#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

#include "core/document_exports.h"

namespace tessaline::gui {
namespace {

const QColor kUnderMouse(192, 0, 0);
const QColor kLinkColor(128, 128, 128);
const QColor kCloseColor(192, 192, 192);

QString Qs(std::u32string_view text) {
  return QString::fromUcs4(text.data(), static_cast<qsizetype>(text.size()));
}

void SetTextColor(QLabel* label, const QColor& color) {
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, color);
  label->setPalette(palette);
}

}  // namespace

AboutDialog::AboutDialog(QWidget* parent, UrlOpener open_url)
    : QDialog(parent), open_url_(std::move(open_url)) {
  setObjectName(QStringLiteral("dlgAbout"));
  setWindowTitle(QStringLiteral(" About ..."));
  setModal(true);
  // An empty callable would throw when called, so the desktop handler fills the gap before any
  // click can arrive.
  if (!open_url_) open_url_ = [](const QUrl& url) { QDesktopServices::openUrl(url); };

  auto* name = new QLabel(QStringLiteral("Tessaline"));
  name->setObjectName(QStringLiteral("lblName"));
  QFont big = name->font();
  big.setPointSizeF(big.pointSizeF() * 2);
  big.setBold(true);
  name->setFont(big);
  auto* version = new QLabel(QStringLiteral("Version ") + Qs(workbench::kVersion));
  version->setObjectName(QStringLiteral("lblVersion"));
  auto* purpose = new QLabel(QString::fromUtf8(
      "Farbiger Quellcode für den Editor, für HTML-Seiten, Foren und Dokumentationen"));
  purpose->setObjectName(QStringLiteral("lblPurpose"));
  purpose->setWordWrap(true);

  link_ = new QLabel(Qs(workbench::kMakerLink));
  link_->setObjectName(QStringLiteral("lblLink"));
  link_->setCursor(Qt::PointingHandCursor);
  link_->setToolTip(QString::fromUtf8("Öffnet die Web-Seite im Browser"));
  close_ = new QLabel(QString::fromUtf8("Schließen"));
  close_->setObjectName(QStringLiteral("lblClose"));
  close_->setCursor(Qt::PointingHandCursor);
  // Highlight compares its argument with link_ to pick the resting colour, so link_ has to be
  // assigned before this call.
  Highlight(link_, false);
  Highlight(close_, false);
  // Installed once both pointers are set, because eventFilter compares the watched object with
  // each of them.
  link_->installEventFilter(this);
  close_->installEventFilter(this);

  // The labels were created without a parent; the layout makes them children of the dialog, which
  // then deletes them.
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(24, 20, 24, 16);
  layout->addWidget(name);
  layout->addWidget(version);
  layout->addSpacing(8);
  layout->addWidget(purpose);
  layout->addSpacing(8);
  layout->addWidget(link_);
  layout->addSpacing(16);
  layout->addWidget(close_, 0, Qt::AlignRight);
}

void AboutDialog::Highlight(QLabel* label, bool under_mouse) {
  // Under the mouse both labels share one colour; otherwise the label's identity decides which
  // grey it returns to.
  SetTextColor(label, under_mouse ? kUnderMouse : label == link_ ? kLinkColor : kCloseColor);
}

bool AboutDialog::eventFilter(QObject* watched, QEvent* event) {
  auto* label = qobject_cast<QLabel*>(watched);
  // A watched object that is no label casts to null, matches neither pointer and goes to the base
  // class.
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
        // The link reacts to the press, with any mouse button; returning true keeps the event from
        // the label.
        open_url_(QUrl(Qs(workbench::kMakerLink)));
        return true;
      }
      break;
    case QEvent::MouseButtonRelease:
      // Closing waits for the left button's release inside the label, so dragging off it before
      // letting go leaves the dialog open.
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

}  // namespace tessaline::gui
