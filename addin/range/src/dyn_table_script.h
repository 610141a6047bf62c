#pragma once

#include <string_view>

namespace tessaline::range {

// The script of the pages' mouse handlers (data/dyn_table.js, compiled in).
std::string_view DynTableScript();

}  // namespace tessaline::range
