#pragma once
// The programs `tessaline` hands runs to, so that it stays free of Qt and of the office-file
// libraries and a conversion starts at once instead of loading them first: the window program
// (`tessaline-window`: the window, and command-line runs that read the user's settings file)
// and the office-file program (`tessaline-office`: `--host FILE`).

#include <filesystem>
#include <iosfwd>
#include <string_view>

namespace tessaline::cli {

inline constexpr std::string_view kWindowProgram = "tessaline-window";
inline constexpr std::string_view kOfficeFileProgram = "tessaline-office";

// Where the program `name` is: beside this program (a build folder), in libexec/tessaline
// relative to this program's bin/ folder (an installation, wherever its prefix), else in the
// configured installation's folder.
std::filesystem::path HelperProgram(std::string_view name);
inline std::filesystem::path WindowProgram() { return HelperProgram(kWindowProgram); }

// Runs the program `name` in place of this process with the same arguments and environment.
// Returns only when it cannot be started, after saying why on `err`; the result is the exit
// status to end with.
int StartHelperProgram(std::string_view name, char** argv, std::ostream& err);
inline int StartWindowProgram(char** argv, std::ostream& err) {
  return StartHelperProgram(kWindowProgram, argv, err);
}

}  // namespace tessaline::cli
