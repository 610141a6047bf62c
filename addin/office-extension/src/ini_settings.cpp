#include "ini_settings.h"

#include <fstream>
#include <iterator>

namespace tintpress::office {
namespace {

// Settings files are small; a larger one is no settings file.
constexpr std::uintmax_t kLargestSettingsFile = 1u << 20;

std::string_view Trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) text.remove_suffix(1);
  return text;
}

std::string Unquoted(std::string_view value) {
  if (value.size() < 2 || value.front() != '"' || value.back() != '"') return std::string(value);
  std::string out;
  for (std::size_t i = 1; i + 1 < value.size(); ++i) {
    if (value[i] == '\\' && i + 2 < value.size()) ++i;
    out += value[i];
  }
  return out;
}

}  // namespace

std::optional<std::string> IniValue(std::string_view text, std::string_view section, std::string_view key) {
  bool in_section = false;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    const std::string_view line = Trim(text.substr(0, end));
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (line.starts_with('[') && line.ends_with(']')) {
      in_section = line.substr(1, line.size() - 2) == section;
    } else if (in_section) {
      const std::size_t equals = line.find('=');
      if (equals != std::string_view::npos && Trim(line.substr(0, equals)) == key) {
        return Unquoted(Trim(line.substr(equals + 1)));
      }
    }
  }
  return std::nullopt;
}

std::optional<std::string> IniFileSettings::Read(std::string_view section, std::string_view key) const {
  if (!tessaline::platform::SettingsFileProblem(file_).empty()) return std::nullopt;
  std::error_code error;
  if (std::filesystem::file_size(file_, error) > kLargestSettingsFile || error) return std::nullopt;
  std::ifstream in(file_, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return IniValue(text, section, key);
}

void IniFileSettings::Write(std::string_view, std::string_view, std::string_view) {
  throw tessaline::platform::SettingsError("the office extension does not write settings");
}

}  // namespace tintpress::office
