// The input-field table in attribute style (RangeToCSSi), the table in spaced inline CSS
// (RangeToCSS), and their XHTML document wrappers.

#include "cell_rules.h"
#include "tessaline/range/crange_converter.h"

namespace tessaline::range {

namespace {

constexpr std::string_view kCrLf = "\r\n";

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

}  // namespace

void CRangeConverter::AppendFormulaBulletList(std::string& out, const Range& range) const {
  out += "<ul>";
  out += kCrLf;
  for (int c = 1; c <= range.ColumnsCount(); ++c) {
    for (int r = 1; r <= range.RowsCount(); ++r) {
      const Cell& cell = range.Item(r, c);
      if (!cell.HasFormula) continue;
      out += "<li><b><font face=\"Arial\">" + Address(cell, AddressForm::Relative) + " ";
      AppendEscapedText(out, cell.FormulaLocal);
      out += "</b></font></li>";
      out += kCrLf;
    }
  }
  out += "</ul>";
  out += kCrLf;
}

std::string CRangeConverter::RangeToCSSi(const Range& range) const {
  const int rows = range.RowsCount();
  const int columns = range.ColumnsCount();
  std::string out;
  out.reserve(static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns) * 100 + 256);
  out += "<table border=\"" + std::to_string(border_width_) + "\" cellspacing=\"0\">";
  out += kCrLf;
  if (display_header_ && rows > 0) {
    out += "<tr><td style=\"width: 20px;\" height=\"11\" bgcolor=\"#EBEBEB\">&nbsp;</td>";
    for (int c = 1; c <= columns; ++c) {
      const Cell& cell = range.Item(1, c);
      out += "<td style=\"width:" + std::to_string(ToInteger16(cell.Width)) +
             "px;font-weight:bold;font-size:11pt;\" height=\"11\" bgcolor=\"#EBEBEB\" align=\"center\">" +
             ColumnLetters(cell.Column) + "</td>";
    }
    out += "</tr>";
  }
  int tab_index = 1;
  for (int r = 1; r <= rows; ++r) {
    out += "<tr>";
    if (display_header_ && columns > 0) {
      out += "<td style=\"width: 20px; font-weight:bold; font-size:11pt;\" bgcolor=\"#EBEBEB\" align=\"center\" "
             "valign=\"bottom\">" + std::to_string(range.Item(r, 1).Row) + "</td>";
    }
    for (int c = 1; c <= columns; ++c) {
      const Cell& cell = range.Item(r, c);
      out += "<td><input name=\"" + Address(cell) + "\" style=\"width:" + std::to_string(ToInteger16(cell.Width + 1)) +
             "px\" tabindex=\"" + std::to_string(tab_index++) + "\" type=\"text\"";
      if (!cell.Value.Text.empty()) {
        out += " value=\"";
        AppendEscapedAttribute(out, cell.Value.Text);
        out += "\"";
      }
      out += " /></td>";
    }
    out += "</tr>";
  }
  out += "</table>";
  out += kCrLf;
  out += kCrLf;
  if (display_formulas_) AppendFormulaBulletList(out, range);
  return out;
}

