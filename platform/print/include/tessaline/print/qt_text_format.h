#pragma once
// The engine's colours (0x00BBGGRR), a document's packed formats and a whole document as
// Qt's.

#include <QColor>
#include <QTextCharFormat>
#include <QTextCursor>
#include <cstddef>
#include <functional>
#include <vector>

#include "tessaline/color.h"
#include "tessaline/rich_text_document.h"

namespace tessaline::print {

inline QColor ToQColor(Color color) { return QColor(RedOf(color), GreenOf(color), BlueOf(color)); }

inline Color FromQColor(const QColor& color) {
  const QColor rgb = color.toRgb();
  return MakeColor(static_cast<std::uint8_t>(rgb.red()), static_cast<std::uint8_t>(rgb.green()),
                   static_cast<std::uint8_t>(rgb.blue()));
}

// A character's packed format (its colour looked up in `palette`) as a widget format.
QTextCharFormat ToQtFormat(RichTextDocument::PackedFormat packed, const std::vector<Color>& palette);

// Writes the document's text at the cursor, a run of equal formats at a time, its line ends as
// blocks (each with the format of its CR, the block separator's). A long insertion (on a
// worker) asks `keep_going` with the characters written so far every 64 Ki characters or so;
// when it answers false the insertion stops there and InsertDocument returns false.
using InsertProgress = std::function<bool(std::size_t done)>;
bool InsertDocument(const RichTextDocument& document, QTextCursor& cursor,
                    const InsertProgress& keep_going = {});

}  // namespace tessaline::print
