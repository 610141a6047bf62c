#pragma once
// The workbench's editor widget: Tab gives four blanks and keeps the focus, and the context
// menu opens when the right mouse button is released.

#include <QPoint>
#include <QTextEdit>

namespace tessaline::gui {

class RichTextBox : public QTextEdit {
  Q_OBJECT

 public:
  explicit RichTextBox(QWidget* parent = nullptr);

 signals:
  // At a global position.
  void contextMenuWanted(const QPoint& global_position);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
};

}  // namespace tessaline::gui
