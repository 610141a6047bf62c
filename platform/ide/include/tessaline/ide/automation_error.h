#pragma once
// The error an automation class raises to its caller: a number, the source ("Program.Class")
// and a description, the same on both sides of a process boundary.

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace tessaline::ide {

// The user-defined numbers of the automation classes (base 0x80040000).
inline constexpr std::int32_t kAutomationErrorBase = static_cast<std::int32_t>(0x80040000u);
inline constexpr std::int32_t kIndexErrorOfCode = static_cast<std::int32_t>(0x800403E8u);
inline constexpr std::int32_t kIndexError = static_cast<std::int32_t>(0x800403E9u);
inline constexpr std::int32_t kNameError = static_cast<std::int32_t>(0x800403EAu);
inline constexpr std::int32_t kModuleError = static_cast<std::int32_t>(0x800403EBu);

inline constexpr std::string_view kIndexDescription = "Index ausserhalb des zulässigen Bereiches.";
inline constexpr std::string_view kNameDescription = "Unzulässige Bezeichnung.";
inline constexpr std::string_view kModuleDescription = "Modul nicht gefunden.";

class AutomationError : public std::runtime_error {
 public:
  AutomationError(std::int32_t number, std::string source, std::string description);
  std::int32_t Number() const { return number_; }
  const std::string& Source() const { return source_; }
  const std::string& Description() const { return description_; }
  // "0x800403EB Bridgeway.CVBConnection: Modul nicht gefunden.": the number in upper-case
  // hexadecimal (as an unsigned 32-bit value), the source, the description. what() is this.
  std::string Text() const { return what(); }
  // The error of such a text; nothing when the text has not that form.
  static std::optional<AutomationError> FromText(std::string_view text);

 private:
  std::int32_t number_;
  std::string source_;
  std::string description_;
};

}  // namespace tessaline::ide
