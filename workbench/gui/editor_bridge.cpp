/*
 * Turns the editor widget's text and formats into the engine's document and back. Reading walks
 * the blocks and their fragments, appending one format for each character appended to the text,
 * until Take hands both over. Rendering fills a separate QTextDocument and then swaps it into the
 * editor. BuildDocument touches no widget and can run on a worker with a look taken beforehand,
 * while LookOf and ShowDocument use the editor and belong on its thread.
 */
#include "gui/editor_bridge.h"

#include <QFont>
#include <QPlainTextDocumentLayout>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>
#include <limits>
#include <unordered_map>
#include <vector>

#include "gui/rich_text_box.h"
#include "tessaline/print/qt_text_format.h"

namespace tessaline::gui {
using print::FromQColor;
using print::InsertDocument;

namespace {

// Converting a format is the slow part of reading; fragments share few formats, which the
// widget numbers, so each is converted once.
class FormatReader {
 public:
  // The list is taken once, and the indices of blocks and fragments point into it, so the document
  // must not gain formats while the reader lives.
  explicit FormatReader(const QTextDocument& document) : formats_(document.allFormats()) {}

  // The reference stays valid while further formats are added, since an unordered_map does not
  // move its elements on a rehash.
  const CharFormat& At(int format_index) {
    auto it = cache_.find(format_index);
    if (it == cache_.end()) {
      it = cache_.emplace(format_index, ToCharFormat(formats_.value(format_index).toCharFormat()))
               .first;
    }
    return it->second;
  }

