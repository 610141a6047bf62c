#pragma once
// The workbench's editor widget: Tab gives four blanks and keeps the focus, the context menu
// opens when the right mouse button is released, a file dropped on it is handed on to be
// opened (text dropped stays text), and the code shows on a white page with black normal text
// whatever the desktop's theme (the colours are those of the published HTML on white).
//
// A plain-text view (coloured and styled characters, no frames or tables): its layout works
// line by line, so a module of a million lines scrolls at once, where the rich-text view's
// layout of the whole height never ended on documents taller than about 2^23 pixels.

#include <QPoint>
#include <QPointer>
#include <QString>
#include <memory>
#include <QPlainTextEdit>

class QMimeData;
class QTextDocument;

namespace tessaline::gui {

class RichTextBox : public QPlainTextEdit {
  Q_OBJECT

 public:
  explicit RichTextBox(QWidget* parent = nullptr);

  // The first local file among dropped data (a file manager's drag), or empty.
  static QString DroppedFile(const QMimeData* data);

  // Shows `next` (made for this editor, living in its thread) in place of the document shown
  // now, which is kept: one undo, once `next` has no edit of its own left to undo, brings it
  // back whole (Ctrl+Z after an export brings the source back without the export copying the
  // whole text into an undo step). Anything that replaces or resets the text otherwise drops
  // the kept document.
  void ReplaceDocumentUndoably(std::unique_ptr<QTextDocument> next, int caret);
  // The editor's own undo, then the document kept by ReplaceDocumentUndoably; redo the same
  // way round, until the document brought back is edited.
  bool CanUndo() const;
  void Undo();  // nothing while the editor is read-only
  void Redo();
  void ForgetReplacedDocument();
  // Shows the kept document again and drops the one shown (a step that showed a preview of its
  // result was cancelled).
  void RestoreReplacedDocument();

 signals:
  // At a global position.
  void contextMenuWanted(const QPoint& global_position);
  // A file was dropped on the editor; the editor's text is left as it was.
  void fileDropped(const QString& path);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  bool CanSwapBack() const;
  bool CanSwapForward() const;
  void SwapBack(bool keep_for_redo);
  void DropRedo();
  QPointer<QTextDocument> replaced_;   // the document shown before, kept for one undo
  QPointer<QTextDocument> replacing_;  // the document that took its place
  int replaced_caret_ = 0;
  QPointer<QTextDocument> undone_;    // what that undo took away, kept for one redo
  QPointer<QTextDocument> restored_;  // what it brought back
  int undone_caret_ = 0;
};

}  // namespace tessaline::gui
