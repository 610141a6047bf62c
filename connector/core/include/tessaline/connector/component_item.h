#pragma once
// The `Item` argument of the connection's methods: what the client's variant holds.

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "tessaline/ide/automation_error.h"

namespace tessaline::connector {

// A number of another width or kind (byte, unsigned, 64-bit, floating point): taken as an
// index without the check, rounded to the nearest whole number (halves to even).
struct OtherNumber {
  double value = 0;
  friend bool operator==(const OtherNumber&, const OtherNumber&) = default;
};
// Anything else (a flag, an array, a structure): passed on, and the environment refuses it.
struct OtherContent {
  std::string type;  // what it holds, for the message
  friend bool operator==(const OtherContent&, const OtherContent&) = default;
};

using ComponentItem = std::variant<std::int16_t, std::int32_t, std::string, OtherNumber, OtherContent>;

// The item check of the connection classes: a 16- or 32-bit integer outside 1..count raises the
// index error given, an empty name the name error; anything else passes. `count` is asked only
// for an integer, since reading it asks the environment.
template <typename Count>
void CheckComponentItem(const ComponentItem& item, Count count, std::int32_t index_number,
                        std::string_view source) {
  auto check_index = [&](std::int32_t index) {
    if (index <= 0 || index > count()) {
      throw ide::AutomationError(index_number, std::string(source), std::string(ide::kIndexDescription));
    }
  };
  if (const auto* i16 = std::get_if<std::int16_t>(&item)) check_index(*i16);
  if (const auto* i32 = std::get_if<std::int32_t>(&item)) check_index(*i32);
  if (const auto* name = std::get_if<std::string>(&item); name && name->empty()) {
    throw ide::AutomationError(ide::kNameError, std::string(source), std::string(ide::kNameDescription));
  }
}

}  // namespace tessaline::connector
