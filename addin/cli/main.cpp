// tintpress: the add-in library's commands from the command line.
#include <cstring>
#include <iostream>
#include <string_view>

#include "cli/code_subcommands.h"
#include "tintpress/ctintpress.h"

namespace {

void PrintUsage(std::ostream& out) {
  out << "Usage:\n";
  tintpress::cli::PrintCodeCommandsUsage(out);
  out << "  tintpress --help\n"
         "Exit status: 0 success, 1 failure (unreadable input, no display, printing failed),\n"
         "2 usage error.\n";
}

}  // namespace

int main(int argc, char** argv) {
  using namespace tintpress::cli;
  if (argc < 2) {
    PrintUsage(std::cerr);
    return kExitUsage;
  }
  const std::string_view command = argv[1];
  if (command == "--help" || command == "-h" || command == "help") {
    PrintUsage(std::cout);
    return kExitOk;
  }
  if (command == "--own-clipboard") return tintpress::RunClipboardOwner(argc, argv);
  if (IsSnippetCommand(argv[1])) return RunSnippetCommand(argc, argv, std::cout, std::cerr);
  if (command == "print") return RunPrintCommand(argc, argv, std::cout, std::cerr);
  if (command == "settings") return RunSettingsCommand(argc, argv, std::cout, std::cerr);
  std::cerr << "tintpress: unknown command " << command << " (see tintpress --help)\n";
  return kExitUsage;
}
