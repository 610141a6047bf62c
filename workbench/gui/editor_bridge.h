#pragma once
// The one crossing between the engine's RichTextDocument and the editor widget. Every command
// reads the widget into a document, works on the document and renders the result back whole.
//
// The document counts a line end as two characters (CR LF) and a character outside the BMP as
// one; the widget counts a line end (block separator) as one position and such a character as
// two UTF-16 units. A line end's format lives in the widget as the character format of the
// block separator, so a round trip keeps it.

#include <QString>
#include <QTextBlock>
#include <QTextOption>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "tessaline/print/qt_text_format.h"
#include "tessaline/rich_text_document.h"

class QPlainTextEdit;
class QTextCharFormat;
class QTextDocument;

namespace tessaline::gui {

// What the engine keeps of a widget format: the colour where one is set (an explicit
// foreground), bold (demibold or heavier), italic, underline.
CharFormat ToCharFormat(const QTextCharFormat& format);
// The other way: print::ToQtFormat.
using print::ToQtFormat;

// The widget's text with CR LF line ends and, per character, the colour where one is set,
// bold, italic and underline. Soft line breaks read as line ends.
RichTextDocument ReadDocument(const QTextDocument& widget_document);

// The same a few blocks at a time, so that the UI thread (the only one that may touch the
// widget's document) reads a large text between event-loop turns. The document must not
// change until Take.
class DocumentReader {
 public:
  explicit DocumentReader(const QTextDocument& widget_document);
  ~DocumentReader();
  DocumentReader(const DocumentReader&) = delete;
  DocumentReader& operator=(const DocumentReader&) = delete;
  // Reads whole blocks until about `characters` more are read; true when all are.
  bool ReadSome(std::size_t characters);
  double Fraction() const;  // of the document read so far, 0..1
  RichTextDocument Take();

 private:
  struct Formats;
  const QTextDocument& document_;
  QTextBlock block_;
  std::size_t read_ = 0;
  std::size_t total_;
  std::u32string text_;
  std::vector<CharFormat> char_formats_;
  std::unique_ptr<Formats> formats_;
};

// Replaces the editor's content by `document`: built whole beside the widget and handed to it
// at once (no repaint meanwhile, no undo step, the undo history starts afresh), caret at the
// document's caret.
void RenderDocument(const RichTextDocument& document, QPlainTextEdit& editor);

// The same in two halves, so that a worker can do the long first one. What a document shown
// in the editor needs of it, as values a worker may use (the font as its description: the
// worker makes a QFont of its own rather than share the UI's).
struct EditorLook {
  QString font;
  QTextOption option;
  double margin = 0;
  bool undo_redo = true;
};
EditorLook LookOf(const QPlainTextEdit& editor);
// `document` as a Qt document with the editor's look, belonging to the calling thread (no
// layout runs here: the view lays out what it shows, on its own thread). `keep_going` as for
// print::InsertDocument; null when it stopped the build.
std::unique_ptr<QTextDocument> BuildDocument(const RichTextDocument& document, const EditorLook& look,
                                             const print::InsertProgress& keep_going = {});
// Hands a built document (already moved to the editor's thread) to the editor, which owns it
// from now on, the caret at widget position `caret`; the document shown before is deleted.
void ShowDocument(std::unique_ptr<QTextDocument> built, int caret, QPlainTextEdit& editor);

// The widget position of a document position.
int WidgetPosition(const RichTextDocument& document, std::size_t position);

// Plain text of the widget's selection, line ends as "\n".
QString SelectedPlainText(const QPlainTextEdit& editor);

}  // namespace tessaline::gui