 private:
  const QList<QTextFormat> formats_;
  std::unordered_map<int, CharFormat> cache_;
};

// Only a CR directly before an LF counts: in "a\r\nb" index 1 is a line end and index 2 is not.
bool IsLineEndAt(const std::u32string& text, std::size_t i) {
  return text[i] == U'\r' && i + 1 < text.size() && text[i + 1] == U'\n';
}

}  // namespace

CharFormat ToCharFormat(const QTextCharFormat& format) {
  CharFormat result;
  if (format.hasProperty(QTextFormat::ForegroundBrush)) {
    const QBrush brush = format.foreground();
    if (brush.style() != Qt::NoBrush) result.color = FromQColor(brush.color());
  }
  result.bold = format.fontWeight() >= QFont::DemiBold;
  result.italic = format.fontItalic();
  result.underline = format.fontUnderline();
  return result;
}

// Keeps FormatReader, a type local to this file, out of the header.
struct DocumentReader::Formats {
  explicit Formats(const QTextDocument& document) : reader(document) {}
  FormatReader reader;
};

DocumentReader::DocumentReader(const QTextDocument& widget_document)
    : document_(widget_document),
      block_(widget_document.begin()),
      total_(static_cast<std::size_t>(std::max(widget_document.characterCount(), 1))),
      formats_(std::make_unique<Formats>(widget_document)) {
  // Only a capacity hint: a block separator becomes two characters here, hence one more per block.
  const auto reserve = static_cast<std::size_t>(widget_document.characterCount()) +
                       static_cast<std::size_t>(widget_document.blockCount());
  text_.reserve(reserve);
  char_formats_.reserve(reserve);
}

// Defined here because unique_ptr needs the complete Formats to delete it.
DocumentReader::~DocumentReader() = default;

bool DocumentReader::ReadSome(std::size_t characters) {
  FormatReader& reader = formats_->reader;
  const auto line_end = [&](const CharFormat& format) {
    text_ += U"\r\n";
    char_formats_.insert(char_formats_.end(), 2, format);
  };
  // The limit is tested between blocks only: asked for 100 with blocks of length 60, a call reads
  // two and stops at 120.
  const std::size_t stop = read_ + characters;
  for (; block_.isValid() && read_ < stop; block_ = block_.next()) {
    // The line end precedes every block but the first, so the text gets no trailing CR LF.
    if (block_ != document_.begin()) line_end(reader.At(block_.charFormatIndex()));
    for (QTextBlock::iterator it = block_.begin(); !it.atEnd(); ++it) {
      const QTextFragment fragment = it.fragment();
      if (!fragment.isValid()) continue;
      const CharFormat& format = reader.At(fragment.charFormatIndex());
      const QString part = fragment.text();
      for (qsizetype i = 0; i < part.size(); ++i) {
        char32_t c = part[i].unicode();
        // The units D83D DE00 become the one character 1F600 with one format; an unpaired
        // surrogate is kept as it is.
        if (QChar::isHighSurrogate(c) && i + 1 < part.size() && part[i + 1].isLowSurrogate()) {
          c = QChar::surrogateToUcs4(part[i], part[i + 1]);
          ++i;
        }
        if (c == QChar::LineSeparator) {
          line_end(format);
          continue;
        }
        text_.push_back(c);
        char_formats_.push_back(format);
      }
    }
    // length() includes the block separator, as characterCount() does, so `read_` arrives at
    // `total_` after the last block.
    read_ += static_cast<std::size_t>(block_.length());
  }
  return !block_.isValid();
}

double DocumentReader::Fraction() const {
  return std::min(1.0, static_cast<double>(read_) / static_cast<double>(total_));
}

// Moves the buffers out, so a reader serves for one Take.
RichTextDocument DocumentReader::Take() {
  RichTextDocument document;
  document.Assign(std::move(text_), std::move(char_formats_));
  return document;
}

RichTextDocument ReadDocument(const QTextDocument& widget_document) {
  DocumentReader reader(widget_document);
  // Far more than a document can hold, so a single call reads it all.
  reader.ReadSome(std::numeric_limits<std::size_t>::max() / 2);
  return reader.Take();
}

namespace {

void PlaceCaret(int position, QPlainTextEdit& editor) {
  QTextCursor caret(editor.document());
  // characterCount() includes the final separator: for "ab" it is 3, and the last caret position
  // is 2.
  caret.setPosition(std::min(position, editor.document()->characterCount() - 1));
  editor.setTextCursor(caret);
}

}  // namespace

EditorLook LookOf(const QPlainTextEdit& editor) {
  const QTextDocument& shown = *editor.document();
  return {shown.defaultFont().toString(), shown.defaultTextOption(), shown.documentMargin(),
          shown.isUndoRedoEnabled()};
}

std::unique_ptr<QTextDocument> BuildDocument(const RichTextDocument& document, const EditorLook& look,
                                             const print::InsertProgress& keep_going) {
  auto built = std::make_unique<QTextDocument>();
  QFont font;
  font.fromString(look.font);
  built->setDefaultFont(font);
  built->setDefaultTextOption(look.option);
  built->setDocumentMargin(look.margin);
  built->setUndoRedoEnabled(false);  // a rendering is no edit to undo
  // The plain-text view's layout, attached before the text: the insertion then only marks the
  // blocks for a layout that the view does for what it shows.
  built->setDocumentLayout(new QPlainTextDocumentLayout(built.get()));

  QTextCursor cursor(built.get());
  cursor.beginEditBlock();
  const bool complete = InsertDocument(document, cursor, keep_going);
  cursor.endEditBlock();
  if (!complete) return nullptr;
  // Switched on only after the insertion, so that the text itself is no undo step.
  built->setUndoRedoEnabled(look.undo_redo);
  return built;
}

void ShowDocument(std::unique_ptr<QTextDocument> built, int caret, QPlainTextEdit& editor) {
  // A new text starts a new history.
  if (auto* box = qobject_cast<RichTextBox*>(&editor)) box->ForgetReplacedDocument();
  QWidget& viewport = *editor.viewport();
  // The earlier state is put back at the end, so updates a caller had already switched off stay
  // off.
  const bool repainting = viewport.updatesEnabled();
  viewport.setUpdatesEnabled(false);
  // Becomes null if setDocument deletes the old document, which keeps the check below from
  // touching a dead object.
  const QPointer<QTextDocument> previous(editor.document());
  QTextDocument* fresh = built.release();
  fresh->setParent(&editor);
  editor.setDocument(fresh);
  // The widget deletes its own first document; one of ours, an earlier rendering, is ours to go.
  if (previous && previous->parent() == &editor) delete previous.data();
  PlaceCaret(caret, editor);
  viewport.setUpdatesEnabled(repainting);
}

void RenderDocument(const RichTextDocument& document, QPlainTextEdit& editor) {
  // Built apart from the widget and then handed over whole, the document is laid out only
  // where it is shown instead of once per change.
  ShowDocument(BuildDocument(document, LookOf(editor)), WidgetPosition(document, document.Caret()),
               editor);
}

// For "a", CR, LF and U+1F600, position 3 gives 2 and position 4 gives 4, as the last character
// takes two units.
int WidgetPosition(const RichTextDocument& document, std::size_t position) {
  const std::u32string& text = document.Text();
  const std::size_t end = std::min(position, text.size());
  int units = 0;
  for (std::size_t i = 0; i < end; ++i) {
    if (IsLineEndAt(text, i)) {
      ++i;  // the pair is one block separator; a position between CR and LF falls after it
    } else if (text[i] > 0xFFFF) {
      ++units;
    }
    ++units;
  }
  return units;
}

QString SelectedPlainText(const QPlainTextEdit& editor) {
  QString text = editor.textCursor().selectedText();
  text.replace(QChar::ParagraphSeparator, u'\n');
  text.replace(QChar::LineSeparator, u'\n');
  return text;
}

}  // namespace tessaline::gui
