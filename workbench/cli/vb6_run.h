#pragma once
// `tessaline --vb6 …` reads a Visual Basic 6 session over the session bus; the program without
// Qt hands it to the window program, which has QtDBus.

#include <string_view>
#include <vector>

namespace tessaline::cli {

inline bool IsVb6Run(const std::vector<std::string_view>& args) { return !args.empty() && args[0] == "--vb6"; }

}  // namespace tessaline::cli
