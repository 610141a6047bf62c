// The `tintpress` program: the add-in's commands from the command line, one subcommand each.
#include <algorithm>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "cli/cell_command.h"
#include "cli/code_subcommands.h"
#include "cli/range_command.h"
#include "cli/vb6_session.h"
#include "tintpress/ctintpress.h"

namespace {

struct Subcommand {
  const char* name;
  const char* summary;
  int (*run)(const std::vector<std::string>&, std::ostream&, std::ostream&);
};

const Subcommand kSubcommands[] = {
    {"html", "the code as FONT HTML for the clipboard", tintpress::cli::RunHtmlCommand},
    {"css", "the code as span HTML for the clipboard", tintpress::cli::RunCssCommand},
    {"brisel", "the code in the Brisel forum's table", tintpress::cli::RunBriselCommand},
    {"spotlight", "the code in the Spotlight forum's table", tintpress::cli::RunSpotlightCommand},
    {"forums", "the code as inline-style HTML for all forums", tintpress::cli::RunForumsCommand},
    {"print", "print the code in colour (a PDF file without a printer)", tintpress::cli::RunPrintCommand},
    {"settings", "the settings dialog", tintpress::cli::RunSettingsCommand},
    {"about", "the about box", tintpress::cli::RunAboutCommand},
    {"vb6", "the VB6 IDE's add-in in a session of a VB6 project", tintpress::cli::RunVb6Command},
    {"range", "a spreadsheet range as HTML, CSV, text or spreadsheet XML", tintpress::cli::RunRangeCommand},
    {"cell-command", "a command of the spreadsheet add-in's cell menu on a range of a file", tintpress::cli::RunCellCommand},
};

void Usage(std::ostream& out) {
  out << "Usage: tintpress COMMAND [arguments]\n\nCommands:\n";
  std::size_t width = 0;
  for (const auto& s : kSubcommands) width = std::max(width, std::strlen(s.name));
  for (const auto& s : kSubcommands) {
    out << "  " << s.name << std::string(width - std::strlen(s.name) + 2, ' ') << s.summary << "\n";
  }
  out << "\n";
  tintpress::cli::PrintCodeCommandsUsage(out);
  tintpress::cli::PrintVb6Usage(out);
  out << "\n'tintpress COMMAND --help' tells more. Exit status: 0 success, 1 failure (unreadable\n"
         "input, no display, printing failed), 2 usage error.\n";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0) {
    Usage(argc < 2 ? std::cerr : std::cout);
    return argc < 2 ? 2 : 0;
  }
  if (std::strcmp(argv[1], "--version") == 0) {
    std::cout << "tintpress " << TINTPRESS_VERSION << "\n";
    return 0;
  }
  // The clipboard owner that the library starts (see CTintpress::StringToClipboard).
  if (std::strcmp(argv[1], "--own-clipboard") == 0) return tintpress::RunClipboardOwner(argc, argv);
  for (const auto& s : kSubcommands) {
    if (std::strcmp(argv[1], s.name) == 0) {
      return s.run(std::vector<std::string>(argv + 2, argv + argc), std::cout, std::cerr);
    }
  }
  std::cerr << "tintpress: unknown command " << argv[1] << "\n\n";
  Usage(std::cerr);
  return 2;
}
