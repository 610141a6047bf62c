#include "cli/code_subcommands.h"

#include <QApplication>
#include <cstdlib>
#include <exception>
#include <optional>
#include <string>
#include <string_view>

#include "cli/module_input.h"
#include "cli/user_settings.h"
#include "tintpress/ctintpress.h"

namespace tintpress::cli {
namespace {

// The arguments after the subcommand: options, and at most one file.
struct Options {
  bool vba = false;
  bool to_stdout = false;
  bool help = false;
  bool prepared = false;
  std::optional<std::string> project;
  std::string file;
  std::string error;
};

Options Parse(const Arguments& args, bool snippet) {
  Options a;
  bool files_only = false;
  bool have_file = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    if (!files_only && arg == "--") {
      files_only = true;
    } else if (!files_only && (arg == "--help" || arg == "-h")) {
      a.help = true;
    } else if (!files_only && snippet && arg == "--vba") {
      a.vba = true;
    } else if (!files_only && snippet && arg == "--stdout") {
      a.to_stdout = true;
    } else if (!files_only && !snippet && arg == "--prepared") {
      a.prepared = true;
    } else if (!files_only && !snippet && arg == "--project") {
      if (i + 1 >= args.size()) {
        a.error = "--project needs a name";
        return a;
      }
      a.project = args[++i];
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
std::optional<int> UsageOrHelp(const Options& a, std::ostream& out, std::ostream& err) {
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

std::optional<std::string> ReadCode(const Options& a, std::ostream& err) {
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

void PrintCodeCommandsUsage(std::ostream& out) {
  out << "  tintpress html|css|brisel|spotlight|forums [--vba] [--stdout] [FILE|-]\n"
         "      the add-in's clipboard snippet of the code: FONT HTML (with documentation links\n"
         "      when MSDNLink is set), span HTML, the Brisel and Spotlight forum tables, the\n"
         "      inline-style HTML for all forums; --vba makes the VBA editor's variants\n"
         "      (\"VBA-Code:\"). The snippet goes to the clipboard (it stays pasteable after\n"
         "      tintpress has ended), or with --stdout to standard output.\n"
         "  tintpress print [--project NAME] [--prepared] [FILE|-]\n"
         "      prints the code in colour on the default printer, or into a PDF file in the\n"
         "      output folder (Options/Ausgabe, default ~/.local/share/Tintpress/Ausgabe/),\n"
         "      whose path is printed; NAME is the header for HeaderState 1; --prepared: the\n"
         "      code is re-indented already (no Beautyfy)\n"
         "  tintpress settings\n"
         "      opens the settings dialog (\" Einstellungen\")\n"
         "  tintpress about\n"
         "      opens the about box (\" About ...\")\n"
         "  FILE is UTF-8 or Windows-1252; a VB6 module file loses its attribute header.\n"
         "  Settings: $XDG_CONFIG_HOME/Quorlix.ini (SQLhigh from Tessaline.ini).\n";
}

namespace {

int RunSnippetCommand(Command command, const Arguments& args, std::ostream& out, std::ostream& err) {
  const Options a = Parse(args, true);
  if (const std::optional<int> done = UsageOrHelp(a, out, err)) return *done;
  if (!a.to_stdout && !HaveDisplay()) {
    err << "tintpress: no display for the clipboard (neither DISPLAY nor WAYLAND_DISPLAY is set); "
           "use --stdout to print the snippet\n";
    return kExitFailure;
  }
  const std::optional<std::string> code = ReadCode(a, err);
  if (!code) return kExitFailure;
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

// Qt's application object wants a program name to be given.
struct QtArguments {
  char name[10] = "tintpress";
  char* argv[2] = {name, nullptr};
  int argc = 1;
};

}  // namespace

int RunHtmlCommand(const Arguments& args, std::ostream& out, std::ostream& err) {
  return RunSnippetCommand(Command::Html, args, out, err);
}
int RunCssCommand(const Arguments& args, std::ostream& out, std::ostream& err) {
  return RunSnippetCommand(Command::Css, args, out, err);
}
int RunBriselCommand(const Arguments& args, std::ostream& out, std::ostream& err) {
  return RunSnippetCommand(Command::Brisel, args, out, err);
}
int RunSpotlightCommand(const Arguments& args, std::ostream& out, std::ostream& err) {
  return RunSnippetCommand(Command::Spotlight, args, out, err);
}
int RunForumsCommand(const Arguments& args, std::ostream& out, std::ostream& err) {
  return RunSnippetCommand(Command::AllForums, args, out, err);
}

int RunPrintCommand(const Arguments& args, std::ostream& out, std::ostream& err) {
  const Options a = Parse(args, false);
  if (const std::optional<int> done = UsageOrHelp(a, out, err)) return *done;
  const std::optional<std::string> code = ReadCode(a, err);
  if (!code) return kExitFailure;
  UseOffscreenWithoutDisplay();
  QtArguments qt;
  QGuiApplication application(qt.argc, qt.argv);
  try {
    UserSettings settings;
    CTintpress tintpress(settings.Host());
    const std::string prepared = a.prepared ? *code : tintpress.PrepareCode(Ide::VB6, *code);
    const PrintResult result = tintpress.PrintCode(prepared, a.project.value_or(""));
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

namespace {

// A dialog subcommand: no arguments, a display, the dialog modal.
template <typename Show>
int RunDialogCommand(std::string_view name, std::string_view what, const Arguments& args, std::ostream& out,
                     std::ostream& err, Show show) {
  const Options a = Parse(args, false);
  if (!a.error.empty() || !a.file.empty() || a.project) {
    err << "tintpress: " << name << " takes no arguments (see tintpress --help)\n";
    return kExitUsage;
  }
  if (a.help) {
    PrintCodeCommandsUsage(out);
    return kExitOk;
  }
  if (!HaveDisplay() && std::getenv("QT_QPA_PLATFORM") == nullptr) {
    err << "tintpress: no display for " << what << " (neither DISPLAY nor WAYLAND_DISPLAY is set)\n";
    return kExitFailure;
  }
  QtArguments qt;
  QApplication application(qt.argc, qt.argv);
  try {
    show();
  } catch (const std::exception& e) {
    err << "tintpress: " << e.what() << "\n";
    return kExitFailure;
  }
  return kExitOk;
}

}  // namespace

int RunSettingsCommand(const Arguments& args, std::ostream& out, std::ostream& err) {
  return RunDialogCommand("settings", "the settings dialog", args, out, err, [] {
    UserSettings settings;
    ShowSettingsDialog(*settings.quorlix);
  });
}

int RunAboutCommand(const Arguments& args, std::ostream& out, std::ostream& err) {
  return RunDialogCommand("about", "the about box", args, out, err, [] { ShowAboutDialog(); });
}

}  // namespace tintpress::cli
