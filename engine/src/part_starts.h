#pragma once
// Where the parts of a text start when it is taken in parts side by side.

#include <cstddef>
#include <vector>

namespace tessaline {

// The starts of up to `parts` parts of [from, to), about even, then `to`. The first part starts
// at `from`; each other one where `next_start(at)` finds the first place at or after `at`, the
// boundary of an even share, where a part may start (it returns `to`, or any place at or before
// the last start, when there is none). The starts rise strictly. A search starts past the last
// start, and none is made once one found nothing: the searches read each byte once at most (but
// for the line a search begins in).
template <class NextStart>
std::vector<std::size_t> PartStarts(std::size_t from, std::size_t to, std::size_t parts, NextStart next_start) {
  std::vector<std::size_t> starts{from};
  for (std::size_t k = 1; k < parts; ++k) {
    const std::size_t at = from + (to - from) / parts * k;
    if (at <= starts.back()) continue;
    const std::size_t start = next_start(at);
    if (start <= starts.back() || start >= to) break;
    starts.push_back(start);
  }
  starts.push_back(to);
  return starts;
}

}  // namespace tessaline
