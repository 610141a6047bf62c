/*
 * Lists the modules named in the text of a project stream, with the kind that each key stands for.
 * It reads key=value lines up to the first section header and keeps their order; other keys and
 * lines without "=" are passed over.
 */
#include "tessaline/ide/ovba/project_stream.h"

#include <algorithm>
#include <cctype>

namespace tessaline::ide::ovba {
namespace {

bool SameKey(std::string_view a, std::string_view b) {
  return std::ranges::equal(a, b, [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) ==
           std::tolower(static_cast<unsigned char>(y));
  });
}

}  // namespace

std::vector<ProjectModuleLine> ReadProjectModules(std::string_view text) {
  std::vector<ProjectModuleLine> modules;
  while (!text.empty()) {
    const std::size_t end = text.find_first_of("\r\n");
    std::string_view line = text.substr(0, end);
    // Only one character of the break is removed; the LF of a CR LF then yields an empty line,
    // skipped for having no "=".
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (line.starts_with('[')) break;  // the host's and the workspace's sections follow
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) continue;
    const std::string_view key = line.substr(0, equals);
    std::string_view value = line.substr(equals + 1);
    ModuleKind kind;
    if (SameKey(key, "Module")) {
      kind = ModuleKind::Standard;
    } else if (SameKey(key, "Class")) {
      kind = ModuleKind::Class;
    } else if (SameKey(key, "BaseClass")) {
      kind = ModuleKind::Form;
    } else if (SameKey(key, "Document")) {
      kind = ModuleKind::Document;
      // "Document=Sheet1/5" gives "Sheet1"; without a slash rfind returns npos and the value stays
      // whole.
      value = value.substr(0, value.rfind('/'));  // the host's version after the slash
    } else {
      continue;
    }
    if (!value.empty()) modules.push_back({std::string(value), kind});
  }
  return modules;
}

}  // namespace tessaline::ide::ovba
