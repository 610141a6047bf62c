#pragma once
// Printing a coloured document: its colours, bold, italic and underline in a given font,
// flowed page after page into a text rectangle measured in twips from the paper's edges, with
// a page caption "Seite N" in the band below the text and, on request, a header line centred
// in the band above it. The workbench and the add-in library print through this one renderer;
// they differ in the fonts, the caption's place and the header.

#include <QFont>
#include <QRectF>
#include <QString>
#include <memory>
#include <optional>

#include "tessaline/rich_text_document.h"

class QPrinter;
class QTextDocument;

namespace tessaline::print {

inline constexpr double kTwipsPerInch = 1440;
// The text rectangle's distances from the paper's edges.
inline constexpr double kTextLeftTwips = 1200;
inline constexpr double kTextTopTwips = 1000;
inline constexpr double kTextRightTwips = 1000;
inline constexpr double kTextBottomTwips = 1000;

// One page in the painter's coordinates: device units, with the origin where a painter on the
// printer has it (the printable area's corner, unless the printer prints the full page). The
// printer's unprintable margins are taken off, so every rectangle sits at the same place on
// the paper whatever the printer's margins.
struct PageGeometry {
  QRectF paper;      // the whole sheet
  QRectF printable;  // the part of it the printer can print on
  QRectF text;       // where the text flows
};

PageGeometry MeasurePage(const QPrinter& printer);

// Where "Seite N" goes, in the band between the text rectangle and the bottom edge: centred
// across the paper, or flush with the printable area's right edge and centred between the
// text and the printable area's bottom.
enum class CaptionPlace { CentredOnPaper, FlushRightInPrintableArea };

struct PageStyle {
  QFont text_font;
  QFont caption_font;  // the page caption's, and the header's
  CaptionPlace caption = CaptionPlace::CentredOnPaper;
  // Centred across the printable area, midway between its top and the text rectangle. The
  // band is there whether or not a header is printed: the text starts at the same place.
  std::optional<QString> header;
};

// A font by family and size; a family the system lacks falls back to one of the same kind.
QFont PrintFont(const QString& family, double points, QFont::StyleHint hint);

// `content` as a document laid out for the printer: its text with the colours and styles kept,
// in `font`, broken into pages of the text rectangle's size. Long lines wrap, at a word
// boundary where there is one.
std::unique_ptr<QTextDocument> LayOutForPrinting(const RichTextDocument& content,
                                                 const QFont& font, QPrinter& printer);

// The pages `laid_out` needs: up to the page of its last line that shows anything, so that
// blank lines at the end never start a page of their own.
int PagesNeeded(const QTextDocument& laid_out);

// Prints `content` on `printer` as one job. Returns the number of pages printed: 0 when the
// text is empty or only blanks and line ends (no job is started then), nothing when the
// printer could not be opened (a PDF file that cannot be written, say).
std::optional<int> PrintCode(const RichTextDocument& content, const PageStyle& style,
                             QPrinter& printer);

}  // namespace tessaline::print
