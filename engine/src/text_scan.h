#pragma once
// Searches over wide text that pass over blocks of sixteen characters without a match with
// one test per block, in vector code where the compiler has vector types; the text of a large
// file is mostly such blocks.

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string.h>  // memrchr
#include <string>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "tessaline/source_bytes.h"

namespace tessaline {

namespace text_scan_detail {
inline constexpr std::size_t kBlock = 16;

#if defined(__GNUC__)
// Sixteen characters at once in four vectors of four (sixteen bytes in one); `any` tells
// whether one matched.
using Vector = std::uint32_t __attribute__((vector_size(16)));
using ByteVector = unsigned char __attribute__((vector_size(16)));
inline Vector Load(const char32_t* at) {
  Vector v;
  std::memcpy(&v, at, sizeof v);
  return v;
}
template <class Mask>  // the lanes' comparison results, all ones or all zeros
inline bool Any(Mask mask) {
  static_assert(sizeof(Mask) == 16);
  std::uint64_t halves[2];
  std::memcpy(halves, &mask, sizeof halves);
  return (halves[0] | halves[1]) != 0;
}
#endif

// `match(x)`: whether a character matches, written so that it also takes a Vector of four
// (giving a mask of the four).
template <class Match>
std::size_t FindFirst(std::u32string_view text, std::size_t from, Match match) {
  const char32_t* t = text.data();
  const std::size_t n = text.size();
  std::size_t i = from;
  for (; i + kBlock <= n; i += kBlock) {
#if defined(__GNUC__)
    const char32_t* at = t + i;
    if (!Any(match(Load(at)) | match(Load(at + 4)) | match(Load(at + 8)) | match(Load(at + 12)))) continue;
#else
    bool any = false;
    for (std::size_t k = 0; k < kBlock; ++k) any |= match(t[i + k]);
    if (!any) continue;
#endif
    // The first match of the block from a mask of all sixteen, not a loop that stops at it.
    unsigned bits = 0;
    for (std::size_t k = 0; k < kBlock; ++k) bits |= static_cast<unsigned>(match(t[i + k])) << k;
    return i + static_cast<std::size_t>(std::countr_zero(bits));
  }
  for (; i < n; ++i) {
    if (match(t[i])) return i;
  }
  return std::u32string_view::npos;
}

// The same from the end: the last match before `before`.
template <class Match>
std::size_t FindLast(std::u32string_view text, std::size_t before, Match match) {
  const char32_t* t = text.data();
  std::size_t i = before < text.size() ? before : text.size();
  for (; i >= kBlock; i -= kBlock) {
#if defined(__GNUC__)
    const char32_t* at = t + i - kBlock;
    if (Any(match(Load(at)) | match(Load(at + 4)) | match(Load(at + 8)) | match(Load(at + 12)))) break;
#else
    bool any = false;
    for (std::size_t k = i - kBlock; k < i; ++k) any |= match(t[k]);
    if (any) break;
#endif
  }
  while (i > 0) {
    if (match(t[--i])) return i;
  }
  return std::u32string_view::npos;
}
}  // namespace text_scan_detail

// The position of the first `c` at or after `from`, or npos.
inline std::size_t FindChar(std::u32string_view text, char32_t c, std::size_t from = 0) {
  const std::uint32_t v = c;
  return text_scan_detail::FindFirst(text, from, [v](auto x) { return x == v; });
}

// The position of the last `c` before `before`, or npos.
inline std::size_t FindLastChar(std::u32string_view text, char32_t c, std::size_t before) {
  const std::uint32_t v = c;
  return text_scan_detail::FindLast(text, before, [v](auto x) { return x == v; });
}

// The position of the first character at or below `limit` at or after `from` (a control
// character, with a small limit), or npos.
inline std::size_t FindAtMost(std::u32string_view text, char32_t limit, std::size_t from = 0) {
  const std::uint32_t v = limit;
  return text_scan_detail::FindFirst(text, from, [v](auto x) { return x <= v; });
}

// Calls `found(i)` for each position i at or after `from` of a character at or below `limit`
// (a control character, with a small limit), in order, while it returns true; false when it
// stopped. Where such characters are close together (short lines), this beats a FindAtMost
// per character: a block's matches come from one mask.
template <class Found>
bool ForEachAtMost(std::u32string_view text, char32_t limit, std::size_t from, Found found) {
  const char32_t* t = text.data();
  const std::size_t n = text.size();
  std::size_t i = from;
#if defined(__SSE2__)
  // SSE2 compares signed: both sides with the sign bit flipped compare as unsigned.
  const __m128i sign = _mm_set1_epi32(static_cast<int>(0x80000000u));
  const __m128i above = _mm_xor_si128(_mm_set1_epi32(static_cast<int>(limit + 1)), sign);
  const auto at_most = [&](const __m128i* at) {
    return _mm_cmplt_epi32(_mm_xor_si128(_mm_loadu_si128(at), sign), above);
  };
  for (; i + text_scan_detail::kBlock <= n; i += text_scan_detail::kBlock) {
    const auto* at = reinterpret_cast<const __m128i*>(t + i);
    const __m128i low = _mm_packs_epi32(at_most(at), at_most(at + 1));
    const __m128i high = _mm_packs_epi32(at_most(at + 2), at_most(at + 3));
    for (auto bits = static_cast<unsigned>(_mm_movemask_epi8(_mm_packs_epi16(low, high))); bits != 0;
         bits &= bits - 1) {
      if (!found(i + static_cast<std::size_t>(std::countr_zero(bits)))) return false;
    }
  }
#endif
  for (; i < n; ++i) {
    if (t[i] <= limit && !found(i)) return false;
  }
  return true;
}

// The position of `pattern` in `bytes` at or after `from`, or npos: std::string_view::find,
// with blocks of sixteen places tested at once for the pattern's last four bytes (at most)
// before it, so that a byte common in the text does not stop the search at every turn (the
// end of "&nbsp;///" is rare where its start is everywhere).
inline std::size_t FindBytes(std::string_view bytes, std::string_view pattern, std::size_t from = 0) {
#if defined(__GNUC__)
  const std::size_t n = bytes.size();
  const std::size_t checked = pattern.size() < 4 ? pattern.size() : 4;
  const std::size_t offset = pattern.size() - checked;
  if (checked >= 2) {
    const auto load = [&bytes](std::size_t at) {
      text_scan_detail::ByteVector v;
      std::memcpy(&v, bytes.data() + at, sizeof v);
      return v;
    };
    const auto byte = [&pattern, offset](std::size_t k) { return static_cast<unsigned char>(pattern[offset + k]); };
    for (; from + offset + text_scan_detail::kBlock + checked - 1 <= n; from += text_scan_detail::kBlock) {
      const std::size_t at = from + offset;
      auto match = (load(at) == byte(0)) & (load(at + 1) == byte(1));
      if (checked > 2) match &= load(at + 2) == byte(2);
      if (checked > 3) match &= load(at + 3) == byte(3);
      if (text_scan_detail::Any(match)) break;
    }
  }
#endif
  return bytes.find(pattern, from);
}

namespace text_scan_detail {
// Whether the line end at k is lone: an LF that follows no CR, or a CR that no LF follows.
template <class Char>
bool LoneLineEndAt(const Char* t, std::size_t n, std::size_t k) {
  if (t[k] == Char('\n')) return k == 0 || t[k - 1] != Char('\r');
  return t[k] == Char('\r') && (k + 1 == n || t[k + 1] != Char('\n'));
}

#if !defined(__GNUC__)
using ByteVector = void;  // no vector code: the block loop below is left out
using Vector = void;
#endif

#if defined(__GNUC__)
// The lanes of `v` that hold a lone line end, given the characters one before and one after
// each lane.
template <class V>
auto LoneLineEnds(V v, V before, V after) {
  return ((v == '\n') & (before != '\r')) | ((v == '\r') & (after != '\n'));
}
#endif

template <class Char, class V>
std::size_t CountLoneLineEnds(const Char* t, std::size_t n) {
  if (n == 0) return 0;
  std::size_t count = LoneLineEndAt(t, n, 0);
  std::size_t i = 1;
#if defined(__GNUC__)
  constexpr std::size_t kLanes = 16 / sizeof(Char);
  const auto load = [t](std::size_t at) {
    V v;
    std::memcpy(&v, t + at, sizeof v);
    return v;
  };
  // A block [i, i + 16) reads one character before it and one after it. Each lane counts its
  // lone ends (a mask lane is all ones, minus one adds one); the lanes are added up before a
  // byte's count could overflow.
  while (i + kBlock + 1 <= n) {
    V lanes{};  // unsigned, so that the subtraction is defined to wrap
    for (int blocks = 0; blocks < 255 && i + kBlock + 1 <= n; ++blocks, i += kBlock) {
      for (std::size_t part = 0; part < kBlock; part += kLanes) {
        const V v = load(i + part);
        lanes -= std::bit_cast<V>(LoneLineEnds(v, load(i + part - 1), load(i + part + 1)));
      }
    }
    for (std::size_t lane = 0; lane < kLanes; ++lane) count += lanes[lane];
  }
#endif
  for (; i < n; ++i) count += LoneLineEndAt(t, n, i);
  return count;
}
}  // namespace text_scan_detail

// The number of lone line ends (each becomes a CR LF pair when line ends are made whole).
// Blocks of sixteen are tested against their neighbours and counted at once.
inline std::size_t CountLoneLineEnds(std::string_view bytes) {
  return text_scan_detail::CountLoneLineEnds<char, text_scan_detail::ByteVector>(bytes.data(), bytes.size());
}
inline std::size_t CountLoneLineEnds(std::u32string_view text) {
  return text_scan_detail::CountLoneLineEnds<char32_t, text_scan_detail::Vector>(text.data(), text.size());
}

namespace text_scan_detail {
// The last CR or LF before `before`, or npos; blocks of sixteen with none are passed at once.
template <class Char, class V>
std::size_t LastLineEnd(const Char* t, std::size_t before) {
  std::size_t i = before;
#if defined(__GNUC__)
  constexpr std::size_t kLanes = 16 / sizeof(Char);
  for (; i >= kBlock; i -= kBlock) {
    decltype(V{} == V{}) ends{};
    for (std::size_t part = 0; part < kBlock; part += kLanes) {
      V v;
      std::memcpy(&v, t + i - kBlock + part, sizeof v);
      ends |= (v == '\r') | (v == '\n');
    }
    if (Any(ends)) break;
  }
#endif
  while (i > 0) {
    --i;
    if (t[i] == Char('\r') || t[i] == Char('\n')) return i;
  }
  return std::string_view::npos;
}

template <class Char, class V>
void PairLineEndsInPlace(std::basic_string<Char>& text, std::size_t lone) {
  if (lone == 0) return;
  const std::size_t n = text.size();
  text.resize(n + lone);
  Char* const t = text.data();
  // From the end: the text between line ends moves up by the pairs made after it, in one
  // piece; once nothing is left to move, the rest is where it belongs.
  std::size_t to = n + lone;  // from here on the text is in place
  std::size_t i = n;          // before here it is where it was
  Char after = 0;             // the character that stood at i (none past the end)
  while (to > i) {
    const std::size_t k = LastLineEnd<Char, V>(t, i);
    const std::size_t run = k == std::string_view::npos ? i : i - k - 1;
    if (run > 0) {
      after = t[i - run];
      to -= run;
      std::memmove(t + to, t + i - run, run * sizeof(Char));
    }
    if (k == std::string_view::npos) break;  // reached only with a count too large
    const Char c = t[k];
    if (c == Char('\n')) {
      t[--to] = Char('\n');
      if (k == 0 || t[k - 1] != Char('\r')) t[--to] = Char('\r');
    } else {
      if (after != Char('\n')) t[--to] = Char('\n');
      t[--to] = Char('\r');
    }
    after = c;
    i = k;
  }
}
}  // namespace text_scan_detail

// PairLineEndsInPlace of a wide text (source_bytes.h).
inline void PairLineEndsInPlace(std::u32string& text, std::size_t lone) {
  text_scan_detail::PairLineEndsInPlace<char32_t, text_scan_detail::Vector>(text, lone);
}

namespace text_scan_detail {
// ExpandTabsInPlace of bytes or wide text; `last_tab(t, before)` finds the last tab before a
// position (npos when none).
template <class Char, class LastTab>
void ExpandTabsInPlace(std::basic_string<Char>& text, std::size_t tabs, std::size_t width, LastTab last_tab) {
  if (tabs == 0) return;
  // From the end, so that every run of text moves right over text already moved.
  const std::size_t old_length = text.size();
  text.resize(old_length + tabs * (width - 1));
  Char* const t = text.data();
  std::size_t end = old_length;  // text before `end` is still where it was
  std::size_t write = text.size();
  for (std::size_t tab = last_tab(t, end); tab != std::string_view::npos; tab = last_tab(t, tab)) {
    const std::size_t run = end - tab - 1;
    write -= run;
    std::memmove(t + write, t + tab + 1, run * sizeof(Char));
    write -= width;
    std::fill(t + write, t + write + width, Char(' '));
    end = tab;
  }
}
}  // namespace text_scan_detail

// ExpandTabsInPlace of a wide text (source_bytes.h).
inline void ExpandTabsInPlace(std::u32string& text, std::size_t tabs, std::size_t width) {
  text_scan_detail::ExpandTabsInPlace(text, tabs, width, [n = text.size()](const char32_t* t, std::size_t before) {
    return FindLastChar(std::u32string_view(t, n), U'\t', before);
  });
}

// Calls `found(i)` for the CR of each CR LF pair in [from, to) of a narrow text, in order,
// while it returns true; false when a CR or an LF there is no part of such a pair (or `found`
// refused one). `from` starts the text or follows an LF. Sixty-four bytes are looked at a
// step, their CRs and LFs as two masks: the pairs are whole where the LFs are the CRs moved
// on by one (a CR that ends a step wants the next to start with an LF), so a step tests once
// instead of visiting every line end twice.
template <class Found>
bool ForEachCrLfPair(std::string_view narrow, std::size_t from, std::size_t to, Found found) {
  const char* t = narrow.data();
  std::size_t i = from;
  bool want_lf = false;  // the last step ended with a CR
#if defined(__SSE2__)
  const __m128i cr_byte = _mm_set1_epi8('\r');
  const __m128i lf_byte = _mm_set1_epi8('\n');
  for (; i + 64 <= to; i += 64) {
    std::uint64_t cr = 0, lf = 0;
    for (unsigned k = 0; k < 4; ++k) {
      const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(t + i + 16 * k));
      cr |= std::uint64_t{static_cast<std::uint16_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, cr_byte)))} << (16 * k);
      lf |= std::uint64_t{static_cast<std::uint16_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, lf_byte)))} << (16 * k);
    }
    if (lf != ((cr << 1) | std::uint64_t{want_lf})) return false;
    want_lf = (cr >> 63) != 0;
    for (; cr != 0; cr &= cr - 1) {
      if (!found(i + static_cast<std::size_t>(std::countr_zero(cr)))) return false;
    }
  }
