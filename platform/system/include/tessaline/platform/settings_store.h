#pragma once
// Per-user application settings addressed by section and key, each value a string; a missing
// value reads as nothing and the caller supplies its default.

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

namespace tessaline::platform {

class SettingsError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class SettingsStore {
 public:
  virtual ~SettingsStore() = default;
  virtual std::optional<std::string> Read(std::string_view section, std::string_view key) const = 0;
  // Stores the value for good (the file is replaced atomically); throws SettingsError when it
  // cannot.
  virtual void Write(std::string_view section, std::string_view key, std::string_view value) = 0;
  // Why the store's file cannot be used (it then reads as empty and is never written), naming
  // the file, for the user to be told; empty when it can, or when there is no file.
  virtual std::string Problem() const { return {}; }
};

// The folder of the user's configuration: $XDG_CONFIG_HOME, else ~/.config.
std::filesystem::path UserConfigFolder();
// The folder of the user's data: $XDG_DATA_HOME, else ~/.local/share.
std::filesystem::path UserDataFolder();

// The path of the INI file that OpenIniSettings (ini_settings.h) reads:
// `folder`/`application`.ini.
std::filesystem::path IniSettingsFile(const std::string& application,
                                      const std::filesystem::path& folder = UserConfigFolder());

// Why a settings file cannot be used, checked before Qt's INI reader sees it (which would
// read anything as settings, and wait forever on a pipe): it is a folder or no regular file,
// it cannot be opened or read (the system's reason), or it holds binary bytes (NUL or other
// control characters than tab and line ends). Empty when it can be used, and when there is no
// file (then the defaults apply without a word).
std::string SettingsFileProblem(const std::filesystem::path& file);

// Settings that live only as long as the object (tests, and runs that ignore the user's
// settings).
class MemorySettings : public SettingsStore {
 public:
  std::optional<std::string> Read(std::string_view section, std::string_view key) const override {
    auto it = values_.find({std::string(section), std::string(key)});
    if (it == values_.end()) return std::nullopt;
    return it->second;
  }
  void Write(std::string_view section, std::string_view key, std::string_view value) override {
    values_[{std::string(section), std::string(key)}] = std::string(value);
  }

 private:
  std::map<std::pair<std::string, std::string>, std::string> values_;
};

}  // namespace tessaline::platform
