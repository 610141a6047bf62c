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
#include <QString>
#include <QPlainTextEdit>

class QMimeData;

namespace tessaline::gui {

class RichTextBox : public QPlainTextEdit {
  Q_OBJECT

 public:
  explicit RichTextBox(QWidget* parent = nullptr);

  // The first local file among dropped data (a file manager's drag), or empty.
  static QString DroppedFile(const QMimeData* data);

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
};

}  // namespace tessaline::gui
