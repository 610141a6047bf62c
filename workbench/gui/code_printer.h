#pragma once
// Printing the editor's text: its colours, bold, italic and underline in the editor's font,
// flowed page after page into a text rectangle measured in twips from the paper's edges, with
// "Seite N" centred in the bottom margin of every page.

#include <QFont>
#include <QRectF>
#include <memory>
#include <optional>

#include "tessaline/rich_text_document.h"

class QPrinter;
class QTextDocument;

namespace tessaline::gui {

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
  QRectF paper;   // the whole sheet
  QRectF text;    // where the text flows
  QRectF footer;  // across the sheet, from the text rectangle's bottom to the paper's bottom
};

PageGeometry MeasurePage(const QPrinter& printer);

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
std::optional<int> PrintCode(const RichTextDocument& content, const QFont& font,
                             QPrinter& printer);

}  // namespace tessaline::gui
