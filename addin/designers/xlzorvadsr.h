#pragma once
// XLZORVADSR, the spreadsheet program's add-in: "&Tessaline" on the cell context menu with
// eight commands on the selection. One CRangeConverter serves the whole connection, so an
// option that a command does not set stays as the command before left it (the HTML file
// carries formula lists exactly when the last clipboard command was the one with formulas).
// Every setting is read afresh from the library's settings at each command.
//
// Every handler traps its errors and ends without a message; nothing reaches the clipboard or
// a file then, and an existing file is only ever replaced whole. LastError() keeps what the
// last handler said, for a host that wants to tell its user.

#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/quorlix_settings.h"
#include "designers/addin_services.h"
#include "designers/spreadsheet_application.h"
#include "tessaline/ide/command_bars.h"
#include "tessaline/range/crange_converter.h"

namespace tintpress {

enum class CellCommand { HtmlWithoutFormulas = 1, HtmlWithFormulas, HtmlFile, CsvFile, TextFile, XmlFile, Settings, About };

struct CellMenuItem {
  std::string_view caption;
  bool begins_group;
  CellCommand command;
};

// The eight buttons of the popup, in menu order.
std::span<const CellMenuItem> CellMenuItems();

inline constexpr std::string_view kPathPrompt =
    "Geben Sie den Pfad zur Datei an. Als Dateiname wird der Name der Arbeitsmappe verwendet.";
inline constexpr std::string_view kPathTitle = "Tessaline";
// The XML command needs the range's spreadsheet-XML value, which hosts offer from this major
// version on.
inline constexpr int kXmlMajorVersion = 10;

// The footer under a table on the clipboard: "Tabelle eingefügt mit Tessaline M.N", linked.
std::string ClipboardFooter();

// The integer part of a version text ("9.0" 9, "12" 12); 0 when there is none.
int MajorVersion(std::string_view version);

class XLZORVADSR {
 public:
  // `settings` and `services` are the host's and outlive the add-in. `output_folder` is the
  // add-in's own output folder, proposed for workbooks that were never saved when the setting
  // Options/Ausgabe is empty.
  XLZORVADSR(const QuorlixSettings& settings, AddinServices& services, std::filesystem::path output_folder);
  ~XLZORVADSR();
  XLZORVADSR(const XLZORVADSR&) = delete;
  XLZORVADSR& operator=(const XLZORVADSR&) = delete;

  // `application` outlives the connection.
  void AddinInstance_OnConnection(SpreadsheetApplication& application);
  // Deletes the popup and the buttons and releases the handlers, the converter and the
  // application. Ignores every error.
  void AddinInstance_OnDisconnection();

  // What a click on button N does (the click handlers call it).
  void Run(CellCommand command);

  // The connection's converter; nothing when not connected.
  const tessaline::range::CRangeConverter* Converter() const { return converter_.get(); }
  const std::shared_ptr<tessaline::ide::CommandBarControl>& Popup() const { return popup_; }
  const std::string& LastError() const { return last_error_; }
  // The file the last command wrote; empty when it wrote none.
  const std::filesystem::path& WrittenFile() const { return written_file_; }

 private:
  void CopyHtml(bool with_formulas);
  // Asks for the target folder and sets FilePath and FileName; false when the user gave none.
  bool AskTargetPath();
  void WriteFile(std::string_view text, std::int16_t kind);

  const QuorlixSettings& settings_;
  AddinServices& services_;
  std::filesystem::path output_folder_;
  SpreadsheetApplication* application_ = nullptr;
  std::unique_ptr<tessaline::range::CRangeConverter> converter_;
  std::shared_ptr<tessaline::ide::CommandBarControl> popup_;
  struct Button {
    std::shared_ptr<tessaline::ide::CommandBarControl> control;
    int connection;
  };
  std::vector<Button> buttons_;
  std::string last_error_;
  std::filesystem::path written_file_;
};

}  // namespace tintpress
