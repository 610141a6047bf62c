#pragma once
// The window program (`tessaline-window`), which holds Qt: the window, and command-line runs
// that read the user's settings file. `tessaline` itself stays free of Qt, so that a
// conversion starts at once instead of loading Qt's libraries first.

#include <filesystem>
#include <iosfwd>

namespace tessaline::cli {

// Where the window program is: beside this program (a build folder), in libexec/tessaline
// relative to this program's bin/ folder (an installation, wherever its prefix), else in the
// configured installation's folder.
std::filesystem::path WindowProgram();

// Runs the window program in place of this process with the same arguments and environment.
// Returns only when it cannot be started, after saying why on `err`; the result is the exit
// status to end with.
int StartWindowProgram(char** argv, std::ostream& err);

}  // namespace tessaline::cli
