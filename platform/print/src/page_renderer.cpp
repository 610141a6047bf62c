#include "tessaline/print/page_renderer.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <cmath>
#include <string>
#include <unordered_map>
#include <vector>

#include "tessaline/print/qt_text_format.h"

namespace tessaline::print {
namespace {

// A tab stop every four blanks: the indent the editor's Tab key gives.
constexpr int kTabStopBlanks = 4;

}  // namespace

QTextCharFormat ToQtFormat(RichTextDocument::PackedFormat packed, const std::vector<Color>& palette) {
  QTextCharFormat format;
  const std::size_t index = packed & RichTextDocument::kPaletteMask;
  if (index != 0 && index < palette.size()) format.setForeground(ToQColor(palette[index]));
  if (packed & RichTextDocument::kBoldBit) format.setFontWeight(QFont::Bold);
  if (packed & RichTextDocument::kItalicBit) format.setFontItalic(true);
  if (packed & RichTextDocument::kUnderlineBit) format.setFontUnderline(true);
  return format;
}

namespace {

// Converting a format is the slow part; a document uses few, so each is converted once.
class FormatWriter {
 public:
  explicit FormatWriter(const RichTextDocument& document) : document_(document) {}

  const QTextCharFormat& At(RichTextDocument::PackedFormat packed) {
    auto it = cache_.find(packed);
    if (it == cache_.end()) it = cache_.emplace(packed, ToQtFormat(packed, document_.Palette())).first;
    return it->second;
  }

 private:
  const RichTextDocument& document_;
  std::unordered_map<RichTextDocument::PackedFormat, QTextCharFormat> cache_;
};

}  // namespace

bool InsertDocument(const RichTextDocument& document, QTextCursor& cursor,
                    const InsertProgress& keep_going) {
  constexpr std::size_t kAskEvery = std::size_t{1} << 16;
  const std::u32string& text = document.Text();
  const std::vector<RichTextDocument::PackedFormat>& packed = document.PackedFormats();
  FormatWriter writer(document);
  std::size_t run = 0;
  std::size_t next_question = kAskEvery;
  const auto flush = [&](std::size_t end) {
    if (end > run) {
      cursor.insertText(QString::fromUcs4(text.data() + run, static_cast<qsizetype>(end - run)),
                        writer.At(packed[run]));
    }
  };
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == U'\r' && i + 1 < text.size() && text[i + 1] == U'\n') {
      flush(i);
      cursor.insertBlock(QTextBlockFormat(), writer.At(packed[i]));
      run = ++i + 1;
      if (keep_going && run >= next_question) {
        if (!keep_going(run)) return false;
        next_question = run + kAskEvery;
      }
    } else if (packed[i] != packed[run]) {
      flush(i);
      run = i;
    }
  }
  flush(text.size());
  return true;
}

QFont PrintFont(const QString& family, double points, QFont::StyleHint hint) {
  QFont font(family);
  font.setStyleHint(hint);
  font.setPointSizeF(points);
  return font;
}

PageGeometry MeasurePage(const QPrinter& printer) {
  const QRectF sheet = printer.paperRect(QPrinter::DevicePixel);
  const QRectF printable = printer.pageRect(QPrinter::DevicePixel);
  // A painter's origin is the printable area's corner; the paper starts that far up and left.
  const QPointF offset = printer.fullPage() ? QPointF() : printable.topLeft() - sheet.topLeft();
  const double dots_x = printer.logicalDpiX() / kTwipsPerInch;
  const double dots_y = printer.logicalDpiY() / kTwipsPerInch;

  PageGeometry page;
  page.paper = QRectF(-offset, sheet.size());
  page.printable = QRectF(printable.topLeft() - sheet.topLeft() - offset, printable.size());
  page.text = QRectF(QPointF(page.paper.left() + kTextLeftTwips * dots_x,
                             page.paper.top() + kTextTopTwips * dots_y),
                     QPointF(page.paper.right() - kTextRightTwips * dots_x,
                             page.paper.bottom() - kTextBottomTwips * dots_y));
  return page;
}

