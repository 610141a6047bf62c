#pragma once
// `tintpress vb6`: the VB6 IDE's add-in VB6DSR loaded into a session made of a VB6 project on
// disk and the IDE's menus in memory; it prints the menus after connection, or clicks one of
// its commands.

#include <ostream>

#include "cli/code_subcommands.h"

namespace tintpress::cli {

int RunVb6Command(const Arguments& args, std::ostream& out, std::ostream& err);
void PrintVb6Usage(std::ostream& out);

}  // namespace tintpress::cli
