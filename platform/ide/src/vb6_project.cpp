#include "tessaline/ide/vb6_project.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <optional>
#include <system_error>

#include "basic_words.h"
#include "tessaline/ide/code_analysis.h"
#include "tessaline/text_encoding.h"

namespace tessaline::ide {

namespace {

std::string FirstWord(std::string_view line) {
  const Words words = SplitWords(line);
  return words.empty() ? std::string() : std::string(words.front());
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && EqualsNoCase(text.substr(0, prefix.size()), prefix);
}

// The value of `Attribute VB_Name = "Form1"`.
std::optional<std::string> NameAttribute(std::string_view line) {
  const Words words = SplitWords(line);
  if (words.size() < 2 || !EqualsNoCase(words[1], "VB_Name")) return std::nullopt;
  const std::size_t open = line.find('"');
  const std::size_t close = open == std::string_view::npos ? open : line.find('"', open + 1);
  if (close == std::string_view::npos) return std::nullopt;
  return std::string(line.substr(open + 1, close - open - 1));
}

// The file's text, decoded; a problem names the component, the file and the reason.
std::string ReadText(const std::filesystem::path& file, const std::string& who) {
  auto problem = [&](std::int32_t number, const std::string& reason) {
    return IdeError(number, who + ": cannot read " + file.string() + ": " + reason);
  };
  std::error_code ec;
  const auto status = std::filesystem::status(file, ec);
  if (ec || !std::filesystem::exists(status)) {
    throw problem(kFileNotFound, ec ? ec.message() : "No such file or directory");
  }
  if (std::filesystem::is_directory(status)) throw problem(kFileAccessError, "it is a folder");
  if (std::filesystem::is_regular_file(status)) {
    const auto size = std::filesystem::file_size(file, ec);
    if (!ec && size > kLargestProjectFile) {
      throw problem(kFileAccessError, "larger than " + std::to_string(kLargestProjectFile >> 20) + " MiB");
    }
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) throw problem(kFileAccessError, std::strerror(errno));
  std::string bytes;
  char buffer[65536];
  while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
    bytes.append(buffer, static_cast<std::size_t>(in.gcount()));
    if (bytes.size() > kLargestProjectFile) {
      throw problem(kFileAccessError, "larger than " + std::to_string(kLargestProjectFile >> 20) + " MiB");
    }
  }
  if (in.bad()) throw problem(kFileAccessError, std::strerror(errno));
  return EncodeUtf8(DecodeInputText(bytes));
}

// `relative` (as a .vbp names it, with backslashes) below `folder`; where the exact name is
// missing, a name that differs only in the case of its letters is taken, as on Windows.
std::filesystem::path Resolve(const std::filesystem::path& folder, std::string relative) {
  for (char& c : relative) {
    if (c == '\\') c = '/';
  }
  const std::filesystem::path wanted = std::filesystem::path(relative).lexically_normal();
  std::filesystem::path found = wanted.is_absolute() ? wanted.root_path() : folder;
  std::error_code ec;
  for (const std::filesystem::path& part : wanted.relative_path()) {
    std::filesystem::path next = found / part;
    if (!std::filesystem::exists(next, ec) && part != "." && part != "..") {
      for (const auto& entry : std::filesystem::directory_iterator(found, ec)) {
        if (EqualsNoCase(entry.path().filename().string(), part.string())) {
          next = entry.path();
          break;
        }
      }
    }
    found = std::move(next);
  }
  return found;
}

struct ProjectEntry {
  std::string name;  // given by Module= and Class=; read from the file for the others
  std::string path;
};

std::string Unquoted(std::string_view value) {
  value = TrimBlanks(value);
  if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
  return std::string(value);
}

}  // namespace

