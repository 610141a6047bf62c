/*
 * Carries an automation error as a number, a source and a description, and as one line of text
 * made of the three. Compose writes that line for what(), and FromText reads the same form back,
 * returning nullopt for text of another shape.
 */
#include "tessaline/ide/automation_error.h"

#include <charconv>
#include <cstdio>
#include <utility>

namespace tessaline::ide {

namespace {

std::string Compose(std::int32_t number, const std::string& source, const std::string& description) {
  char hex[16];
  // The unsigned cast prints negative numbers as their 32-bit pattern: -2147024891 becomes
  // 0x80070005.
  std::snprintf(hex, sizeof hex, "0x%X", static_cast<unsigned>(static_cast<std::uint32_t>(number)));
  return std::string(hex) + " " + source + ": " + description;
}

}  // namespace

AutomationError::AutomationError(std::int32_t number, std::string source, std::string description)
    : std::runtime_error(Compose(number, source, description)),
      number_(number),
      source_(std::move(source)),
      description_(std::move(description)) {}

std::optional<AutomationError> AutomationError::FromText(std::string_view text) {
  if (!text.starts_with("0x")) return std::nullopt;
  const std::size_t blank = text.find(' ');
  // The blank must come after one to eight digits, index 3 to 10, so the value fits 32 bits.
  if (blank == std::string_view::npos || blank == 2 || blank > 10) return std::nullopt;
  std::uint32_t number = 0;
  const char* first = text.data() + 2;
  const char* last = text.data() + blank;
  const auto [end, error] = std::from_chars(first, last, number, 16);
  // Parsing must stop exactly at the blank, or a non-hex character was among the digits.
  if (error != std::errc() || end != last) return std::nullopt;
  // The source holds no blank; ": " ends it.
  const std::size_t colon = text.find(": ", blank + 1);
  if (colon == std::string_view::npos || colon == blank + 1) return std::nullopt;
  const std::string_view source = text.substr(blank + 1, colon - blank - 1);
  if (source.find(' ') != std::string_view::npos) return std::nullopt;
  return AutomationError(static_cast<std::int32_t>(number), std::string(source),
                         std::string(text.substr(colon + 2)));
}

}  // namespace tessaline::ide
