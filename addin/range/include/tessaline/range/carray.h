#pragma once

#include <string>

namespace tessaline::range {

// One entry of a formula list: the cell's (or array's) relative address and its formula as the
// list shows it.
struct CArray {
  std::string Address;
  std::string Formula;
};

}  // namespace tessaline::range
