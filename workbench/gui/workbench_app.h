#pragma once
// The workbench window's start: one instance per user and display; a second start hands its
// file to the running window and ends.

#include <string_view>
#include <vector>

namespace tessaline::gui {

// Without options, or with one file path, `tessaline` opens the window.
bool IsWindowRun(const std::vector<std::string_view>& args);
int RunWorkbench(int argc, char** argv);

}  // namespace tessaline::gui
