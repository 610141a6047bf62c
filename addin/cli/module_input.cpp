#include "cli/module_input.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>

namespace tintpress::cli {
namespace {

bool StartsLine(std::string_view text, std::size_t at, std::string_view word) {
  return text.substr(at, word.size()) == word;
}

}  // namespace

std::optional<std::string> ReadModule(const std::string& path, std::string& error) {
  if (path.empty() || path == "-") {
    std::ostringstream all;
    all << std::cin.rdbuf();
    return all.str();
  }
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    error = "cannot read " + path + ": " + std::strerror(errno);
    return std::nullopt;
  }
  std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  if (file.bad()) {
    error = "cannot read " + path;
    return std::nullopt;
  }
  if (text.find('\0') != std::string::npos) {
    error = path + " is no text file";
    return std::nullopt;
  }
  return WithoutModuleHeader(std::move(text));
}

// A module file starts with its attributes (.bas) or with "VERSION" and a description of the
// form or class, which its attributes end.
std::string WithoutModuleHeader(std::string text) {
  std::string_view view(text);
  if (view.starts_with("\xEF\xBB\xBF")) view.remove_prefix(3);
  if (!view.starts_with("Attribute ") && !view.starts_with("VERSION ")) return text;
  std::size_t line = 0;
  std::size_t code = std::string_view::npos;
  bool in_attributes = false;
  while (line < view.size()) {
    const std::size_t end = view.find('\n', line);
    const std::size_t next = end == std::string_view::npos ? view.size() : end + 1;
    if (StartsLine(view, line, "Attribute ")) {
      in_attributes = true;
    } else if (in_attributes) {
      code = line;
      break;
    }
    line = next;
  }
  if (code == std::string_view::npos) return in_attributes ? std::string() : text;
  return std::string(view.substr(code));
}

}  // namespace tintpress::cli
