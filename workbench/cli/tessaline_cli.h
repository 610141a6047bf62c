#pragma once
// `tessaline` with options: colours a file or standard input and prints RTF or HTML, without a
// window. Exit status 0 on success, 1 when the input cannot be read, the highlight fails or
// the output cannot be written, 2 on a usage error.

#include <iosfwd>
#include <string_view>
#include <vector>

namespace tessaline::cli {

inline constexpr int kExitOk = 0;
inline constexpr int kExitFailure = 1;
inline constexpr int kExitUsage = 2;

int RunCli(const std::vector<std::string_view>& args, std::istream& in, std::ostream& out,
           std::ostream& err);

}  // namespace tessaline::cli
