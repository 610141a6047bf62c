#pragma once
// Colours are 32-bit values 0x00BBGGRR: red in the low byte, blue in the third, top byte zero.

#include <cstdint>
#include <string>

namespace tessaline {

using Color = std::uint32_t;

inline constexpr std::uint8_t RedOf(Color c) { return static_cast<std::uint8_t>(c & 0xFF); }
inline constexpr std::uint8_t GreenOf(Color c) { return static_cast<std::uint8_t>((c >> 8) & 0xFF); }
inline constexpr std::uint8_t BlueOf(Color c) { return static_cast<std::uint8_t>((c >> 16) & 0xFF); }
inline constexpr Color MakeColor(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
  return static_cast<Color>(red) | (static_cast<Color>(green) << 8) | (static_cast<Color>(blue) << 16);
}

// Six upper-case hexadecimal digits red, green, blue: 0x0000C0 gives "C00000".
std::string HexColor(Color color);

}  // namespace tessaline
