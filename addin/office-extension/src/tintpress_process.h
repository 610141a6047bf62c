#pragma once
// The `tintpress` program started as a process of its own for what needs Qt (the dialogs, the
// print-out): Qt never loads into the office. The program is $TINTPRESS_PROGRAM, else the one
// installed beside the extension's build, else `tintpress` on the PATH.

#include <string>
#include <vector>

namespace tintpress::office {

// Starts `tintpress ARGS` with `input` on its standard input and does not wait for it to end
// (a dialog stays open while the user works on). Throws std::runtime_error when it cannot be
// started.
void StartTintpress(const std::vector<std::string>& args, const std::string& input = {});

}  // namespace tintpress::office
