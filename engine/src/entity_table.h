#pragma once

#include <array>
#include <string>
#include <string_view>
#include <utility>

namespace tessaline {

// The thirteen replacements both converters make first, in this order; "&" comes first so
// that the ampersands of the later entities are not escaped again.
extern const std::array<std::pair<std::string_view, std::string_view>, 13> kEntityTable;

// The HTML character reference for a character above 127, without its "&": the named
// entities of the table where it has one ("auml;", "copy;"), otherwise "#N;".
std::string CharacterReferenceBody(char32_t c);

}  // namespace tessaline
