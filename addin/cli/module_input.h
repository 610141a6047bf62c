#pragma once
// The code a subcommand works on: a file, or standard input for "-" or no file. A module file
// of the VB6 IDE (.bas, .cls, .frm, .ctl, .dsr) loses its header, the lines up to its last
// "Attribute" line, so the code is what the IDE's code window shows.

#include <optional>
#include <string>

namespace tintpress::cli {

// The file's bytes, or nothing (with `error` set) when it cannot be read.
std::optional<std::string> ReadModule(const std::string& path, std::string& error);

// `text` without a VB6 module file's header.
std::string WithoutModuleHeader(std::string text);

}  // namespace tintpress::cli
