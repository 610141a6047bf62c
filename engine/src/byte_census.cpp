#include <exception>
#include <string_view>

#include "side_by_side.h"
#include "tessaline/text_scan.h"

namespace tessaline {

ByteCensus TakeByteCensusInParts(std::string_view bytes, WorkerPool* pool, std::size_t parts_from) {
  if (bytes.size() < parts_from || bytes.size() < 2 || !HasHelpers(pool)) return TakeByteCensus(bytes);
  // After an LF, a part's first byte reads as it does in the whole (no CR before it), and the
  // first part ends in no CR (whose LF the second would hold).
  const std::size_t lf = bytes.find('\n', bytes.size() / 2);
  if (lf == std::string_view::npos || lf + 1 == bytes.size()) return TakeByteCensus(bytes);
  const std::string_view first = bytes.substr(0, lf + 1), second = bytes.substr(lf + 1);
  ByteCensus a, b;
  const std::exception_ptr failure =
      RunSideBySide(pool, [&] { a = TakeByteCensus(first); }, [&] { b = TakeByteCensus(second); }, true);
  if (failure) std::rethrow_exception(failure);  // (a census throws nothing)
  return ByteCensus{a.has_nul || b.has_nul, a.all_ascii && b.all_ascii,
                    a.lone_line_ends + b.lone_line_ends, a.tabs + b.tabs};
}

}  // namespace tessaline