std::unique_ptr<QTextDocument> LayOutForPrinting(const RichTextDocument& content,
                                                 const QFont& font, QPrinter& printer) {
  auto document = std::make_unique<QTextDocument>();
  document->setUndoRedoEnabled(false);
  // Measured with the printer's metrics, not the screen's.
  document->documentLayout()->setPaintDevice(&printer);
  document->setDefaultFont(font);
  document->setDocumentMargin(0);
  QTextOption option = document->defaultTextOption();
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  option.setTabStopDistance(QFontMetricsF(font, &printer).horizontalAdvance(u' ') *
                            kTabStopBlanks);
  document->setDefaultTextOption(option);
  QTextCursor cursor(document.get());
  cursor.beginEditBlock();
  InsertDocument(content, cursor);
  cursor.endEditBlock();
  document->setPageSize(MeasurePage(printer).text.size());
  return document;
}

int PagesNeeded(const QTextDocument& laid_out) {
  const double page_height = laid_out.pageSize().height();
  if (!(page_height > 0)) return 0;
  // Asking for the last block's place lays the whole text out (the layout is otherwise lazy).
  static_cast<void>(laid_out.documentLayout()->blockBoundingRect(laid_out.lastBlock()));
  for (QTextBlock block = laid_out.lastBlock(); block.isValid(); block = block.previous()) {
    if (block.text().trimmed().isEmpty()) continue;
    const QTextLayout* lines = block.layout();
    if (!lines || lines->lineCount() == 0) continue;
    const QTextLine last = lines->lineAt(lines->lineCount() - 1);
    // A line never straddles a page break (the layout moves it to the next page), so its
    // middle tells its page.
    const double middle = lines->position().y() + last.y() + last.height() / 2;
    return static_cast<int>(std::floor(middle / page_height)) + 1;
  }
  return 0;
}

namespace {

// The header above the text and "Seite N" below it, in the caption font.
void DrawFrame(QPainter& painter, const PageGeometry& page, const PageStyle& style, int number) {
  painter.setFont(style.caption_font);
  painter.setPen(Qt::black);
  if (style.header) {
    const QRectF band(QPointF(page.printable.left(), page.printable.top()),
                      QPointF(page.printable.right(), page.text.top()));
    painter.drawText(band, Qt::AlignHCenter | Qt::AlignVCenter, *style.header);
  }
  const QString caption = QStringLiteral("Seite %1").arg(number);
  if (style.caption == CaptionPlace::CentredOnPaper) {
    const QRectF band(QPointF(page.paper.left(), page.text.bottom()), page.paper.bottomRight());
    painter.drawText(band, Qt::AlignHCenter | Qt::AlignVCenter, caption);
  } else {
    const QRectF band(QPointF(page.printable.left(), page.text.bottom()), page.printable.bottomRight());
    painter.drawText(band, Qt::AlignRight | Qt::AlignVCenter, caption);
  }
}

}  // namespace

std::optional<int> PrintCode(const RichTextDocument& content, const PageStyle& style,
                             QPrinter& printer) {
  const std::unique_ptr<QTextDocument> document = LayOutForPrinting(content, style.text_font, printer);
  const int pages = PagesNeeded(*document);
  if (pages == 0) return 0;

  const PageGeometry page = MeasurePage(printer);
  QPainter painter;
  if (!painter.begin(&printer)) return std::nullopt;
  QAbstractTextDocumentLayout::PaintContext context;
  context.palette.setColor(QPalette::Text, Qt::black);  // text never coloured prints black
  const double height = page.text.height();
  for (int number = 1; number <= pages; ++number) {
    if (number > 1 && !printer.newPage()) {
      painter.end();
      return std::nullopt;
    }
    // This page's slice of the laid-out text, moved into the text rectangle.
    const double top = (number - 1) * height;
    painter.save();
    painter.translate(page.text.left(), page.text.top() - top);
    const QRectF slice(page.paper.left() - page.text.left(), top, page.paper.width(), height);
    painter.setClipRect(slice);
    // The layout also draws lines that only touch the clip; a line on the neighbouring page
    // would be written into this one (hidden, yet there for anything reading the text).
    context.clip = slice.adjusted(0, 1, 0, -1);
    document->documentLayout()->draw(&painter, context);
    painter.restore();
    DrawFrame(painter, page, style, number);
  }
  return painter.end() ? std::optional<int>(pages) : std::nullopt;
}

}  // namespace tessaline::print
