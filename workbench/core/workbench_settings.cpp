#include "core/workbench_settings.h"

#include <algorithm>
#include <charconv>

namespace tessaline::workbench {
namespace {

std::optional<long> ParseInteger(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  long value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

std::optional<bool> ParseBool(std::string_view text) {
  if (EqualsIgnoringCase(text, "True")) return true;
  if (EqualsIgnoringCase(text, "False")) return false;
  if (auto number = ParseInteger(text)) return *number != 0;
  return std::nullopt;
}

}  // namespace

std::string WorkbenchSettings::String(const SettingKey& key) const {
  if (auto value = store_.Read(key.section, key.key)) return *value;
  return std::string(key.default_value);
}

bool WorkbenchSettings::Bool(const SettingKey& key) const {
  if (auto value = store_.Read(key.section, key.key)) {
    if (auto parsed = ParseBool(*value)) return *parsed;
  }
  return *ParseBool(key.default_value);
}

long WorkbenchSettings::Integer(const SettingKey& key) const {
  if (auto value = store_.Read(key.section, key.key)) {
    if (auto parsed = ParseInteger(*value)) return *parsed;
  }
  return ParseInteger(key.default_value).value_or(0);
}

Color WorkbenchSettings::ColorValue(const SettingKey& key) const {
  const long value = Integer(key);
  if (value < 0 || value > 0xFFFFFF) return static_cast<Color>(*ParseInteger(key.default_value));
  return static_cast<Color>(value);
}

std::string WorkbenchSettings::OutputFolder() const {
  std::string folder = String(settings::kAusgabe);
  if (folder.empty()) {
    folder = (platform::UserDataFolder() / std::string(kApplicationName) / "Ausgabe").string();
  }
  if (folder.back() != '/') folder += '/';
  return folder;
}

void WorkbenchSettings::SetString(const SettingKey& key, std::string_view value) {
  store_.Write(key.section, key.key, value);
}

void WorkbenchSettings::SetBool(const SettingKey& key, bool value) {
  store_.Write(key.section, key.key, value ? "True" : "False");
}

void WorkbenchSettings::SetInteger(const SettingKey& key, long value) {
  store_.Write(key.section, key.key, std::to_string(value));
}

namespace {

std::string RecentFileKey(std::size_t n) { return "File" + std::to_string(n); }

}  // namespace

std::vector<std::string> WorkbenchSettings::RecentFiles() const {
  std::vector<std::string> files;
  for (std::size_t n = 1; n <= settings::kRecentFilesKept; ++n) {
    auto path = store_.Read(settings::kRecentFilesSection, RecentFileKey(n));
    if (path && !path->empty() && std::find(files.begin(), files.end(), *path) == files.end()) {
      files.push_back(std::move(*path));
    }
  }
  return files;
}

void WorkbenchSettings::AddRecentFile(const std::string& path) {
  std::vector<std::string> files = RecentFiles();
  files.erase(std::remove(files.begin(), files.end(), path), files.end());
  files.insert(files.begin(), path);
  if (files.size() > settings::kRecentFilesKept) files.resize(settings::kRecentFilesKept);
  for (std::size_t n = 1; n <= settings::kRecentFilesKept; ++n) {
    store_.Write(settings::kRecentFilesSection, RecentFileKey(n), n <= files.size() ? files[n - 1] : "");
  }
}

}  // namespace tessaline::workbench
