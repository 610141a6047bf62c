#pragma once
// What the programs' typed settings share: a key with its section and default, and the
// readings of stored text that their Boolean, number and colour values start from.

#include <charconv>
#include <optional>
#include <string_view>

namespace tessaline::platform {

struct SettingKey {
  std::string_view section;
  std::string_view key;
  std::string_view default_value;
};

// `text` without blanks at either end.
inline std::string_view TrimSettingBlanks(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

// A whole decimal number, blanks around it allowed.
template <class Number = long>
std::optional<Number> ParseSettingNumber(std::string_view text) {
  text = TrimSettingBlanks(text);
  Number value{};
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

inline bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

}  // namespace tessaline::platform
