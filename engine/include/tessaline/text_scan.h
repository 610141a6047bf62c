#pragma once
// Searches over wide text that pass over blocks of sixteen characters without a match with
// one test per block, in vector code where the compiler has vector types; the text of a large
// file is mostly such blocks.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace tessaline {

namespace text_scan_detail {
inline constexpr std::size_t kBlock = 16;

#if defined(__GNUC__)
// Sixteen characters at once in four vectors of four; `any` tells whether one matched.
using Vector = std::uint32_t __attribute__((vector_size(16)));
inline Vector Load(const char32_t* at) {
  Vector v;
  std::memcpy(&v, at, sizeof v);
  return v;
}
inline bool Any(Vector mask) {
  std::uint64_t halves[2];
  std::memcpy(halves, &mask, sizeof halves);
  return (halves[0] | halves[1]) != 0;
}
#endif

// `block(at)`: whether any of the kBlock characters at `at` may match; `match(c)`: whether c does.
template <class Block, class Match>
std::size_t FindFirst(std::u32string_view text, std::size_t from, Block block, Match match) {
  const char32_t* t = text.data();
  const std::size_t n = text.size();
  std::size_t i = from;
  while (i + kBlock <= n && !block(t + i)) i += kBlock;
  for (; i < n; ++i) {
    if (match(t[i])) return i;
  }
  return std::u32string_view::npos;
}
}  // namespace text_scan_detail

// The position of the first `c` at or after `from`, or npos.
inline std::size_t FindChar(std::u32string_view text, char32_t c, std::size_t from = 0) {
  using namespace text_scan_detail;
  const auto match = [c](char32_t x) { return x == c; };
#if defined(__GNUC__)
  const auto block = [c](const char32_t* at) {
    const std::uint32_t v = c;
    return Any((Load(at) == v) | (Load(at + 4) == v) | (Load(at + 8) == v) | (Load(at + 12) == v));
  };
#else
  const auto block = [&match](const char32_t* at) {
    bool any = false;
    for (std::size_t k = 0; k < kBlock; ++k) any |= match(at[k]);
    return any;
  };
#endif
  return FindFirst(text, from, block, match);
}

// The position of the first character at or below `limit` at or after `from` (a control
// character, with a small limit), or npos.
inline std::size_t FindAtMost(std::u32string_view text, char32_t limit, std::size_t from = 0) {
  using namespace text_scan_detail;
  const auto match = [limit](char32_t x) { return x <= limit; };
#if defined(__GNUC__)
  const auto block = [limit](const char32_t* at) {
    const std::uint32_t v = limit;
    return Any((Load(at) <= v) | (Load(at + 4) <= v) | (Load(at + 8) <= v) | (Load(at + 12) <= v));
  };
#else
  const auto block = [&match](const char32_t* at) {
    bool any = false;
    for (std::size_t k = 0; k < kBlock; ++k) any |= match(at[k]);
    return any;
  };
#endif
  return FindFirst(text, from, block, match);
}

// The position of `needle` at or after `from`, or npos.
inline std::size_t FindText(std::u32string_view text, std::u32string_view needle, std::size_t from = 0) {
  if (needle.empty()) return from <= text.size() ? from : std::u32string_view::npos;
  for (std::size_t at = FindChar(text, needle[0], from); at != std::u32string_view::npos;
       at = FindChar(text, needle[0], at + 1)) {
    if (text.substr(at, needle.size()) == needle) return at;
  }
  return std::u32string_view::npos;
}

}  // namespace tessaline
