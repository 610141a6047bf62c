/*
 * Gives typed access to settings that are stored as text. A missing value gives the key's default,
 * and so does one that cannot be read as the wanted type; the SQL switch comes from a second store
 * and falls back to false. Nothing is cached here, so each call asks the store again.
 */
#include "core/quorlix_settings.h"

#include <optional>

namespace tintpress {
namespace {

using tessaline::platform::EqualsIgnoringAsciiCase;
using tessaline::platform::ParseSettingNumber;

}  // namespace

std::optional<bool> ParseBool(std::string_view text) {
  text = tessaline::platform::TrimSettingBlanks(text);
  if (EqualsIgnoringAsciiCase(text, "True")) return true;
  if (EqualsIgnoringAsciiCase(text, "False")) return false;
  // One leading plus is dropped before the number is read: "+1" becomes "1" and gives true, "+0"
  // gives false.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (auto number = ParseSettingNumber<double>(text)) return *number != 0;
  return std::nullopt;
}

std::string QuorlixSettings::String(const SettingKey& key) const {
  // A stored empty text counts as a value and is returned; the default applies only when nothing
  // is stored.
  if (auto value = store_.Read(key.section, key.key)) return *value;
  return std::string(key.default_value);
}

bool QuorlixSettings::Bool(const SettingKey& key) const {
  if (auto value = store_.Read(key.section, key.key)) {
    if (auto parsed = ParseBool(*value)) return *parsed;
  }
  return ParseBool(key.default_value).value_or(false);
}

long QuorlixSettings::Integer(const SettingKey& key) const {
  if (auto value = store_.Read(key.section, key.key)) {
    if (auto parsed = ParseSettingNumber<long>(*value)) return *parsed;
  }
  return ParseSettingNumber<long>(key.default_value).value_or(0);
}

tessaline::Color QuorlixSettings::ColorValue(const SettingKey& key) const {
  const long value = Integer(key);
  // The upper limit is 16777215, so a stored 16711680 passes while 16777216 or -1 gives the
  // default. The default itself is not checked against the range.
  if (value < 0 || value > 0xFFFFFF) {
    return static_cast<tessaline::Color>(ParseSettingNumber<long>(key.default_value).value_or(0));
  }
  return static_cast<tessaline::Color>(value);
}

bool QuorlixSettings::SQLhigh() const {
  const SettingKey& key = settings::kSQLhigh;
  if (auto value = sql_switch_.Read(key.section, key.key)) {
    if (auto parsed = ParseBool(*value)) return *parsed;
  }
  return false;
}

void QuorlixSettings::SetString(const SettingKey& key, std::string_view value) {
  store_.Write(key.section, key.key, value);
}

void QuorlixSettings::SetBool(const SettingKey& key, bool value) {
  store_.Write(key.section, key.key, value ? "1" : "0");
}

}  // namespace tintpress
