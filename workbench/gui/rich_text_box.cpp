#include "gui/rich_text_box.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>

namespace tessaline::gui {

RichTextBox::RichTextBox(QWidget* parent) : QTextEdit(parent) {
  setLineWrapMode(QTextEdit::NoWrap);
  // Pasted and dropped text arrives plain: the editor's formats are the engine's colours and
  // the three styles, nothing a foreign document brings.
  setAcceptRichText(false);
}

void RichTextBox::keyPressEvent(QKeyEvent* event) {
  const bool tab = event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab;
  if (tab && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) && !isReadOnly()) {
    textCursor().insertText(QStringLiteral("    "));
    ensureCursorVisible();
    event->accept();
    return;
  }
  QTextEdit::keyPressEvent(event);
}

void RichTextBox::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::RightButton) {
    event->accept();
    emit contextMenuWanted(event->globalPosition().toPoint());
    return;
  }
  QTextEdit::mouseReleaseEvent(event);
}

void RichTextBox::contextMenuEvent(QContextMenuEvent* event) {
  // The mouse opens the menu on release (above); the keyboard's menu key opens it at once.
  event->accept();
  if (event->reason() != QContextMenuEvent::Mouse) emit contextMenuWanted(event->globalPos());
}

}  // namespace tessaline::gui