Vb6ModuleText ReadVb6ModuleText(std::string_view utf8_text) {
  const std::vector<std::string> lines = SplitLines(utf8_text);
  Vb6ModuleText module;
  std::size_t i = 0;
  // The header that the code window hides: VERSION, then Object= lines and the form's (or
  // class's) Begin … End block, in any order.
  if (i < lines.size() && EqualsNoCase(FirstWord(lines[i]), "VERSION")) {
    ++i;
    while (i < lines.size()) {
      const std::string_view line = TrimBlanks(lines[i]);
      if (StartsWithNoCase(line, "Object") && TrimBlanks(line.substr(6)).starts_with('=')) {
        ++i;
      } else if (EqualsNoCase(FirstWord(line), "Begin")) {
        int depth = 0;
        for (; i < lines.size(); ++i) {
          const std::string word = FirstWord(lines[i]);
          if (EqualsNoCase(word, "Begin")) ++depth;
          if (EqualsNoCase(word, "End") && --depth == 0) break;
        }
        if (i < lines.size()) ++i;
      } else {
        break;
      }
    }
  }
  for (; i < lines.size(); ++i) {
    if (EqualsNoCase(FirstWord(lines[i]), "Attribute")) {
      if (module.name.empty()) {
        if (auto name = NameAttribute(lines[i])) module.name = std::move(*name);
      }
      continue;
    }
    module.lines.push_back(lines[i]);
  }
  return module;
}

std::unique_ptr<MemoryVbe> OpenVb6Project(const std::filesystem::path& vbp) {
  std::error_code ec;
  std::filesystem::path project_file = std::filesystem::absolute(vbp, ec).lexically_normal();
  if (ec) project_file = vbp;
  const std::string text = ReadText(project_file, "project");
  std::string project_name = project_file.stem().string();
  std::vector<ProjectEntry> entries;
  for (const std::string& raw : SplitLines(text)) {
    const std::string_view line = TrimBlanks(raw);
    if (line.starts_with('[')) break;  // the sections after the project's keys belong to add-ins
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) continue;
    const std::string_view key = TrimBlanks(line.substr(0, equals));
    const std::string_view value = TrimBlanks(line.substr(equals + 1));
    if (EqualsNoCase(key, "Name")) {
      if (std::string name = Unquoted(value); !name.empty()) project_name = std::move(name);
    } else if (EqualsNoCase(key, "Module") || EqualsNoCase(key, "Class")) {
      // "Module1; Module1.bas"
      const std::size_t semicolon = value.find(';');
      if (semicolon == std::string_view::npos) continue;
      entries.push_back({std::string(TrimBlanks(value.substr(0, semicolon))),
                         Unquoted(value.substr(semicolon + 1))});
    } else if (EqualsNoCase(key, "Form") || EqualsNoCase(key, "UserControl") || EqualsNoCase(key, "Designer")) {
      entries.push_back({{}, Unquoted(value)});
    }
  }

  auto vbe = std::make_unique<MemoryVbe>(std::string(kVb6EnvironmentName));
  MemoryProject& project = vbe->OpenProject(project_name, project_file.string());
  const std::filesystem::path folder = project_file.parent_path();
  for (ProjectEntry& entry : entries) {
    const std::filesystem::path file = Resolve(folder, entry.path);
    std::string fallback_name = entry.name;
    if (fallback_name.empty()) {
      std::string stem = entry.path;
      const std::size_t slash = stem.find_last_of("/\\");
      if (slash != std::string::npos) stem.erase(0, slash + 1);
      fallback_name = std::filesystem::path(stem).stem().string();
    }
    try {
      Vb6ModuleText module = ReadVb6ModuleText(ReadText(file, fallback_name));
      std::string name = !entry.name.empty() ? entry.name : !module.name.empty() ? module.name : fallback_name;
      MemoryComponent& component = project.AddComponent(std::move(name), {});
      component.Code()->SetLines(std::move(module.lines));
    } catch (const IdeError& problem) {
      project.AddBrokenComponent(fallback_name, problem);
    }
  }
  return vbe;
}

}  // namespace tessaline::ide
