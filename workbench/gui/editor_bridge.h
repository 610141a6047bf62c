#pragma once
// The one crossing between the engine's RichTextDocument and the editor widget. Every command
// reads the widget into a document, works on the document and renders the result back whole.
//
// The document counts a line end as two characters (CR LF) and a character outside the BMP as
// one; the widget counts a line end (block separator) as one position and such a character as
// two UTF-16 units. A line end's format lives in the widget as the character format of the
// block separator, so a round trip keeps it.

#include <QString>
#include <cstddef>

#include <vector>

#include "tessaline/print/qt_text_format.h"
#include "tessaline/rich_text_document.h"

class QTextCharFormat;
class QTextDocument;
class QTextEdit;

namespace tessaline::gui {

// What the engine keeps of a widget format: the colour where one is set (an explicit
// foreground), bold (demibold or heavier), italic, underline.
CharFormat ToCharFormat(const QTextCharFormat& format);
// The other way: print::ToQtFormat.
using print::ToQtFormat;

// The widget's text with CR LF line ends and, per character, the colour where one is set,
// bold, italic and underline. Soft line breaks read as line ends.
RichTextDocument ReadDocument(const QTextDocument& widget_document);

// Replaces the editor's content by `document`: built whole beside the widget and handed to it
// at once (no repaint meanwhile, no undo step, the undo history starts afresh), caret at the
// document's caret.
void RenderDocument(const RichTextDocument& document, QTextEdit& editor);

// Replaces the editor's content by `document` as one edit of the widget's own document, which
// one undo takes back (the exports: Ctrl+Z brings the source back).
void ReplaceUndoably(const RichTextDocument& document, QTextEdit& editor);

// The widget position of a document position.
int WidgetPosition(const RichTextDocument& document, std::size_t position);

// Plain text of the widget's selection, line ends as "\n".
QString SelectedPlainText(const QTextEdit& editor);

}  // namespace tessaline::gui
