#pragma once
// On Linux the owner of a selection must stay alive for others to paste it. A short-lived
// caller (the `tintpress` program, a host that ends) hands its text to an owner process,
// `PROGRAM --own-clipboard`, started in a session of its own; the call returns once the owner
// holds the clipboard, and the owner serves it until another program takes the clipboard.

#include <filesystem>
#include <string_view>

#include "tintpress/ctintpress.h"

namespace tintpress {

// The argument that makes the `tintpress` program the owner process.
inline constexpr std::string_view kOwnClipboardArgument = "--own-clipboard";

// Throws std::runtime_error with the reason when the owner could not take the clipboard.
void HandToClipboardOwner(std::string_view text, const std::filesystem::path& program);

// The `tintpress` program beside this library (a build folder), in bin/ next to its lib/
// folder (an installation), else in the configured installation's folder.
std::filesystem::path OwnerProgram();

}  // namespace tintpress
