#pragma once
// Names of components and members as the environment's collections compare them.

#include <string_view>

namespace tessaline::ide {

// ASCII letters compared without their case, every other character as it is.
bool SameName(std::string_view a, std::string_view b);

}  // namespace tessaline::ide
