#pragma once
// Turns a range into an HTML table (with formula lists, comment boxes, cell tracking, input
// fields and a reflection form), CSV, fixed-width text or a spreadsheet-XML worksheet, and
// writes such a text to a file. All texts are UTF-8 inside; WriteRangeToFile (and
// EncodeForKind) give the bytes of each kind's file.
//
// The writers escape every text for the place it goes (element content: & < >; attribute
// values also "), so a cell's text always shows as text.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

#include "tessaline/range/carray.h"
#include "tessaline/range/range.h"

namespace tessaline::range {

// The reflector page and the script of the maker's site that the pages name by default.
inline constexpr std::string_view kReflectorAddress = "https://tessaline.example.org/xmlreflector.php5";
inline constexpr std::string_view kDefaultScriptAddress = "https://tessaline.example.org/html/js/dyn_table.js";

// The kinds of WriteRangeToFile.
enum FileKind : std::int16_t {
  kFileCsv = 0, kFileText = 1, kFileHtml = 2, kFileCssiDocument = 3, kFileCssDocument = 4, kFileXml = 5
};

class CRangeConverter {
 public:
  CRangeConverter();

  std::int32_t XorFactor() const { return xor_factor_; }
  void SetXorFactor(std::int32_t value) { xor_factor_ = value < 0 ? 100000 : value; }
  const std::string& TableName() const { return table_name_; }
  void SetTableName(std::string_view value);  // blanks only: ignored
  const std::string& FormulaName() const { return formula_name_; }
  void SetFormulaName(std::string_view value) { formula_name_ = value; }
  const std::string& ArrayFormulaName() const { return array_formula_name_; }
  void SetArrayFormulaName(std::string_view value) { array_formula_name_ = value; }
  const std::string& FileName() const { return file_name_; }
  void SetFileName(std::string_view value) { file_name_ = value; }
  const std::string& FilePath() const { return file_path_; }
  void SetFilePath(std::string_view value) { file_path_ = value; }
  bool Reflection() const { return reflection_; }
  void SetReflection(bool on) { reflection_ = on; }
  bool EnableInput() const { return enable_input_; }
  void SetEnableInput(bool on) { enable_input_ = on; }
  bool EnableCellTracking() const { return enable_cell_tracking_; }
  void SetEnableCellTracking(bool on) { enable_cell_tracking_ = on; }
  // Stored and returned only: the formula lists are always coloured.
  bool ColorizeFormulas() const { return colorize_formulas_; }
  void SetColorizeFormulas(bool on) { colorize_formulas_ = on; }
  bool DisplayComments() const { return display_comments_; }
  void SetDisplayComments(bool on) { display_comments_ = on; }
  bool DisplayFormulas() const { return display_formulas_; }
  void SetDisplayFormulas(bool on) { display_formulas_ = on; }
  bool DisplayFormulasTitle() const { return display_formulas_title_; }
  void SetDisplayFormulasTitle(bool on) { display_formulas_title_ = on; }
  bool DisplayArrayFormulasTitle() const { return display_array_formulas_title_; }
  void SetDisplayArrayFormulasTitle(bool on) { display_array_formulas_title_ = on; }
  bool DisplayTablename() const { return display_tablename_; }
  void SetDisplayTablename(bool on) { display_tablename_ = on; }
  bool DisplayGrid() const { return display_grid_; }
  void SetDisplayGrid(bool on) { display_grid_ = on; border_width_ = on ? 1 : 0; }
  bool DisplayHeader() const { return display_header_; }
  void SetDisplayHeader(bool on) { display_header_ = on; }

  // Where the pages' script include points (the maker's site by default), or, with the inline
  // script set, the script itself written into the page instead.
  const std::string& ScriptAddress() const { return script_address_; }
  void SetScriptAddress(std::string_view value) { script_address_ = value; }
  bool InlineScript() const { return inline_script_; }
  void SetInlineScript(bool on) { inline_script_ = on; }

