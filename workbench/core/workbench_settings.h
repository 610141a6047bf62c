#pragma once
// Every setting of the workbench, declared once with its section, key and default, and typed
// access to them over a SettingsStore. Nothing else in the code spells a key.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tessaline/color.h"
#include "tessaline/platform/setting_values.h"
#include "tessaline/platform/settings_store.h"

namespace tessaline::workbench {

inline constexpr std::string_view kApplicationName = "Tessaline";

using SettingKey = platform::SettingKey;

namespace settings {
// Section Settings
inline constexpr SettingKey kTabLen{"Settings", "TabLen", "4"};
inline constexpr SettingKey kLinked{"Settings", "Linked", "True"};
inline constexpr SettingKey kFont{"Settings", "Font", "Courier New"};
inline constexpr SettingKey kSize{"Settings", "Size", "10"};
inline constexpr SettingKey kStyle{"Settings", "Style", "True"};
inline constexpr SettingKey kTexthigh{"Settings", "Texthigh", "False"};
inline constexpr SettingKey kSQLhigh{"Settings", "SQLhigh", "False"};
inline constexpr SettingKey kBeautyfier{"Settings", "Beautyfier", "False"};
inline constexpr SettingKey kSchema{"Settings", "Schema", "1"};
inline constexpr SettingKey kDBState{"Settings", "DBState", "0"};
inline constexpr SettingKey kWarning{"Settings", "Warning", "1"};
// The program that runs a script file, given the file's path as its one argument (set in the
// scripting options; empty: none).
inline constexpr SettingKey kScriptCommand{"Settings", "ScriptCommand", ""};
// The base address of the providers the code-source menu trusts by name; others show as
// "Unknown Provider".
inline constexpr SettingKey kProviderSite{"Settings", "ProviderSite", "https://tessaline.example.org/"};
// The folder the open dialog showed last (empty: the home folder).
inline constexpr SettingKey kLastFolder{"Settings", "LastFolder", ""};
// Section Window: the main window's size and position, as Qt saves them (base64).
inline constexpr SettingKey kGeometry{"Window", "Geometry", ""};
// Section RecentFiles: the files opened last, newest first, under File1, File2, ...
inline constexpr std::string_view kRecentFilesSection = "RecentFiles";
inline constexpr std::size_t kRecentFilesKept = 8;
// Section Colors: decimal 0x00BBGGRR values
inline constexpr SettingKey kWords{"Colors", "Words", "16711680"};
inline constexpr SettingKey kComments{"Colors", "Comments", "32768"};
inline constexpr SettingKey kStrings{"Colors", "Strings", "192"};
inline constexpr SettingKey kSQL{"Colors", "SQL", "16711935"};
inline constexpr SettingKey kNormal{"Colors", "Normal", "0"};
// Section Options. The output folder's default is the folder "Ausgabe" in the user's data
// folder of the workbench (see OutputFolder).
inline constexpr SettingKey kAusgabe{"Options", "Ausgabe", ""};
inline constexpr SettingKey kAutor{"Options", "Autor", ""};
inline constexpr SettingKey kFirma{"Options", "Firma", ""};
inline constexpr SettingKey kTitel{"Options", "Titel", "Dokumentation"};
inline constexpr SettingKey kShowFile{"Options", "ShowFile", "0"};
inline constexpr SettingKey kBorder{"Options", "Border", "0"};
// The running office's UNO connection: a named pipe of the user's own (never a TCP port, which
// every local user could reach). The office has to accept it (see the README).
inline constexpr SettingKey kOfficeConnection{"Options", "OfficeConnection", "pipe,name=tessaline"};
// The largest source file read, in megabytes (MiB): a larger one is refused before it is read.
inline constexpr SettingKey kMaxFileSize{"Options", "MaxFileSize", "512"};
}  // namespace settings

class WorkbenchSettings {
 public:
  explicit WorkbenchSettings(platform::SettingsStore& store) : store_(store) {}

  std::string String(const SettingKey& key) const;
  // "True"/"False" (any case); numeric text is false for 0 and true otherwise; anything else
  // gives the default.
  bool Bool(const SettingKey& key) const;
  long Integer(const SettingKey& key) const;
  Color ColorValue(const SettingKey& key) const;
  // The output folder of the document exports, ending in "/".
  std::string OutputFolder() const;
  // MaxFileSize in bytes (a value below 1 gives the default).
  std::uintmax_t MaxFileBytes() const;
  // Why the settings cannot be read from their store (SettingsStore::Problem); empty when they can.
  std::string Problem() const { return store_.Problem(); }

  void SetString(const SettingKey& key, std::string_view value);
  void SetBool(const SettingKey& key, bool value);  // written "True" / "False"
  void SetInteger(const SettingKey& key, long value);

  // The recently opened files, newest first (at most kRecentFilesKept, none empty).
  std::vector<std::string> RecentFiles() const;
  // `path` first, without a second entry of it, the oldest dropped past the limit.
  void AddRecentFile(const std::string& path);

 private:
  platform::SettingsStore& store_;
};

}  // namespace tessaline::workbench
