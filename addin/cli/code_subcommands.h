#pragma once
// The subcommands of `tintpress` for the add-in's code commands: the clipboard snippets
// (html, css, brisel, spotlight, forums), the colour print-out and the settings dialog.

#include <ostream>

namespace tintpress::cli {

inline constexpr int kExitOk = 0;
inline constexpr int kExitFailure = 1;
inline constexpr int kExitUsage = 2;

// Whether `name` is one of the snippet subcommands.
bool IsSnippetCommand(const char* name);

// argv[1] is the subcommand.
int RunSnippetCommand(int argc, char** argv, std::ostream& out, std::ostream& err);
int RunPrintCommand(int argc, char** argv, std::ostream& out, std::ostream& err);
int RunSettingsCommand(int argc, char** argv, std::ostream& out, std::ostream& err);

void PrintCodeCommandsUsage(std::ostream& out);

}  // namespace tintpress::cli
