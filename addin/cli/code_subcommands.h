#pragma once
// The subcommands of `tintpress` for the add-in's code commands: the clipboard snippets
// (html, css, brisel, spotlight, forums), the colour print-out and the settings dialog.

#include <ostream>
#include <string>
#include <vector>

namespace tintpress::cli {

inline constexpr int kExitOk = 0;
inline constexpr int kExitFailure = 1;
inline constexpr int kExitUsage = 2;

// Each takes the arguments after the subcommand's name and returns the exit status.
using Arguments = std::vector<std::string>;
int RunHtmlCommand(const Arguments& args, std::ostream& out, std::ostream& err);
int RunCssCommand(const Arguments& args, std::ostream& out, std::ostream& err);
int RunBriselCommand(const Arguments& args, std::ostream& out, std::ostream& err);
int RunSpotlightCommand(const Arguments& args, std::ostream& out, std::ostream& err);
int RunForumsCommand(const Arguments& args, std::ostream& out, std::ostream& err);
int RunPrintCommand(const Arguments& args, std::ostream& out, std::ostream& err);
int RunSettingsCommand(const Arguments& args, std::ostream& out, std::ostream& err);
int RunAboutCommand(const Arguments& args, std::ostream& out, std::ostream& err);

void PrintCodeCommandsUsage(std::ostream& out);

}  // namespace tintpress::cli
