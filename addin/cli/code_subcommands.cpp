#include "cli/code_subcommands.h"

#include <QApplication>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <optional>
#include <string>
#include <string_view>

#include "cli/module_input.h"
#include "cli/user_settings.h"
#include "tintpress/ctintpress.h"

namespace tintpress::cli {
namespace {

struct SnippetName {
  const char* name;
  Command command;
};

constexpr SnippetName kSnippets[] = {
    {"html", Command::Html},           {"css", Command::Css},   {"brisel", Command::Brisel},
    {"spotlight", Command::Spotlight}, {"forums", Command::AllForums},
};

// The arguments after the subcommand: options, and at most one file.
struct Arguments {
  bool vba = false;
  bool to_stdout = false;
  bool help = false;
  std::optional<std::string> project;
  std::string file;
  std::string error;
};

Arguments Parse(int argc, char** argv, bool snippet) {
  Arguments a;
  bool files_only = false;
  bool have_file = false;
  for (int i = 2; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (!files_only && arg == "--") {
      files_only = true;
    } else if (!files_only && (arg == "--help" || arg == "-h")) {
      a.help = true;
    } else if (!files_only && snippet && arg == "--vba") {
      a.vba = true;
    } else if (!files_only && snippet && arg == "--stdout") {
      a.to_stdout = true;
    } else if (!files_only && !snippet && arg == "--project") {
      if (i + 1 >= argc) {
        a.error = "--project needs a name";
        return a;
      }
      a.project = argv[++i];
    } else if (!files_only && arg.size() > 1 && arg.front() == '-') {
      a.error = "unknown option " + std::string(arg);
      return a;
    } else if (have_file) {
      a.error = "only one file, please";
      return a;
    } else {
      a.file = arg;
      have_file = true;
    }
  }
  return a;
}

// The exit status when the arguments were wrong or asked for help; nothing otherwise.
std::optional<int> UsageOrHelp(const Arguments& a, std::ostream& out, std::ostream& err) {
  if (!a.error.empty()) {
    err << "tintpress: " << a.error << " (see tintpress --help)\n";
    return kExitUsage;
  }
  if (a.help) {
    PrintCodeCommandsUsage(out);
    return kExitOk;
  }
  return std::nullopt;
}

std::optional<std::string> ReadCode(const Arguments& a, std::ostream& err) {
  std::string error;
  std::optional<std::string> code = ReadModule(a.file, error);
  if (!code) err << "tintpress: " << error << "\n";
  return code;
}

// Qt needs a platform; without a display the print-out and the clipboard owner's parent have
// no use for one, so the offscreen platform serves.
void UseOffscreenWithoutDisplay() {
  if (!HaveDisplay() && std::getenv("QT_QPA_PLATFORM") == nullptr) ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
}

}  // namespace

bool IsSnippetCommand(const char* name) {
  for (const SnippetName& s : kSnippets) {
    if (std::strcmp(s.name, name) == 0) return true;
  }
  return false;
}

void PrintCodeCommandsUsage(std::ostream& out) {
  out << "  tintpress html|css|brisel|spotlight|forums [--vba] [--stdout] [FILE|-]\n"
         "      the add-in's clipboard snippet of the code: FONT HTML (with documentation links\n"
         "      when MSDNLink is set), span HTML, the Brisel and Spotlight forum tables, the\n"
         "      inline-style HTML for all forums; --vba makes the VBA editor's variants\n"
         "      (\"VBA-Code:\"). The snippet goes to the clipboard (it stays pasteable after\n"
         "      tintpress has ended), or with --stdout to standard output.\n"
         "  tintpress print [--project NAME] [FILE|-]\n"
         "      prints the code in colour on the default printer, or into a PDF file in the\n"
         "      output folder (Options/Ausgabe, default ~/.local/share/Tintpress/Ausgabe/),\n"
         "      whose path is printed; NAME is the header for HeaderState 1\n"
         "  tintpress settings\n"
         "      opens the settings dialog (\" Einstellungen\")\n"
         "  FILE is UTF-8 or Windows-1252; a VB6 module file loses its attribute header.\n"
         "  Settings: $XDG_CONFIG_HOME/Quorlix.ini (SQLhigh from Tessaline.ini).\n";
}

int RunSnippetCommand(int argc, char** argv, std::ostream& out, std::ostream& err) {
  const Arguments a = Parse(argc, argv, true);
  if (const std::optional<int> done = UsageOrHelp(a, out, err)) return *done;
  if (!a.to_stdout && !HaveDisplay()) {
    err << "tintpress: no display for the clipboard (neither DISPLAY nor WAYLAND_DISPLAY is set); "
           "use --stdout to print the snippet\n";
    return kExitFailure;
  }
  const std::optional<std::string> code = ReadCode(a, err);
  if (!code) return kExitFailure;
  Command command = Command::Html;
  for (const SnippetName& s : kSnippets) {
    if (std::strcmp(s.name, argv[1]) == 0) command = s.command;
  }
  try {
    UserSettings settings;
    CTintpress tintpress(settings.Host());
    const std::string snippet = tintpress.CommandText(command, a.vba ? Ide::VBA : Ide::VB6, *code);
    if (a.to_stdout) {
      out << snippet;
      out.flush();
      return out ? kExitOk : kExitFailure;
    }
    tintpress.StringToClipboard(snippet);
  } catch (const std::exception& e) {
    err << "tintpress: " << e.what() << "\n";
    return kExitFailure;
  }
  return kExitOk;
}

int RunPrintCommand(int argc, char** argv, std::ostream& out, std::ostream& err) {
  const Arguments a = Parse(argc, argv, false);
  if (const std::optional<int> done = UsageOrHelp(a, out, err)) return *done;
  const std::optional<std::string> code = ReadCode(a, err);
  if (!code) return kExitFailure;
  UseOffscreenWithoutDisplay();
  int qt_argc = 1;
  QGuiApplication application(qt_argc, argv);
  try {
    UserSettings settings;
    CTintpress tintpress(settings.Host());
    const PrintResult result = tintpress.PrintCode(tintpress.PrepareCode(Ide::VB6, *code), a.project.value_or(""));
    const std::string pages = result.pages == 1 ? "1 page" : std::to_string(result.pages) + " pages";
    if (result.on_printer) {
      out << "printed on " << result.where << " (" << pages << ")\n";
    } else if (result.pages == 0) {
      out << "nothing to print\n";
    } else {
      out << result.where << "\n";
      err << "tintpress: no printer: " << pages << " written to " << result.where << "\n";
    }
  } catch (const std::exception& e) {
    err << "tintpress: " << e.what() << "\n";
    return kExitFailure;
  }
  return kExitOk;
}

int RunSettingsCommand(int argc, char** argv, std::ostream& out, std::ostream& err) {
  const Arguments a = Parse(argc, argv, false);
  if (!a.error.empty() || !a.file.empty() || a.project) {
    err << "tintpress: settings takes no arguments (see tintpress --help)\n";
    return kExitUsage;
  }
  if (a.help) {
    PrintCodeCommandsUsage(out);
    return kExitOk;
  }
  if (!HaveDisplay() && std::getenv("QT_QPA_PLATFORM") == nullptr) {
    err << "tintpress: no display for the settings dialog (neither DISPLAY nor WAYLAND_DISPLAY is set)\n";
    return kExitFailure;
  }
  int qt_argc = 1;
  QApplication application(qt_argc, argv);
  try {
    UserSettings settings;
    ShowSettingsDialog(*settings.quorlix);
  } catch (const std::exception& e) {
    err << "tintpress: " << e.what() << "\n";
    return kExitFailure;
  }
  return kExitOk;
}

}  // namespace tintpress::cli
