/*
 * Gives typed access to a settings store that holds text. A read asks the store first and falls
 * back to the key's default when there is no value or, for the typed reads, when the text does not
 * parse. Nothing is cached here, and the writers turn values into the text that the readers parse.
 * The recent files are a list spread over numbered keys, rewritten whole on each addition.
 */
#include "core/workbench_settings.h"

#include <algorithm>

namespace tessaline::workbench {
namespace {

std::optional<long> ParseInteger(std::string_view text) { return platform::ParseSettingNumber<long>(text); }

std::optional<bool> ParseBool(std::string_view text) {
  if (platform::EqualsIgnoringAsciiCase(text, "True")) return true;
  if (platform::EqualsIgnoringAsciiCase(text, "False")) return false;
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
  // The default is dereferenced unchecked, so a key read here needs one that ParseBool accepts,
  // such as "True" or "0".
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
  // Colours have 24 bits: 16777215 passes, while -1 and 16777216 give the default, which must
  // itself be a number.
  if (value < 0 || value > 0xFFFFFF) return static_cast<Color>(*ParseInteger(key.default_value));
  return static_cast<Color>(value);
}

std::string WorkbenchSettings::OutputFolder() const {
  std::string folder = String(settings::kAusgabe);
  if (folder.empty()) {
    folder = (platform::UserDataFolder() / std::string(kApplicationName) / "Ausgabe").string();
  }
  // The fallback above leaves the folder non-empty, which back() requires.
  if (folder.back() != '/') folder += '/';
  return folder;
}

std::uintmax_t WorkbenchSettings::MaxFileBytes() const {
  constexpr long kMostMegabytes = 1L << 30;  // far beyond any memory, and no overflow
  long megabytes = Integer(settings::kMaxFileSize);
  if (megabytes < 1) megabytes = ParseInteger(settings::kMaxFileSize.default_value).value_or(1);
  // Capped before the shift: 512 gives 536870912 bytes, and the cap itself 2^50.
  return static_cast<std::uintmax_t>(std::min(megabytes, kMostMegabytes)) << 20;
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
    // Gaps are skipped, and of duplicates the lowest number, the newest, stays.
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
  // Unused slots are overwritten with empty text, otherwise old entries would reappear: with three
  // files, File4 to File8 are emptied.
  for (std::size_t n = 1; n <= settings::kRecentFilesKept; ++n) {
    store_.Write(settings::kRecentFilesSection, RecentFileKey(n), n <= files.size() ? files[n - 1] : "");
  }
}

}  // namespace tessaline::workbench
