#include "tessaline/source_bytes.h"

#include <exception>
#include <string_view>

#include "side_by_side.h"
#include "text_scan.h"

namespace tessaline {

ByteCensus TakeByteCensus(std::string_view bytes) {
  ByteCensus census;
  const char* t = bytes.data();
  const std::size_t n = bytes.size();
  if (n == 0) return census;
  unsigned char any = 0, high = 0;
  std::size_t lone = 0, tabs = 0;
  const auto one = [&](std::size_t k) {
    const auto c = static_cast<unsigned char>(t[k]);
    lone += text_scan_detail::LoneLineEndAt(t, n, k);
    tabs += c == '\t';
    any |= c == 0;
    high |= c;
  };
  one(0);
  std::size_t i = 1;
#if defined(__GNUC__)
  using V = text_scan_detail::ByteVector;
  const auto load = [t](std::size_t at) {
    V v;
    std::memcpy(&v, t + at, sizeof v);
    return v;
  };
  // A block [i, i + 16) reads one byte before it and one after it; each lane counts for itself
  // (a mask lane is all ones, minus one adds one), added up before a lane could overflow.
  V nul{}, bits{};
  while (i + text_scan_detail::kBlock + 1 <= n) {
    V lone_lanes{}, tab_lanes{};
    for (int blocks = 0; blocks < 255 && i + text_scan_detail::kBlock + 1 <= n; ++blocks, i += text_scan_detail::kBlock) {
      const V v = load(i);
      lone_lanes -= std::bit_cast<V>(text_scan_detail::LoneLineEnds(v, load(i - 1), load(i + 1)));
      tab_lanes -= std::bit_cast<V>(v == '\t');
      nul |= std::bit_cast<V>(v == 0);
      bits |= v;
    }
    for (std::size_t lane = 0; lane < text_scan_detail::kBlock; ++lane) {
      lone += lone_lanes[lane];
      tabs += tab_lanes[lane];
    }
  }
  for (std::size_t lane = 0; lane < text_scan_detail::kBlock; ++lane) {
    any |= nul[lane];
    high |= bits[lane];
  }
#endif
  for (; i < n; ++i) one(i);
  census.has_nul = any != 0;
  census.all_ascii = high < 0x80;
  census.lone_line_ends = lone;
  census.tabs = tabs;
  return census;
}

void PairLineEndsInPlace(std::string& bytes, std::size_t lone) {
  text_scan_detail::PairLineEndsInPlace<char, text_scan_detail::ByteVector>(bytes, lone);
}

void ExpandTabsInPlace(std::string& bytes, std::size_t tabs, std::size_t width) {
  text_scan_detail::ExpandTabsInPlace(bytes, tabs, width, [](const char* t, std::size_t before) {
    const void* at = before == 0 ? nullptr : ::memrchr(t, '\t', before);
    return at == nullptr ? std::string_view::npos : static_cast<std::size_t>(static_cast<const char*>(at) - t);
  });
}

std::size_t FindInText(std::u32string_view text, std::u32string_view needle, std::size_t from) {
  return FindText(text, needle, from);
}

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
