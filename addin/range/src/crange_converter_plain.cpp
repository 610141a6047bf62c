// The plain exports: CSV, fixed-width text and the spreadsheet-XML worksheet.
#include "cell_rules.h"
#include "spreadsheet_xml.h"
#include "tessaline/range/crange_converter.h"

namespace tessaline::range {

namespace {

// A field that would break its line or shift the columns is quoted, its quotes doubled.
void AppendCsvField(std::string& out, std::string_view field, std::string_view delimiter) {
  const bool quote = (!delimiter.empty() && field.find(delimiter) != std::string_view::npos) ||
                     field.find_first_of("\"\r\n") != std::string_view::npos;
  if (!quote) {
    out += field;
    return;
  }
  out += '"';
  for (const char c : field) {
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
}

}  // namespace

std::string CRangeConverter::RangeToCSV(const Range& range, std::string_view delimiter) const {
  std::string out;
  for (int r = 1; r <= range.RowsCount(); ++r) {
    for (int c = 1; c <= range.ColumnsCount(); ++c) {
      AppendCsvField(out, range.Item(r, c).Text, delimiter);
      out += delimiter;
    }
    out += "\r\n";
  }
  return out;
}

std::string CRangeConverter::RangeToText(const Range& range, std::string_view delimiter) const {
  constexpr std::size_t kField = 20;
  std::string out;
  for (int r = 1; r <= range.RowsCount(); ++r) {
    for (int c = 1; c <= range.ColumnsCount(); ++c) {
      const std::string_view text = FirstCharacters(range.Item(r, c).Text, kField);
      out += text;
      out.append(kField - CharacterCount(text), ' ');
      out += delimiter;
    }
    // The whole text so far is trimmed: blanks at its very start and at this line's end.
    const std::size_t last = out.find_last_not_of(' ');
    out.erase(last == std::string::npos ? 0 : last + 1);
    const std::size_t first = out.find_first_not_of(' ');
    out.erase(0, first == std::string::npos ? out.size() : first);
    out += "\r\n";
  }
  return out;
}

std::string CRangeConverter::RangeToXML(const Range& range) const {
  std::string out;
  AppendWorksheetXml(out, range);
  return out;
}

}  // namespace tessaline::range
