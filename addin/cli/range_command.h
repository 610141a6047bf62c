#pragma once
// `tintpress range`: a range of a spreadsheet file (through a headless office of its own) or
// the current selection of a running office, converted to one of the range kinds.

#include <iosfwd>
#include <string>
#include <vector>

namespace tintpress::cli {

// Runs the subcommand with the arguments after "range"; the exit code (0, 1 for a failure,
// 2 for a bad command line).
int RunRangeCommand(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);

extern const char* const kRangeUsage;

}  // namespace tintpress::cli
