#include <array>
#include <cstdint>

#include "tessaline/range/range.h"

namespace tessaline::range {

int NearestColorIndex(std::int32_t color) {
  // The spreadsheet program's default palette, indexes 1 to 56, as 0xRRGGBB.
  static constexpr std::array<std::uint32_t, 56> kPalette = {
      0x000000, 0xFFFFFF, 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00, 0xFF00FF, 0x00FFFF, 0x800000, 0x008000,
      0x000080, 0x808000, 0x800080, 0x008080, 0xC0C0C0, 0x808080, 0x9999FF, 0x993366, 0xFFFFCC, 0xCCFFFF,
      0x660066, 0xFF8080, 0x0066CC, 0xCCCCFF, 0x000080, 0xFF00FF, 0xFFFF00, 0x00FFFF, 0x800080, 0x800000,
      0x008080, 0x0000FF, 0x00CCFF, 0xCCFFFF, 0xCCFFCC, 0xFFFF99, 0x99CCFF, 0xFF99CC, 0xCC99FF, 0xFFCC99,
      0x3366FF, 0x33CCCC, 0x99CC00, 0xFFCC00, 0xFF9900, 0xFF6600, 0x666699, 0x969696, 0x003366, 0x339966,
      0x003300, 0x333300, 0x993300, 0x993366, 0x333399, 0x333333};
  const auto value = static_cast<std::uint32_t>(color);
  const int red = static_cast<int>(value & 0xFF), green = static_cast<int>((value >> 8) & 0xFF),
            blue = static_cast<int>((value >> 16) & 0xFF);
  int best = 1;
  long best_distance = -1;
  for (std::size_t i = 0; i < kPalette.size(); ++i) {
    const int r = static_cast<int>(kPalette[i] >> 16), g = static_cast<int>((kPalette[i] >> 8) & 0xFF),
              b = static_cast<int>(kPalette[i] & 0xFF);
    const long distance = long{r - red} * (r - red) + long{g - green} * (g - green) + long{b - blue} * (b - blue);
    if (best_distance < 0 || distance < best_distance) {
      best_distance = distance;
      best = static_cast<int>(i) + 1;
    }
  }
  return best;
}

}  // namespace tessaline::range
