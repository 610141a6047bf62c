#pragma once
// The `Item` argument of the connection's methods: what the client's variant holds.

#include <cstdint>
#include <string>
#include <variant>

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

}  // namespace tessaline::connector
