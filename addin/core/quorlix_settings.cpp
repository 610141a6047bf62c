#include "core/quorlix_settings.h"

#include <charconv>
#include <optional>

namespace tintpress {
namespace {

std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

template <class Number>
std::optional<Number> ParseNumber(std::string_view text) {
  text = TrimBlanks(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  Number value{};
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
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

}  // namespace

std::optional<bool> ParseBool(std::string_view text) {
  text = TrimBlanks(text);
  if (EqualsIgnoringCase(text, "True")) return true;
  if (EqualsIgnoringCase(text, "False")) return false;
  if (auto number = ParseNumber<double>(text)) return *number != 0;
  return std::nullopt;
}

std::string QuorlixSettings::String(const SettingKey& key) const {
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
    if (auto parsed = ParseNumber<long>(*value)) return *parsed;
  }
  return ParseNumber<long>(key.default_value).value_or(0);
}

tessaline::Color QuorlixSettings::ColorValue(const SettingKey& key) const {
  const long value = Integer(key);
  if (value < 0 || value > 0xFFFFFF) {
    return static_cast<tessaline::Color>(ParseNumber<long>(key.default_value).value_or(0));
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
