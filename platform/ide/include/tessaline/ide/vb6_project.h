#pragma once
// A VB6 project on disk opened as an environment session: the .vbp file and the module files
// it names (Module=, Class=, Form=, UserControl=, Designer=; paths relative to the .vbp,
// backslashes and Windows' indifference to the case of file names accepted), each read as the
// code window shows it. Files are UTF-8 when valid, otherwise Windows-1252.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "tessaline/ide/memory_ide.h"

namespace tessaline::ide {

inline constexpr std::string_view kVb6EnvironmentName = "Microsoft Visual Basic";

// Larger module or project files are refused (no project comes near it).
inline constexpr std::uintmax_t kLargestProjectFile = 64u << 20;

// A module file's text as the code window shows it: without the VERSION line, the Object=
// lines and the Begin … End block of the header, and without every Attribute line.
struct Vb6ModuleText {
  std::string name;  // from "Attribute VB_Name", empty when there is none
  std::vector<std::string> lines;
};
Vb6ModuleText ReadVb6ModuleText(std::string_view utf8_text);

// The environment with the project open, its components in the order of the .vbp and the
// project's name from its Name= line (else the file's name). A component whose file is
// missing, unreadable or too large is listed with its problem (its CodeModule() raises it).
// No code pane is shown. Throws IdeError when the .vbp itself cannot be read.
std::unique_ptr<MemoryVbe> OpenVb6Project(const std::filesystem::path& vbp);

}  // namespace tessaline::ide
