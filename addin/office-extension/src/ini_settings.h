#pragma once
// The user's settings files read without Qt (the office process must not load it): the INI
// files that the settings dialog writes, read afresh at every lookup so that a change made in
// the dialog applies to the next command. Read only: nothing in the office writes them.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "tessaline/platform/settings_store.h"

namespace tintpress::office {

class IniFileSettings : public tessaline::platform::SettingsStore {
 public:
  explicit IniFileSettings(std::filesystem::path file) : file_(std::move(file)) {}
  std::optional<std::string> Read(std::string_view section, std::string_view key) const override;
  // Throws SettingsError: the dialog in the `tintpress` program writes them.
  void Write(std::string_view section, std::string_view key, std::string_view value) override;

 private:
  std::filesystem::path file_;
};

// The value of `key` in `section` of an INI text: "[Section]" lines, "key=value" lines, a value
// in double quotes unquoted (with \" and \\), blanks around both trimmed.
std::optional<std::string> IniValue(std::string_view text, std::string_view section, std::string_view key);

}  // namespace tintpress::office
