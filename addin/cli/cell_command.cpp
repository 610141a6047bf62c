#include "cli/cell_command.h"

#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <iostream>
#include <optional>

#include "calc/calc_application.h"
#include "cli/code_subcommands.h"
#include "cli/office_interrupt.h"
#include "cli/user_settings.h"
#include "designers/xlzorvadsr.h"
#include "tessaline/office/calc_range.h"
#include "tessaline/office/documents.h"
#include "tessaline/office/headless_office.h"
#include "tessaline/platform/settings_store.h"

extern char** environ;

namespace tintpress::cli {

namespace {

namespace office = tessaline::office;

const char* const kCellCommandUsage =
    "Usage: tintpress cell-command N FILE RANGE [--sheet NAME] [--answer FOLDER] [--stdout]\n"
    "\n"
    "Runs command N of the spreadsheet add-in's popup \"Tessaline\" on RANGE (\"A1:D20\") of the\n"
    "spreadsheet FILE, which a headless office started for it loads:\n"
    "  1  the range as HTML to the clipboard, without formula lists\n"
    "  2  the same with the lists of formulas and array formulas\n"
    "  3  an HTML file     4  a CSV file (setting Delimiter)     5  a text file (tab)\n"
    "  6  a spreadsheet-XML file     7  the settings dialog     8  the about box\n"
    "Files are named after the workbook, in the folder the add-in asks for: --answer FOLDER\n"
    "answers it (an empty FOLDER cancels); without it the proposal is taken, FILE's own folder.\n"
    "The written file's path is printed.\n"
    "\n"
    "  --sheet NAME   the sheet of RANGE (default: the active sheet)\n"
    "  --stdout       commands 1 and 2 print the HTML instead of putting it on the clipboard\n"
    "\n"
    "Settings: $XDG_CONFIG_HOME/Quorlix.ini, read as the add-in reads them.\n";

struct Options {
  int command = 0;
  std::filesystem::path file;
  std::string range;
  std::string sheet;
  std::optional<std::string> answer;
  bool to_stdout = false;
};

std::optional<Options> Parse(const std::vector<std::string>& arguments, std::string& error) {
  Options o;
  std::vector<std::string> positional;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& a = arguments[i];
    if (a == "--sheet" || a == "--answer") {
      if (i + 1 >= arguments.size()) {
        error = a + " needs a value";
        return std::nullopt;
      }
      (a == "--sheet" ? o.sheet : o.answer.emplace()) = arguments[++i];
    } else if (a == "--stdout") {
      o.to_stdout = true;
    } else if (a.size() > 1 && a[0] == '-') {
      error = "unknown option " + a;
      return std::nullopt;
    } else {
      positional.push_back(a);
    }
  }
  if (positional.size() != 3) {
    error = "N, FILE and RANGE are needed";
    return std::nullopt;
  }
  if (positional[0].size() != 1 || positional[0][0] < '1' || positional[0][0] > '8') {
    error = "N is a command from 1 to 8, not " + positional[0];
    return std::nullopt;
  }
  o.command = positional[0][0] - '0';
  o.file = positional[1];
  o.range = positional[2];
  return o;
}

// The dialogs run as tintpress's own subcommands in a process of their own, as inside the
// office; the clipboard is the program's (its owner process keeps the text pasteable).
class ProgramServices : public AddinServices {
 public:
  ProgramServices(const UserSettings& user, bool to_stdout, std::ostream& out)
      : user_(user), to_stdout_(to_stdout), out_(out) {}

  void ShowSettings() override { RunSelf("settings"); }
  void ShowAbout() override { RunSelf("about"); }
  void PrintCode(const std::string&, const std::string&) override {}
  void StringToClipboard(const std::string& text) override {
    if (to_stdout_) {
      out_ << text << "\n";
      return;
    }
    CTintpress(user_.Host()).StringToClipboard(text);
  }

 private:
  static void RunSelf(const char* subcommand) {
    char program[] = "tintpress";
    std::string name(subcommand);
    char* argv[] = {program, name.data(), nullptr};
    pid_t pid = -1;
    if (posix_spawn(&pid, "/proc/self/exe", nullptr, nullptr, argv, environ) != 0) {
      throw std::runtime_error(std::string("tintpress ") + subcommand + " could not be started");
    }
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      throw std::runtime_error(std::string("tintpress ") + subcommand + " failed");
    }
  }

  const UserSettings& user_;
  bool to_stdout_;
  std::ostream& out_;
};

}  // namespace

int RunCellCommand(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
  for (const auto& a : arguments) {
    if (a == "--help" || a == "-h") {
      out << kCellCommandUsage;
      return kExitOk;
    }
  }
  std::string error;
  const auto options = Parse(arguments, error);
  if (!options) {
    err << "tintpress cell-command: " << error << "\n\n" << kCellCommandUsage;
    return kExitUsage;
  }
  const Options& o = *options;
  std::error_code ignored;
  if (!std::filesystem::is_regular_file(o.file, ignored)) {
    err << "tintpress cell-command: no such file: " << o.file.string() << "\n";
    return kExitFailure;
  }
  if (!office::ParseRangeAddress(o.range)) {
    err << "tintpress cell-command: not a range address: " << o.range << " (for example A1:D20)\n";
    return kExitFailure;
  }
  if ((o.command <= 2 && !o.to_stdout) || o.command >= 7) {
    if (!HaveDisplay()) {
      err << "tintpress cell-command: no display for the " << (o.command <= 2 ? "clipboard" : "dialog")
          << " (neither DISPLAY nor WAYLAND_DISPLAY is set)" << (o.command <= 2 ? "; use --stdout" : "") << "\n";
      return kExitFailure;
    }
  }
  try {
    const UserSettings user;
    QuorlixSettings settings(*user.quorlix, *user.workbench);
    ProgramServices services(user, o.to_stdout, out);
    XLZORVADSR designer(settings, services, tessaline::platform::UserDataFolder() / "Tintpress" / "Ausgabe");
    bool asked = false;
    office::UnoClient client;
    office::HeadlessOffice headless(client);
    const InterruptGuard guard(headless);
    const auto document = office::LoadHiddenDocument(headless.Desktop(), o.file);
    const css::uno::Reference<css::frame::XModel> model(document, css::uno::UNO_QUERY_THROW);
    SelectRange(model, o.sheet, o.range);
    CalcApplication calc(headless.Context(), model,
                         [&](std::string_view, std::string_view, std::string_view proposal) -> std::optional<std::string> {
                           asked = true;
                           return o.answer.value_or(std::string(proposal));
                         });
    designer.AddinInstance_OnConnection(calc);
    if (!designer.LastError().empty()) throw std::runtime_error(designer.LastError());
    designer.Popup()->CommandBar()->Control(o.command)->Execute();
    const std::string failure = designer.LastError();
    const std::filesystem::path written = designer.WrittenFile();
    designer.AddinInstance_OnDisconnection();
    office::CloseDocument(document);
    if (!failure.empty()) {
      err << "tintpress cell-command: " << failure << "\n";
      return kExitFailure;
    }
    if (!written.empty()) {
      out << written.string() << "\n";
    } else if (asked && o.command >= 3 && o.command <= 6) {
      err << "tintpress cell-command: no folder given, nothing written\n";
    }
    out.flush();
    return out ? kExitOk : kExitFailure;
  } catch (const std::exception& e) {
    err << "tintpress cell-command: " << e.what() << "\n";
    return kExitFailure;
  }
}

}  // namespace tintpress::cli
