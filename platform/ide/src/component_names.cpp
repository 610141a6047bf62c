/*
 * Compares component names without regard to ASCII case, through EqualsNoCase.
 */
#include "tessaline/ide/component_names.h"

#include "basic_words.h"

namespace tessaline::ide {

bool SameName(std::string_view a, std::string_view b) { return EqualsNoCase(a, b); }

}  // namespace tessaline::ide
