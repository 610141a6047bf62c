/*
 * Puts a popup of commands on the cell context menu and turns the selected cells into HTML, CSV,
 * text or XML. Connecting creates the converter and gives each button a click handler that calls
 * Run, which passes clipboard commands to CopyHtml and file commands through AskTargetPath, a
 * conversion and WriteFile. The target folder and name travel between those steps inside the
 * shared converter, so AskTargetPath has to succeed before WriteFile. The helpers below let
 * exceptions pass, and Run turns them into LastError().
 */
#include "designers/xlzorvadsr.h"

#include <array>
#include <cstdint>
#include <charconv>
#include <stdexcept>
#include <system_error>

#include "core/forum_table.h"
#include "tessaline/ide/ide_error.h"

namespace tintpress {

namespace range = tessaline::range;
using tessaline::ide::CommandBarControl;
using tessaline::ide::ControlType;

namespace {

// The flag starts a new group in the popup, giving three: the two clipboard commands, the four
// file commands, then settings and about.
constexpr std::array<CellMenuItem, 8> kCellMenu = {{
    {"Auswahl als HTML in Zwischenablage (&ohne Formeln)", false, CellCommand::HtmlWithoutFormulas},
    {"Auswahl als HTML in Zwischenablage (&mit Formeln)", false, CellCommand::HtmlWithFormulas},
    {"Auswahl als &HTML-Datei speichern", true, CellCommand::HtmlFile},
    {"Auswahl als &CSV-Datei speichern", false, CellCommand::CsvFile},
    {"Auswahl als &Text-Datei speichern", false, CellCommand::TextFile},
    {"Auswahl als &XML-Datei speichern", false, CellCommand::XmlFile},
    {"&Einstellungen", true, CellCommand::Settings},
    {"Ü&ber", false, CellCommand::About},
}};

// These stand in for the headings of the formula lists when the matching setting is empty.
constexpr std::string_view kDefaultFormulaName = "Formeln der Tabelle";
constexpr std::string_view kDefaultArrayFormulaName = "Array-Formeln der Tabelle";

// Strips blanks only, not tabs or line ends. The result points into the caller's text, which has
// to outlive it.
std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

bool IsSeparator(char c) { return c == '/' || c == '\\'; }

// Drops every separator at the end, so "/tmp//" gives "/tmp" and "/" gives an empty text; a caller
// that accepts the root folder has to restore it.
std::string WithoutTrailingSeparators(std::string text) {
  while (!text.empty() && IsSeparator(text.back())) text.pop_back();
  return text;
}

// The XOR mask as the library reads it: a number in the 32-bit range, else the default.
std::int32_t XorMask(const QuorlixSettings& settings) {
  const long value = settings.Integer(settings::kXorFaktor);
  if (value < INT32_MIN || value > INT32_MAX) return 100000;
  return static_cast<std::int32_t>(value);
}

}  // namespace

std::span<const CellMenuItem> CellMenuItems() { return kCellMenu; }

std::string ClipboardFooter() {
  const std::string quote = "\"";
  std::string footer = "<br><span style=" + quote + "font-family:Arial,FixedSys;font-size:" + "9" + "pt;" + quote +
                       ">Tabelle eingefügt mit <b></span><a style=" + quote + "font-family:Arial,FixedSys; font-size:" +
                       "9" + "pt;" + quote + " href=" + quote + std::string(kMakerSite) + quote + " target=" + quote +
                       "_blank" + quote + ">";
  footer += VersionText();  // "Tessaline M.N"
  footer += "</a></b></span>";
  return footer;
}

int MajorVersion(std::string_view version) {
  version = TrimBlanks(version);
  int major = 0;
  // Parsing stops at the first character that is not a digit, so "12.0" gives 12. Text without a
  // leading number and a number too large for int both end as 0, which is below kXmlMajorVersion
  // and so leaves the XML button disabled.
  const auto [end, error] = std::from_chars(version.data(), version.data() + version.size(), major);
  if (error != std::errc() || end == version.data()) return 0;
  return major;
}

XLZORVADSR::XLZORVADSR(const QuorlixSettings& settings, AddinServices& services, std::filesystem::path output_folder)
    : settings_(settings), services_(services), output_folder_(std::move(output_folder)) {}

// The click handlers and the converter's clipboard callback hold this object's address, so they
// have to go before it does.
XLZORVADSR::~XLZORVADSR() { AddinInstance_OnDisconnection(); }

void XLZORVADSR::AddinInstance_OnConnection(SpreadsheetApplication& application) {
  last_error_.clear();
  application_ = &application;
  converter_ = std::make_unique<range::CRangeConverter>();
  converter_->SetClipboard([this](std::string_view text) { services_.StringToClipboard(std::string(text)); });
  try {
    tessaline::ide::CommandBars* bars = application.CommandBars();
    if (bars == nullptr) throw tessaline::ide::IdeError(tessaline::ide::kObjectNotSet, "the program has no command bars");
    popup_ = bars->Item(kCellBar)->Add(ControlType::Popup, 0, true);
    popup_->SetCaption("&Tessaline");
    popup_->SetBeginGroup(true);
    const bool xml_available = MajorVersion(application.Version()) >= kXmlMajorVersion;
    for (const CellMenuItem& item : kCellMenu) {
      auto button = popup_->CommandBar()->Add(ControlType::Button, 0, true);
      button->SetCaption(std::string(item.caption));
      button->SetBeginGroup(item.begins_group);
      // On an older program the XML button stays in the menu but is greyed out, so the menu looks
      // the same everywhere.
      if (item.command == CellCommand::XmlFile && !xml_available) button->SetEnabled(false);
      const CellCommand command = item.command;
      const int connection = button->AddClickHandler([this, command](CommandBarControl&, bool&, bool&) { Run(command); });
      // The connection number is kept because RemoveClickHandler needs it on disconnection.
      buttons_.push_back({button, connection});
    }
  } catch (const std::exception& e) {
    last_error_ = e.what();
  }
}

void XLZORVADSR::AddinInstance_OnDisconnection() {
  // Each button has its own try block, so one that fails does not keep the others connected. After
  // this method the list is empty and the pointers are null, which makes a second call, such as
  // the destructor's, do nothing.
  for (const Button& button : buttons_) {
    try {
      if (!button.control->Deleted()) {
        button.control->RemoveClickHandler(button.connection);
        button.control->Delete();
      }
    } catch (const std::exception&) {
      // Gone already: no failure.
    }
  }
  buttons_.clear();
  if (popup_) {
    try {
      popup_->Delete();
    } catch (const std::exception&) {
    }
    popup_.reset();
  }
  converter_.reset();
  application_ = nullptr;
}

void XLZORVADSR::Run(CellCommand command) {
  last_error_.clear();
  // Cleared before anything can fail, so a cancelled or failed command does not report the file of
  // an earlier one.
  written_file_.clear();
  try {
    // Settings and about are served before the connection check, as they need neither the
    // application nor the converter.
    if (command == CellCommand::Settings) return services_.ShowSettings();
    if (command == CellCommand::About) return services_.ShowAbout();
    if (application_ == nullptr || !converter_) throw std::logic_error("the add-in is not connected");
    range::CRangeConverter& c = *converter_;
    switch (command) {
      case CellCommand::HtmlWithoutFormulas: return CopyHtml(false);
      case CellCommand::HtmlWithFormulas: return CopyHtml(true);
      case CellCommand::HtmlFile: {
        // A cancelled path question ends the command without an error, so LastError() stays empty.
        if (!AskTargetPath()) return;
        c.SetDisplayGrid(settings_.Bool(settings::kGrid));
        c.SetDisplayHeader(settings_.Bool(settings::kHeaders));
        c.SetDisplayTablename(settings_.Bool(settings::kName));
        c.SetXorFactor(XorMask(settings_));
        c.SetEnableCellTracking(settings_.Bool(settings::kCellTracking));
        // The selection is fetched after the path question; if no cells are selected this throws,
        // and Run keeps the message before any file is written.
        const auto selection = application_->Selection();
        return WriteFile(c.RangeToHTML(*selection), range::kFileHtml);
      }
      case CellCommand::CsvFile: {
        if (!AskTargetPath()) return;
        const std::string delimiter = settings_.String(settings::kDelimiter);
        const auto selection = application_->Selection();
        return WriteFile(c.RangeToCSV(*selection, delimiter), range::kFileCsv);
      }
      case CellCommand::TextFile: {
        if (!AskTargetPath()) return;
        const auto selection = application_->Selection();
        return WriteFile(c.RangeToText(*selection, "\t"), range::kFileText);
      }
      case CellCommand::XmlFile: {
        if (!AskTargetPath()) return;
        const auto selection = application_->Selection();
        // The XML text comes from the range itself; the converter only writes it to the file.
        return WriteFile(selection->XmlSpreadsheetValue(), range::kFileXml);
      }
      default: return;
    }
  } catch (const std::exception& e) {
    last_error_ = e.what();
  }
}

void XLZORVADSR::CopyHtml(bool with_formulas) {
  range::CRangeConverter& c = *converter_;
  // The trimmed view points into a temporary string, so it is copied into title within the same
  // statement.
  const std::string title(TrimBlanks(settings_.String(settings::kTitleText)));
  if (!with_formulas) {
    c.SetDisplayGrid(settings_.Bool(settings::kGrid));
    c.SetDisplayHeader(settings_.Bool(settings::kHeaders));
    c.SetDisplayTablename(settings_.Bool(settings::kName));
    c.SetDisplayFormulas(false);
    c.SetColorizeFormulas(false);
    c.SetDisplayComments(settings_.Bool(settings::kComments));
    c.SetXorFactor(XorMask(settings_));
    c.SetEnableCellTracking(settings_.Bool(settings::kCellTracking));
    c.SetReflection(settings_.Bool(settings::kReflection));
    // A title of blanks only was trimmed to nothing above, so it too falls back to the sheet's
    // name.
    c.SetTableName(title.empty() ? application_->ActiveSheetName() : title);
  } else {
    const std::string formula_text = settings_.String(settings::kFormulaText);
    const std::string array_formula_text = settings_.String(settings::kArrayFormulaText);
    c.SetDisplayGrid(settings_.Bool(settings::kGrid));
    c.SetDisplayHeader(settings_.Bool(settings::kHeaders));
    c.SetDisplayTablename(settings_.Bool(settings::kName));
    c.SetDisplayFormulas(true);
    c.SetDisplayComments(settings_.Bool(settings::kComments));
    c.SetDisplayFormulasTitle(settings_.Bool(settings::kFormula));
    c.SetDisplayArrayFormulasTitle(settings_.Bool(settings::kArrayFormula));
    c.SetColorizeFormulas(settings_.Bool(settings::kColFormulas));
    c.SetReflection(settings_.Bool(settings::kReflection));
    // Unlike the title, this text is not trimmed: a setting of blanks only counts as a heading and
    // keeps the default out.
    c.SetFormulaName(formula_text.empty() ? kDefaultFormulaName : std::string_view(formula_text));
    c.SetArrayFormulaName(array_formula_text.empty() ? kDefaultArrayFormulaName : std::string_view(array_formula_text));
    c.SetTableName(title.empty() ? application_->ActiveSheetName() : title);
    c.SetXorFactor(XorMask(settings_));
    c.SetEnableCellTracking(settings_.Bool(settings::kCellTracking));
  }
  const auto selection = application_->Selection();
  const std::string html = c.RangeToHTML(*selection);
  c.StringToClipboard(html + ClipboardFooter());
}

bool XLZORVADSR::AskTargetPath() {
  std::string folder = application_->ActiveWorkbookPath();
  std::string name = application_->ActiveWorkbookName();
  // An empty folder is the sign of a workbook never saved; the proposal then comes from the output
  // setting, or from the add-in's own folder when that is empty too.
  const bool saved = !folder.empty();
  if (!saved) {
    folder = settings_.String(settings::kAusgabe);
    if (folder.empty()) folder = output_folder_.string() + "/";
    // Only the separator goes: a folder set without one keeps its last letter.
    folder = WithoutTrailingSeparators(folder);
  }
  // This ending goes whether or not the workbook was saved, and only in lower case: "Mappe.xls"
  // becomes "Mappe".
  if (name.ends_with(".xls")) {
    name.erase(name.size() - 4);
  } else if (saved) {
    // On Linux a workbook is as often .xlsx or .ods: the file takes the name without it.
    const std::filesystem::path file(name);
    // Only the last extension goes, so "Budget.2024.xlsx" becomes "Budget.2024". An unsaved title
    // such as "Bericht 1.5" does not come here and keeps its dot.
    if (file.has_extension() && !file.stem().empty()) name = file.stem().string();
  }
  // The name comes from the workbook's title: it names a file, never a path.
  for (char& ch : name) {
    // Both kinds of separator are replaced, so a title "Ein/Aus" gives the file name "Ein_Aus".
    if (IsSeparator(ch)) ch = '_';
  }
  std::optional<std::string> answer = application_->InputBox(kPathPrompt, kPathTitle, folder + "/");
  // Cancel and an emptied input box are treated alike. The converter has not been touched yet, so
  // it keeps the path and name of the command before.
  if (!answer || answer->empty()) return false;
  std::string path = WithoutTrailingSeparators(*answer);
  // An answer of separators only is the root folder.
  if (path.empty()) path = "/";
  converter_->SetFilePath(path);
  converter_->SetFileName(name);
  return true;
}

void XLZORVADSR::WriteFile(std::string_view text, std::int16_t kind) {
  // The add-in's own output folder is made when it is the target and does not exist yet.
  std::error_code ignored;
  const std::filesystem::path target(converter_->FilePath());
  // Path comparison tells "/out/" from "/out". AskTargetPath stored the folder without its last
  // separator, so the output folder is stripped the same way here. Other missing folders are not
  // created by this step.
  if (target == std::filesystem::path(WithoutTrailingSeparators(output_folder_.string())) &&
      !std::filesystem::exists(target, ignored)) {
    std::filesystem::create_directories(target, ignored);
  }
  converter_->WriteRangeToFile(text, kind);
  // Set only after the write has returned, so it stays empty if the write throws. With folder
  // "/out", name "Mappe1" and the CSV kind it becomes "/out/Mappe1.csv"; a kind other than CSV,
  // text or XML gets ".htm".
  written_file_ = target / (converter_->FileName() + std::string(kind == range::kFileCsv    ? ".csv"
                                                                 : kind == range::kFileText ? ".txt"
                                                                 : kind == range::kFileXml  ? ".xml"
                                                                                            : ".htm"));
}

}  // namespace tintpress
