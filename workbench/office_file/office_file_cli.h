#pragma once
// `tessaline --host FILE ...`: the VBA project of an office file, read from the file itself
// (no office runs): its modules, a module's code plain or converted like any source, its
// procedures, every module exported for the VBA editor, or the whole project as HTML pages.
// Exit status 0 on success, 1 when the file, a module or an output cannot be read or written
// (a message names it), 2 on a usage error.

#include <iosfwd>
#include <string_view>
#include <vector>

namespace tessaline::workbench::office_file {

int RunOfficeFileCli(const std::vector<std::string_view>& args, std::ostream& out,
                     std::ostream& err);

}  // namespace tessaline::workbench::office_file
