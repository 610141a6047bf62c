#pragma once
// The workbench window's start: one instance per user and display; a second start hands its
// file to the running window and ends.

namespace tessaline::gui {

int RunWorkbench(int argc, char** argv);

}  // namespace tessaline::gui