  // Where StringToClipboard hands its text (the caller's clipboard); without one it does nothing.
  void SetClipboard(std::function<void(std::string_view)> clipboard) { clipboard_ = std::move(clipboard); }

  std::string RangeToText(const Range& range, std::string_view delimiter) const;
  std::string RangeToCSV(const Range& range, std::string_view delimiter) const;
  std::string RangeToHTML(const Range& range);
  std::string RangeToCSSi(const Range& range) const;
  std::string RangeToCSS(const Range& range) const;
  void StringToClipboard(std::string_view text) const;
  // Writes FilePath/FileName + the kind's extension, replacing an old file atomically; kinds
  // 2 to 4 get their document wrapper, and a page that includes the script gets dyn_table.js
  // beside it. Any other kind writes nothing. Throws RangeError when the file cannot be
  // written (a missing folder among others); the old file then stays as it was.
  void WriteRangeToFile(std::string_view text, std::int16_t kind) const;
  // The same document written to `path` itself (the command line's -o); throws RangeError.
  void WriteRangeToPath(std::string_view text, std::int16_t kind, const std::filesystem::path& path) const;
  std::string MakeCSSi(std::string_view body) const;
  std::string MakeCSS(std::string_view body) const;
  std::string RangeToXML(const Range& range) const;

  // The document a kind's file holds (its wrapper around `text`), and that document's bytes:
  // the HTML page in Windows-1252, the XHTML documents in the ISO-8859-1 they declare, each
  // with a numeric reference for every other character; the others UTF-8. Empty for a kind
  // that writes nothing.
  std::string DocumentForKind(std::string_view text, std::int16_t kind) const;
  static std::string EncodeForKind(std::string_view document, std::int16_t kind);

 private:
  // One RangeToHTML call's working state.
  struct HtmlCall {
    int cell_width = 0;
    int row_height = 0;
    std::string background;
    bool has_comment = false;
    int comment_number = -1;
    std::vector<CArray> formulas;
    std::unordered_set<std::string> formula_keys;
    std::vector<CArray> array_formulas;
    std::unordered_set<std::string> array_formula_keys;
  };

  // The text before and after the body of a kind's document.
  std::pair<std::string, std::string> CssiWrapper() const;
  std::pair<std::string, std::string> CssWrapper() const;
  std::pair<std::string, std::string> DocumentWrapper(std::int16_t kind) const;

  void AppendPreamble(std::string& out, const Range& range) const;
  void AppendCellEvents(std::string& out, const Cell& cell, HtmlCall& call) const;
  void AppendCellContent(std::string& out, const Cell& cell, HtmlCall& call) const;
  void AppendInnerContent(std::string& out, const Cell& cell, const HtmlCall& call) const;
  void AppendFormulaLists(std::string& out, const Range& range, HtmlCall& call) const;
  void AppendFormulaBulletList(std::string& out, const Range& range) const;

  std::int32_t xor_factor_ = 100000;
  std::string table_name_;
  std::string formula_name_ = "Formeln der Tabelle";
  std::string array_formula_name_ = "Array-Formeln der Tabelle";
  std::string file_name_ = "Excelbereich";
  std::string file_path_ = "C:";
  bool reflection_ = false;
  bool enable_input_ = true;
  bool enable_cell_tracking_ = false;
  bool colorize_formulas_ = false;
  bool display_comments_ = false;
  bool display_formulas_ = false;
  bool display_formulas_title_ = true;
  bool display_array_formulas_title_ = true;
  bool display_tablename_ = false;
  bool display_grid_ = true;
  bool display_header_ = false;

  std::string script_address_{kDefaultScriptAddress};
  bool inline_script_ = false;
  std::function<void(std::string_view)> clipboard_;

  // The instance's style constants.
  const std::string table_font_ = "Arial";
  const std::string css_font_ = "Arial";
  const std::string base_font_size_ = "10";
  const std::string list_font_size_ = "9";
  int border_width_ = 1;
  const char quote_ = '"';
};

}  // namespace tessaline::range
