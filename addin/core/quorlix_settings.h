#pragma once
// Every setting of the add-in library, declared once with its section, key and default, and
// typed reading over the settings store its caller hands it. The library keeps its options
// under the application "Quorlix"; the engine's SQL switch is read from the workbench's
// settings ("Tessaline"), where the workbench writes it, so that its switch carries over.

#include <optional>
#include <string>
#include <string_view>

#include "tessaline/color.h"
#include "tessaline/platform/setting_values.h"
#include "tessaline/platform/settings_store.h"

namespace tintpress {

inline constexpr std::string_view kApplicationName = "Quorlix";
// The application whose settings hold "SQLhigh".
inline constexpr std::string_view kSqlSwitchApplication = "Tessaline";

using tessaline::platform::SettingKey;

namespace settings {
// Section Settings
inline constexpr SettingKey kFont{"Settings", "Font", ""};
inline constexpr SettingKey kTabLen{"Settings", "TabLen", "4"};
inline constexpr SettingKey kBeautyfy{"Settings", "Beautyfy", "0"};
inline constexpr SettingKey kMSDNLink{"Settings", "MSDNLink", "0"};
inline constexpr SettingKey kBorder{"Settings", "Border", "0"};
inline constexpr SettingKey kHeaderState{"Settings", "HeaderState", "0"};
inline constexpr SettingKey kHeaderText{"Settings", "HeaderText", ""};
inline constexpr SettingKey kXorFaktor{"Settings", "XorFaktor", "100000"};
inline constexpr SettingKey kDelimiter{"Settings", "Delimiter", ";"};
inline constexpr SettingKey kTitleText{"Settings", "TitleText", ""};
inline constexpr SettingKey kFormulaText{"Settings", "FormulaText", ""};
inline constexpr SettingKey kArrayFormulaText{"Settings", "ArrayFormulaText", ""};
inline constexpr SettingKey kCellTracking{"Settings", "CellTracking", "0"};
inline constexpr SettingKey kHeaders{"Settings", "Headers", "1"};
inline constexpr SettingKey kGrid{"Settings", "Grid", "1"};
inline constexpr SettingKey kName{"Settings", "Name", "0"};
inline constexpr SettingKey kFormula{"Settings", "Formula", "1"};
inline constexpr SettingKey kArrayFormula{"Settings", "ArrayFormula", "1"};
inline constexpr SettingKey kXML{"Settings", "XML", "0"};
inline constexpr SettingKey kColFormulas{"Settings", "ColFormulas", "0"};
inline constexpr SettingKey kComments{"Settings", "Comments", "0"};
inline constexpr SettingKey kReflection{"Settings", "Reflection", "0"};
inline constexpr SettingKey kTexthigh{"Settings", "Texthigh", "False"};
// Where the keyword links point: the keyword is appended as it stands.
inline constexpr SettingKey kLinkBase{"Settings", "LinkBase",
                                      "https://www.bing.com/results.aspx?mkt=de-DE&setlang&q=visual+basic+"};
// The range pages' script dyn_table.js: its address (empty: the maker's site), or, with
// InlineScript, the script itself written into the page.
inline constexpr SettingKey kScriptAddress{"Settings", "ScriptAddress", ""};
inline constexpr SettingKey kInlineScript{"Settings", "InlineScript", "0"};
// Read from the workbench's settings (kSqlSwitchApplication); nothing here writes it.
inline constexpr SettingKey kSQLhigh{"Settings", "SQLhigh", "False"};
// Section Colors: decimal 0x00BBGGRR values, read only.
inline constexpr SettingKey kWords{"Colors", "Words", "16711680"};
inline constexpr SettingKey kCommentColor{"Colors", "Comments", "32768"};
inline constexpr SettingKey kStrings{"Colors", "Strings", "192"};
inline constexpr SettingKey kSQL{"Colors", "SQL", "16711935"};
// Section Options: the output folder (empty: Tintpress/Ausgabe in the user's data folder).
inline constexpr SettingKey kAusgabe{"Options", "Ausgabe", ""};
}  // namespace settings

// The string-to-Boolean reading of the library: "True"/"False" in any case, or a number, true
// when it is not zero. Anything else reads as nothing.
std::optional<bool> ParseBool(std::string_view text);

class QuorlixSettings {
 public:
  // `store` holds the library's own settings, `sql_switch` those of kSqlSwitchApplication.
  QuorlixSettings(tessaline::platform::SettingsStore& store,
                  const tessaline::platform::SettingsStore& sql_switch)
      : store_(store), sql_switch_(sql_switch) {}

  std::string String(const SettingKey& key) const;
  // A value that does not read as a Boolean gives the key's default.
  bool Bool(const SettingKey& key) const;
  long Integer(const SettingKey& key) const;
  // A value that is no colour (not a number, or outside 0..0xFFFFFF) gives the default.
  tessaline::Color ColorValue(const SettingKey& key) const;
  bool SQLhigh() const;

  // Stores a value as it stands; throws platform::SettingsError when it cannot.
  void SetString(const SettingKey& key, std::string_view value);
  // Written "1" or "0", as a check box's value.
  void SetBool(const SettingKey& key, bool value);

 private:
  tessaline::platform::SettingsStore& store_;
  const tessaline::platform::SettingsStore& sql_switch_;
};

}  // namespace tintpress
