/*
 * Turns a colour into six uppercase hex digits, red, green, blue, without the "#" that callers put
 * before it.
 */
#include "tessaline/color.h"

namespace tessaline {

std::string HexColor(Color color) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string hex(6, '0');
  const std::uint8_t parts[3] = {RedOf(color), GreenOf(color), BlueOf(color)};
  for (int i = 0; i < 3; ++i) {
    hex[2 * i] = kDigits[parts[i] >> 4];
    hex[2 * i + 1] = kDigits[parts[i] & 0xF];
  }
  return hex;
}

}  // namespace tessaline
