#pragma once
// Colours the nesting levels of a formula list entry: each function call opened after a ";" or
// "(" gets a span of its level's colour.

#include <string>
#include <string_view>

namespace tessaline::range {

// The ten levels' opening tags, black, blue, green, red, olive, fuchsia, maroon, teal, purple,
// navy; deeper levels take them again from the start.
std::string_view NestingColourTag(int level);

std::string ColourFormula(std::string_view formula);

}  // namespace tessaline::range
