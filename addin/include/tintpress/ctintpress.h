#pragma once
// CTintpress, the add-in library's worker for the IDE add-ins: it colours code with the
// add-in's engine on a hidden work surface and returns it as FONT or span HTML, makes the
// code commands' clipboard snippets, puts text on the clipboard and prints code in colour.
//
// The library keeps no process-wide state: its host hands it the settings stores, and
// optionally its own clipboard. Code goes in as UTF-8 (other bytes are read as
// Windows-1252); HTML comes out as UTF-8.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "tintpress/export.h"

namespace tessaline::platform {
class SettingsStore;
}

namespace tintpress {

struct TintpressHost {
  // The library's settings (application "Quorlix") and those that hold the engine's SQL
  // switch (the workbench's, "Tessaline"). Both outlive the CTintpress.
  tessaline::platform::SettingsStore* settings = nullptr;
  const tessaline::platform::SettingsStore* sql_switch = nullptr;
  // Takes the text StringToClipboard puts on the clipboard. Empty: the text goes to a small
  // owner process (the `tintpress` program beside the library), which serves it until
  // another program takes the clipboard, so it stays pasteable after the host has ended.
  std::function<void(const std::string&)> clipboard;
  // Whether a print-out goes to the system's default printer when there is one (else, and
  // when false, into a PDF file in the output folder).
  bool use_default_printer = true;
};

// The IDE whose command a snippet is made for, and the command.
enum class Ide { VB6, VBA };
enum class Command { Html, Css, Brisel, Spotlight, AllForums };

struct PrintResult {
  bool on_printer = false;  // else into a PDF file
  std::string where;        // the printer's name, or the PDF file's path
  int pages = 0;
};

class TINTPRESS_API CTintpress {
 public:
  // Throws std::invalid_argument when a settings store is missing.
  explicit CTintpress(TintpressHost host);
  ~CTintpress();
  CTintpress(const CTintpress&) = delete;
  CTintpress& operator=(const CTintpress&) = delete;

  // The code coloured by the add-in's engine, as FONT HTML and as span HTML.
  std::string CreateCodeHTML(std::string_view code);
  std::string CreateCodeCSS(std::string_view code);
  // Plain text only: the snippet pastes as source. Throws std::runtime_error (with the
  // reason) when the text could not be put there, say without a display.
  void StringToClipboard(std::string_view text);
  // Prints the code in colour, one job, with the header of setting "HeaderState" (the
  // project's name for "1"). Needs a Qt application object; throws std::runtime_error when
  // printing failed.
  PrintResult PrintCode(std::string_view code, std::string_view project_name = {});
  bool Activated() const { return true; }
  // Setting "Font" (empty when unset).
  std::string FontType() const;

  // Colours 0x00BBGGRR, handed on to the engine.
  std::uint32_t ColorKeyword() const;
  void SetColorKeyword(std::uint32_t color);
  std::uint32_t ColorComment() const;
  void SetColorComment(std::uint32_t color);
  std::uint32_t ColorString() const;
  void SetColorString(std::uint32_t color);
  std::uint32_t ColorSQL() const;
  void SetColorSQL(std::uint32_t color);
  bool TextHighlighting() const;
  void SetTextHighlighting(bool on);

  // The code as the add-in's commands take it (the print-out too): re-indented with "TabLen"
  // blanks a level when "Beautyfy" is set. Each IDE's indenter keeps its counters from one
  // call to the next.
  std::string PrepareCode(Ide ide, std::string_view code);
  // What a code command of the IDE's add-in puts on the clipboard for `code` (the module's
  // code or the selected lines), prepared first; the settings are read at every call.
  std::string CommandText(Command command, Ide ide, std::string_view code);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// The clipboard owner process: takes standard input as the clipboard's text, tells on file
// descriptor 3 that it holds it ("ok") or why not, and serves it until another program takes
// the clipboard. Returns the exit status.
TINTPRESS_API int RunClipboardOwner(int argc, char** argv);

// Whether a display to hold a clipboard or show a dialog is set in the environment (X11 or
// Wayland).
TINTPRESS_API bool HaveDisplay();

// dlgSettings, modal, over the library's settings. Needs a Qt application object. Returns
// whether the user pressed OK.
TINTPRESS_API bool ShowSettingsDialog(tessaline::platform::SettingsStore& settings);

// dlgAbout, modal. Needs a Qt application object.
TINTPRESS_API void ShowAboutDialog();

}  // namespace tintpress