std::string CRangeConverter::RangeToCSS(const Range& range) const {
  const int rows = range.RowsCount();
  const int columns = range.ColumnsCount();
  std::string out;
  out.reserve(static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns) * 60 + 256);
  out += "<table>";
  out += kCrLf;
  if (display_header_ && rows > 0) {
    out += "<tr>\r\n<td style=\" background-color: #EBEBEB; width: 20pt; font-size: 11pt;\"></td>\r\n";
    for (int c = 1; c <= columns; ++c) {
      const Cell& cell = range.Item(1, c);
      out += "<td style=\" background-color: #EBEBEB; width: " + std::to_string(ToInteger16(cell.Width)) +
             "pt; font-weight: bold; font-size: 11pt; text-align: center;\">" + ColumnLetters(cell.Column) +
             "</td>\r\n";
    }
    out += "</tr>\r\n";
  }
  for (int r = 1; r <= rows; ++r) {
    const int height = columns > 0 ? ToInteger16(range.Item(r, 1).Height) : 0;
    out += "<tr style=\" height: " + std::to_string(height) + ";\">\r\n";
    if (display_header_ && columns > 0) {
      out += "<td style=\" background-color: #EBEBEB; width: 20pt; font-weight: bold; font-size: 11pt; "
             "text-align: center;\">" + std::to_string(range.Item(r, 1).Row) + "</td>\r\n";
    }
    for (int c = 1; c <= columns; ++c) {
      const Cell& cell = range.Item(r, c);
      out += "<td style=\"";
      if (!EqualIgnoringCase(cell.Font.Name, css_font_)) {
        out += " font-family: ";
        AppendEscapedAttribute(out, cell.Font.Name);
        out += ";";
      }
      if (cell.HorizontalAlignment == kAlignRight) out += " text-align: right;";
      if (cell.HorizontalAlignment == kAlignCenter) out += " text-align: center;";
      if (cell.Font.ColorIndex != kColorIndexAutomatic) out += " color: #" + HexOf(cell.Font.Color) + ";";
      if (cell.InteriorColorIndex != kColorIndexNone) out += " background-color: #" + HexOf(cell.InteriorColor) + ";";
      if (NumberText(cell.Font.Size) != base_font_size_) out += " font-size: " + NumberText(cell.Font.Size) + "pt;";
      if (cell.Font.Bold) out += " font-weight: bold;";
      if (cell.Font.Italic) out += " font-style: italic;";
      if (!display_header_ && r == 1) out += " width: " + std::to_string(ToInteger16(cell.Width)) + "pt;";
      out += "\">";
      AppendEscapedText(out, cell.Text);
      out += "</td>\r\n";
    }
    out += "</tr>\r\n";
  }
  out += "</table>\r\n\r\n";
  if (display_formulas_) AppendFormulaBulletList(out, range);
  return out;
}

namespace {

constexpr std::string_view kXhtmlHead =
    "<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Transitional//EN\" "
    "\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-transitional.dtd\">\r\n\r\n"
    "<html xmlns=\"http://www.w3.org/1999/xhtml\" lang=\"de\">\r\n\r\n"
    "<head>\r\n"
    "<meta http-equiv=\"content-type\" content=\"text/html; charset=iso-8859-1\" />\r\n";

std::string StyleSheetLink(std::string_view rel, std::string_view title, std::string_view href) {
  return "<link rel=\"" + std::string(rel) + "\" type=\"text/css\" title=\"" + std::string(title) +
         "\" href=\"" + std::string(href) + "\" />\r\n";
}

}  // namespace

std::pair<std::string, std::string> CRangeConverter::CssiWrapper() const {
  std::string head(kXhtmlHead);
  head += StyleSheetLink("stylesheet", "MeinTitel", "xldefinitions1.css");
  head += StyleSheetLink("alternate stylesheet", "Classic Style", "xldefinitions2.css");
  head += "</head>\r\n\r\n<body>\r\n\r\n";
  return {std::move(head), "\r\n\r\n</body>\r\n\r\n</html>"};
}

std::pair<std::string, std::string> CRangeConverter::CssWrapper() const {
  std::string head(kXhtmlHead);
  head += StyleSheetLink("stylesheet", "Classic Style", "xldefinitions1.css");
  head += StyleSheetLink("alternate stylesheet", "Chrome Style", "xldefinitions2.css");
  head += "</head>\r\n\r\n<body>\r\n\r\n";
  if (display_tablename_) {
    head += "<p id=\"hlineSmall\">";
    AppendEscapedText(head, table_name_);
    head += "</p>\r\n\r\n";
  }
  return {std::move(head), "\r\n</body>\r\n</html>"};
}

std::string CRangeConverter::MakeCSSi(std::string_view body) const {
  auto [out, tail] = CssiWrapper();
  out += body;
  out += tail;
  return out;
}

std::string CRangeConverter::MakeCSS(std::string_view body) const {
  auto [out, tail] = CssWrapper();
  out += body;
  out += tail;
  return out;
}

}  // namespace tessaline::range
