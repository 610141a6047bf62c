#pragma once
// File names for a project's modules. The names come from the file and may be hostile
// ("../x", "a/b", "index"): each becomes a name that stays inside the export folder and
// differs from the others whatever the file system's regard for case.

#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace tessaline::workbench::office_file {

// One stem per name, in order: ASCII letters, digits and "_" and every non-ASCII character
// kept, anything else "_"; an empty stem becomes "Modul"; a stem equal (ignoring ASCII
// case) to a reserved one or an earlier stem gets "_2", "_3" ….
std::vector<std::string> ExportStems(const std::vector<std::string>& names,
                                     const std::set<std::string>& reserved_lower_case = {});

}  // namespace tessaline::workbench::office_file