#endif
  if (want_lf) {
    if (i == to || t[i] != '\n') return false;
    ++i;
  }
  for (; i < to; ++i) {
    if (t[i] == '\n') return false;
    if (t[i] != '\r') continue;
    if (i + 1 == to || t[i + 1] != '\n' || !found(i)) return false;
    ++i;
  }
  return true;
}

// How often `c` occurs in `bytes`: sixteen bytes a step, each lane counting its own (the
// lanes added up before one could overflow).
inline std::size_t CountByte(std::string_view bytes, char c) {
  std::size_t count = 0;
  std::size_t i = 0;
  const std::size_t n = bytes.size();
#if defined(__GNUC__)
  using V = text_scan_detail::ByteVector;
  constexpr std::size_t kStep = sizeof(V);
  while (i + kStep <= n) {
    V lanes{};
    for (int steps = 0; steps < 255 && i + kStep <= n; ++steps, i += kStep) {
      V v;
      std::memcpy(&v, bytes.data() + i, sizeof v);
      lanes -= std::bit_cast<V>(v == static_cast<unsigned char>(c));
    }
    for (std::size_t lane = 0; lane < kStep; ++lane) count += lanes[lane];
  }
#endif
  for (; i < n; ++i) count += bytes[i] == c;
  return count;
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

// The character at `i` of a wide text or of a narrow one (whose bytes read unsigned).
inline char32_t CharAt(std::u32string_view text, std::size_t i) { return text[i]; }
inline char32_t CharAt(std::string_view narrow, std::size_t i) { return static_cast<unsigned char>(narrow[i]); }

}  // namespace tessaline
