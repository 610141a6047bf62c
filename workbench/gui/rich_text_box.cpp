#include "gui/rich_text_box.h"

#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPalette>
#include <QTextCursor>
#include <QTextDocument>
#include <QUrl>

namespace tessaline::gui {

RichTextBox::RichTextBox(QWidget* parent) : QPlainTextEdit(parent) {
  setLineWrapMode(QPlainTextEdit::NoWrap);
  // Pasted and dropped text arrives plain (the plain-text view takes no foreign formats): the
  // editor's formats are the engine's colours and the three styles.
  // A dark theme's text colour on its dark base would make blue keywords and green comments
  // nearly invisible: the page is white and uncoloured text black in every state.
  QPalette page = palette();
  for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
    page.setColor(group, QPalette::Base, Qt::white);
    page.setColor(group, QPalette::Text, Qt::black);
  }
  setPalette(page);
}

QString RichTextBox::DroppedFile(const QMimeData* data) {
  if (!data || !data->hasUrls()) return {};
  for (const QUrl& url : data->urls()) {
    if (url.isLocalFile()) return url.toLocalFile();
  }
  return {};
}

void RichTextBox::dragEnterEvent(QDragEnterEvent* event) {
  if (!DroppedFile(event->mimeData()).isEmpty()) {
    event->acceptProposedAction();
    return;
  }
  QPlainTextEdit::dragEnterEvent(event);
}

void RichTextBox::dragMoveEvent(QDragMoveEvent* event) {
  if (!DroppedFile(event->mimeData()).isEmpty()) {
    event->acceptProposedAction();
    return;
  }
  QPlainTextEdit::dragMoveEvent(event);
}

void RichTextBox::dropEvent(QDropEvent* event) {
  // A file manager offers the file's address as text too; the file itself is what is meant.
  if (const QString file = DroppedFile(event->mimeData()); !file.isEmpty()) {
    event->acceptProposedAction();
    emit fileDropped(file);
    return;
  }
  QPlainTextEdit::dropEvent(event);
}

void RichTextBox::ReplaceDocumentUndoably(std::unique_ptr<QTextDocument> next, int caret) {
  ForgetReplacedDocument();
  QWidget& shown = *viewport();
  const bool repainting = shown.updatesEnabled();
  shown.setUpdatesEnabled(false);
  QTextDocument* before = document();
  replaced_caret_ = textCursor().position();
  // The widget deletes a document of its own when another takes its place: this one stays.
  before->setParent(this);
  replaced_ = before;
  QTextDocument* after = next.release();
  after->setParent(this);
  setDocument(after);
  replacing_ = after;
  // Text put in otherwise (setPlainText, clear) changes the document with its undo switched off.
  connect(after, &QTextDocument::contentsChange, this, [this, after] {
    if (!after->isUndoRedoEnabled()) ForgetReplacedDocument();
  });
  QTextCursor cursor(after);
  cursor.setPosition(std::min(caret, after->characterCount() - 1));
  setTextCursor(cursor);
  shown.setUpdatesEnabled(repainting);
  emit undoAvailable(true);
}

bool RichTextBox::CanSwapBack() const {
  return replaced_ && replacing_ && document() == replacing_.data() && !document()->isUndoAvailable();
}

bool RichTextBox::CanUndo() const { return document()->isUndoAvailable() || CanSwapBack(); }

void RichTextBox::Undo() {
  if (isReadOnly()) return;
  if (document()->isUndoAvailable()) {
    undo();
    return;
  }
  SwapBack(true);
}

void RichTextBox::Redo() {
  if (isReadOnly()) return;
  if (document()->isRedoAvailable() || !CanSwapForward()) {
    redo();
    return;
  }
  std::unique_ptr<QTextDocument> again(undone_.data());
  const int caret = undone_caret_;
  undone_ = nullptr;
  DropRedo();
  ReplaceDocumentUndoably(std::move(again), caret);
}

bool RichTextBox::CanSwapForward() const {
  return undone_ && restored_ && document() == restored_.data() && !document()->isRedoAvailable();
}

void RichTextBox::DropRedo() {
  if (restored_) disconnect(restored_.data(), nullptr, this, nullptr);
  if (undone_ && undone_.data() != document()) delete undone_.data();
  undone_ = nullptr;
  restored_ = nullptr;
}

void RichTextBox::RestoreReplacedDocument() { SwapBack(false); }

void RichTextBox::SwapBack(bool keep_for_redo) {
  if (!CanSwapBack()) return;
  QTextDocument* back = replaced_.data();
  QTextDocument* now = replacing_.data();
  replaced_ = nullptr;
  replacing_ = nullptr;
  disconnect(now, nullptr, this, nullptr);
  DropRedo();
  QWidget& shown = *viewport();
  const bool repainting = shown.updatesEnabled();
  shown.setUpdatesEnabled(false);
  const int now_caret = textCursor().position();
  setDocument(back);
  if (keep_for_redo) {
    undone_ = now;
    undone_caret_ = now_caret;
    restored_ = back;
    // An edit of the text brought back makes the redo meaningless.
    connect(back, &QTextDocument::contentsChange, this, [this] { DropRedo(); });
  } else {
    delete now;
  }
  QTextCursor cursor(back);
  cursor.setPosition(std::min(replaced_caret_, back->characterCount() - 1));
  setTextCursor(cursor);
  shown.setUpdatesEnabled(repainting);
  emit undoAvailable(back->isUndoAvailable());
}

void RichTextBox::ForgetReplacedDocument() {
  DropRedo();
  if (replacing_) disconnect(replacing_.data(), nullptr, this, nullptr);
  if (replaced_ && replaced_.data() != document()) delete replaced_.data();
  replaced_ = nullptr;
  replacing_ = nullptr;
}

void RichTextBox::keyPressEvent(QKeyEvent* event) {
  if (event->matches(QKeySequence::Undo) && !isReadOnly() && !document()->isUndoAvailable() &&
      CanSwapBack()) {
    Undo();
    event->accept();
    return;
  }
  if (event->matches(QKeySequence::Redo) && !isReadOnly() && CanSwapForward()) {
    Redo();
    event->accept();
    return;
  }
  const bool tab = event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab;
  if (tab && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) && !isReadOnly()) {
    textCursor().insertText(QStringLiteral("    "));
    ensureCursorVisible();
    event->accept();
    return;
  }
  QPlainTextEdit::keyPressEvent(event);
}

void RichTextBox::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::RightButton) {
    event->accept();
    emit contextMenuWanted(event->globalPosition().toPoint());
    return;
  }
  QPlainTextEdit::mouseReleaseEvent(event);
}

void RichTextBox::contextMenuEvent(QContextMenuEvent* event) {
  // The mouse opens the menu on release (above); the keyboard's menu key opens it at once.
  event->accept();
  if (event->reason() != QContextMenuEvent::Mouse) emit contextMenuWanted(event->globalPos());
}

}  // namespace tessaline::gui
