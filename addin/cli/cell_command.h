#pragma once
// `tintpress cell-command N FILE RANGE`: the spreadsheet add-in's command N on a range of a
// spreadsheet file, through a headless office of its own, as a click on Calc's cell menu runs it.

#include <iosfwd>
#include <string>
#include <vector>

namespace tintpress::cli {

// Runs the subcommand with the arguments after "cell-command"; the exit code (0, 1 for a
// failure, 2 for a bad command line).
int RunCellCommand(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);

}  // namespace tintpress::cli
