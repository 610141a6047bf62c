// The table's extras: the preamble, the cells' mouse handlers, comment boxes and input
// fields, and the formula lists after the table.
#include <exception>

#include "cell_rules.h"
#include "dyn_table_script.h"
#include "formula_colouring.h"
#include "tessaline/range/base64.h"
#include "tessaline/range/crange_converter.h"

namespace tessaline::range {

void CRangeConverter::AppendPreamble(std::string& out, const Range& range) const {
  if (reflection_) {
    std::string encoded = base64().EncodeString(range.XmlSpreadsheetValue());
    std::erase(encoded, '\r');
    std::erase(encoded, '\n');
    out += "<form action=\"";
    out += kReflectorAddress;
    out += "\" method=\"post\" name=\"data\"><input name=\"data\" type=\"hidden\" value=\"" + encoded +
           "\" /></form>";
  }
  if (enable_cell_tracking_ || display_comments_) {
    if (inline_script_) {
      out += "<script type=\"text/javascript\">";
      out += DynTableScript();
      out += "</script>";
    } else {
      out += "<script type=\"text/javascript\" src=\"";
      AppendEscapedAttribute(out, script_address_);
      out += "\"></script>";
    }
  }
  if (display_tablename_) {
    out += "<a style=\"text-decoration:none;font-family:Arial,FixedSys;font-weight:bold;font-size:14pt;\" "
           "href=\"javascript:showhide('tbld')\">";
    AppendEscapedText(out, table_name_);
    out += "</a><br>";
  }
  if (reflection_) out += "<button onClick=\"sendData()\">Senden</button><br><br>";
}

void CRangeConverter::AppendCellEvents(std::string& out, const Cell& cell, HtmlCall& call) const {
  const bool comment = display_comments_ && cell.Comment.has_value();
  if (comment) ++call.comment_number;
  if (!enable_cell_tracking_ && !comment) return;
  const std::string box = "showhide('cmt" + std::to_string(call.comment_number) + "')";
  if (enable_cell_tracking_) {
    const std::string hover = HexOf(cell.InteriorColor ^ xor_factor_);
    out += " onmouseover=\"this.bgColor='#" + hover + "'" + (comment ? ";" + box : "") +
           "\" onmouseout=\"this.bgColor='#" + call.background + "'" + (comment ? ";" + box : "") + "\"";
  } else if (comment) {
    out += " onmouseover=\"" + box + "\" onmouseout=\"" + box + "\"";
  }
}

void CRangeConverter::AppendCellContent(std::string& out, const Cell& cell, HtmlCall& call) const {
  call.has_comment = false;
  if (!display_comments_ || !cell.Comment.has_value()) {
    AppendInnerContent(out, cell, call);
    return;
  }
  call.has_comment = true;
  const CellComment& comment = *cell.Comment;
  const int line_height = LineHeight(cell.Font.Size);
  out += "<div style=\"height:" + std::to_string(call.row_height) + "px;width:" + std::to_string(call.cell_width) +
         "px;background-color:#" + call.background + ";\">";
  out += "<div style=\"position:relative;height:5px;width:5px;left:" + std::to_string(call.cell_width - 4) +
         "px;background-color:red;\">";
  out += "<div id=\"cmt" + std::to_string(call.comment_number) +
         "\" style=\"visibility:hidden;border:1px solid black;font-family:Arial;font-size:8pt;position:absolute;"
         "height:" + std::to_string(ToInteger16(comment.Height)) + "px;width:" +
         std::to_string(ToInteger16(comment.Width)) +
         "px;left:5px;background-color:#ffa;text-align:left;\">";
  AppendEscapedText(out, comment.Text);
  out += "</div></div>";
  out += "<div style=\"position:relative;top:" + std::to_string(call.row_height - line_height - 5) + "px;\">";
  AppendInnerContent(out, cell, call);
  out += "</div></div>";
}

void CRangeConverter::AppendInnerContent(std::string& out, const Cell& cell, const HtmlCall& call) const {
  if (!enable_input_) {
    AppendEscapedText(out, cell.Text);
    return;
  }
  out += "<input rng=\"";
  out += ColumnLetters(cell.Column);
  AppendInteger(out, cell.Row);
  out += '"';
  if (cell.HasFormula) {
    out += " formula=\"";
    AppendEscapedAttribute(out, cell.Formula);
    out += "\"";
  }
  out += " type=\"text\"";
  if (!cell.Text.empty()) {
    out += " value=\"";
    AppendEscapedAttribute(out, TrimLeadingBlanks(cell.Text));
    out += "\"";
  }
  out += " style=\"width:";
  AppendInteger(out, call.cell_width);
  out += "px;";
  if (call.has_comment) {
    out += "height:";
    AppendInteger(out, LineHeight(cell.Font.Size));
    out += "px;";
  }
  out += "border:none;";
  if (!enable_cell_tracking_ && cell.InteriorColorIndex != kColorIndexNone) {
    out += "background-color:#";
    out += call.background;
    out += ';';
  }
  if (cell.Font.Name != "Arial") {
    out += "font-family:";
    AppendEscapedAttribute(out, cell.Font.Name);
    out += ";";
  }
  out += "font-size:";
  out += NumberText(cell.Font.Size);
  out += "px;";
  if (cell.Font.Bold) out += "font-weight:bold;";
  if (cell.Font.Italic) out += "font-style:italic;";
  if (cell.Font.ColorIndex != kColorIndexAutomatic) {
    out += "color:#";
    out += HexOf(cell.Font.Color);
    out += ';';
  }
  if (!(cell.Value.Text.empty() && cell.Text.empty())) {
    const std::string_view value = TrimBlanks(cell.Value.Text);
    const bool right = cell.Value.Type == CellValue::Kind::Number || cell.Value.Type == CellValue::Kind::Date ||
                       IsNumericText(value) || IsDateText(value) ||
                       cell.NumberFormat.find(':') != std::string::npos;
    const char* alignment = right ? "text-align:right;margin-right:2px;" : "margin-left:2px;";
    if (cell.HorizontalAlignment == kAlignLeft) alignment = "margin-left:2px;";
    if (cell.HorizontalAlignment == kAlignRight) alignment = "text-align:right;margin-right:2px;";
    if (cell.HorizontalAlignment == kAlignCenter) alignment = "text-align:center;";
    out += alignment;
  }
  out += "\"";
  if (cell.HasArray || cell.HasFormula || cell.Text.empty()) out += " readonly";
  out += " />";
}

namespace {

void AppendList(std::string& out, const std::vector<CArray>& records) {
  for (const CArray& record : records) {
    out += "<tr><td>" + record.Address + "</td><td onmouseover=\"mi(this,'" + record.Address +
           "')\" onmouseout=\"mo(this)\">&nbsp;&nbsp;&nbsp;";
    try {
      out += ColourFormula(record.Formula);
    } catch (const std::exception&) {
      // A failing step is skipped; the list goes on.
    }
    out += "&nbsp;</td></tr>";
  }
}

}  // namespace

void CRangeConverter::AppendFormulaLists(std::string& out, const Range& range, HtmlCall& call) const {
  const int rows = range.RowsCount();
  const int columns = range.ColumnsCount();
  for (int c = 1; c <= columns; ++c) {
    for (int r = 1; r <= rows; ++r) {
      try {
        const Cell& cell = range.Item(r, c);
        if (cell.HasArray) {
          if (call.array_formula_keys.insert(cell.FormulaLocal).second) {
            call.array_formulas.push_back({ArrayAddress(cell), "{" + EscapedText(cell.FormulaLocal) + "}"});
          }
        } else if (cell.HasFormula) {
          if (call.formula_keys.insert(Address(cell)).second) {
            call.formulas.push_back({Address(cell, AddressForm::Relative), EscapedText(cell.FormulaLocal)});
          }
        }
      } catch (const std::exception&) {
        // An unreadable cell is left out of the lists.
      }
    }
  }
  const std::string font = "font-family:" + table_font_ + ";font-size:" + list_font_size_ + "pt;";
  if (!call.formulas.empty()) {
    out += "<br />";
    if (display_formulas_title_) {
      out += "<a style=\"text-decoration:none;font-family:Arial,FixedSys;font-weight:bold;font-size:14pt;\" "
             "href=\"javascript:showhide('tblf')\">";
      AppendEscapedText(out, formula_name_);
      out += "</a><table id=\"tblf\" border=\"1\" cellspacing=\"0\" style=\"visibility:visible;"
             "border-collapse:collapse;background-color:#FFFFFF;" + font + "\">";
    } else {
      out += "<table id=\"tblf\" border=\"1\" cellspacing=\"0\" style=\"border-collapse:collapse;"
             "background-color:#FFFFFF;" + font + "\">";
    }
    out += "<thead><tr style=\"background-color:#EBEBEB;\"><th>Zelle&nbsp;</th><th>Formel&nbsp;</th></tr></thead><tbody>";
    AppendList(out, call.formulas);
    out += "</tbody></table>";
  }
  if (!call.array_formulas.empty()) {
    out += "<br />";
    if (display_array_formulas_title_) {
      out += "<a style=\"text-decoration:none; font-family:Arial,FixedSys;font-weight:bold;font-size:14pt;\" "
             "href=\"javascript:showhide('tbla')\">";
      AppendEscapedText(out, array_formula_name_);
      out += "</a><table id=\"tbla\" border=\"1\" cellspacing=\"0\" style=\"visibility:visible;"
             "border-collapse:collapse;background-color:#FFFFFF; " + font + "\">";
    } else {
      out += "<table id=\"tbla\" border=\"1\" cellspacing=\"0\" style=\"border-collapse:collapse; "
             "background-color:#FFFFFF;" + font + "\">";
    }
    out += "<thead><tr style=\"background-color:#EBEBEB;\"><th>Zelle</th><th>Formel</th></tr></thead><tbody>";
    AppendList(out, call.array_formulas);
    out += "</tbody></table>";
  }
}

}  // namespace tessaline::range
