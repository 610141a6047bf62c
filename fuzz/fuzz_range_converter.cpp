// The range writers over ranges made from the input: its first bytes choose the size and the
// options, the rest is cut into cell texts and formulas at every 0x01. No crash, no sanitizer
// report, and no cell text ever reaches the HTML as markup.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "tessaline/range/base64.h"
#include "tessaline/range/crange_converter.h"
#include "tessaline/range/memory_range.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tessaline::range;
  if (size < 4) return 0;
  const int rows = 1 + data[0] % 6;
  const int columns = 1 + data[1] % 6;
  const std::uint8_t flags = data[2];
  const std::uint8_t more = data[3];
  std::string_view rest(reinterpret_cast<const char*>(data + 4), size - 4);

  MemoryRange range(rows, columns, 1 + more % 3, 1 + more % 5);
  for (int r = 1; r <= rows; ++r) {
    for (int c = 1; c <= columns; ++c) {
      const auto cut = rest.find('\x01');
      const std::string_view piece = rest.substr(0, cut);
      rest = cut == std::string_view::npos ? std::string_view() : rest.substr(cut + 1);
      Cell& cell = range.At(r, c);
      if (!piece.empty() && piece[0] == '=') {
        cell.HasFormula = true;
        cell.Formula = cell.FormulaLocal = cell.FormulaR1C1 = std::string(piece);
      } else {
        range.SetText(r, c, std::string(piece));
      }
      if (piece.size() > 2 && piece[1] == '!') cell.Comment = CellComment{std::string(piece), 50, 30};
      if (piece.size() > 3 && piece[2] == '#') cell.InteriorColorIndex = 5;
    }
  }
  if (more & 0x40 && columns >= 2) range.Merge(1, rows, 1, 2);
  if (more & 0x80) range.HideColumn(columns);

  CRangeConverter converter;
  converter.SetEnableInput(flags & 1);
  converter.SetDisplayComments(flags & 2);
  converter.SetEnableCellTracking(flags & 4);
  converter.SetDisplayFormulas(flags & 8);
  converter.SetDisplayHeader(flags & 16);
  converter.SetReflection(flags & 32);
  converter.SetDisplayTablename(flags & 64);
  const std::string html = converter.RangeToHTML(range);
  // "<s" appears only where the writers put it: the script include and colour spans.
  for (std::size_t at = html.find("<s"); at != std::string::npos; at = html.find("<s", at + 1)) {
    const std::string_view tag = std::string_view(html).substr(at, 8);
    if (tag != "<span st" && tag != "<script ") std::abort();
  }
  converter.RangeToCSSi(range);
  converter.RangeToCSS(range);
  converter.RangeToCSV(range, ";");
  converter.RangeToText(range, "\t");
  converter.RangeToXML(range);
  CRangeConverter::EncodeForKind(converter.DocumentForKind(html, kFileHtml), kFileHtml);

  const base64 b;
  const std::string_view all(reinterpret_cast<const char*>(data), size);
  if (b.DecodeToString(b.EncodeString(all)) != all) std::abort();
  b.DecodeToByteArray(all);
  return 0;
}
