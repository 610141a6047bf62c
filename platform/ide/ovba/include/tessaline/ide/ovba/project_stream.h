#pragma once
// The `PROJECT` stream: the project's properties as text lines in its code page. Its module
// lines tell what the `dir` stream does not: whether a non-standard module is a document
// (`Document=Sheet1/&H00000000`), a class (`Class=`) or a form or designer (`BaseClass=`).

#include <string>
#include <string_view>
#include <vector>

namespace tessaline::ide::ovba {

enum class ModuleKind { Document, Standard, Class, Form };

struct ProjectModuleLine {
  std::string name;  // UTF-8
  ModuleKind kind;
};

// The module lines of a PROJECT stream already decoded to UTF-8, in their order (the lines
// before the first "[section]"). Lines of other keys, and malformed lines, are skipped.
std::vector<ProjectModuleLine> ReadProjectModules(std::string_view text);

}  // namespace tessaline::ide::ovba
