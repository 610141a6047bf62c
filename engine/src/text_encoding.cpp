#include "tessaline/text_encoding.h"
#include "text_scan.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tessaline {
namespace {

// Characters of the bytes 0x80..0x9F in code page 1252; the five unassigned bytes keep their
// C1 control, as Windows' own conversion does.
constexpr std::array<char32_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

constexpr unsigned char kNoByte = 0x81;

}  // namespace

std::optional<unsigned char> ToWindows1252(char32_t c) {
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<unsigned char>(c);
  for (std::size_t i = 0; i < kHighControls.size(); ++i) {
    if (kHighControls[i] == c) return static_cast<unsigned char>(0x80 + i);
  }
  return std::nullopt;
}

char32_t FromWindows1252(unsigned char byte) {
  if (byte >= 0x80 && byte <= 0x9F) return kHighControls[byte - 0x80];
  return byte;
}

unsigned char EightBitOf(char32_t c) {
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<unsigned char>(c);
  auto byte = ToWindows1252(c);
  return byte ? *byte : kNoByte;
}

void WriteEightBitForm(std::u32string_view text, char* out, bool upper_case) {
  const char32_t* const in = text.data();
  const std::size_t n = text.size();
  // Only ASCII letters change case: 32 off a byte from a to z, nothing off the others (with no
  // case change, the test is against 0x80, which no ASCII byte reaches).
  const unsigned char lower_a = upper_case ? 'a' : 0x80;
  const auto byte = [lower_a](char32_t c) {
    if (c >= 0x80) return static_cast<char>(EightBitOf(c));
    const auto b = static_cast<unsigned char>(c);
    return static_cast<char>(b - (static_cast<unsigned char>(b - lower_a) < 26 ? 'a' - 'A' : 0));
  };
  std::size_t i = 0;
#if defined(__GNUC__)
  // Sixteen characters at a time; a group of ASCII alone is narrowed and cased in vector code.
  using Bytes = unsigned char __attribute__((vector_size(16)));
  for (; i + 16 <= n; i += 16) {
    using text_scan_detail::Load;
    const auto any = Load(in + i) | Load(in + i + 4) | Load(in + i + 8) | Load(in + i + 12);
    if (!text_scan_detail::Any(any > 0x7F)) {
#if defined(__SSE2__)
      // Signed packs keep values below 0x80 as they are.
      const auto* at = reinterpret_cast<const __m128i*>(in + i);
      const __m128i low = _mm_packs_epi32(_mm_loadu_si128(at), _mm_loadu_si128(at + 1));
      const __m128i high = _mm_packs_epi32(_mm_loadu_si128(at + 2), _mm_loadu_si128(at + 3));
      Bytes b;
      const __m128i packed = _mm_packus_epi16(low, high);
      std::memcpy(&b, &packed, sizeof b);
#else
      using Wide = std::uint32_t __attribute__((vector_size(64)));
      Wide wide;
      std::memcpy(&wide, in + i, sizeof wide);
      Bytes b = __builtin_convertvector(wide, Bytes);
#endif
      b -= static_cast<Bytes>(static_cast<Bytes>(b - lower_a) < 26) & static_cast<unsigned char>('a' - 'A');
      std::memcpy(out + i, &b, sizeof b);
    } else {
      for (std::size_t k = 0; k < 16; ++k) out[i + k] = byte(in[i + k]);
    }
  }
#endif
  for (; i < n; ++i) out[i] = byte(in[i]);
}

void WriteEightBitForm(std::string_view narrow, char* out, bool upper_case) {
  if (!upper_case) {
    std::memcpy(out, narrow.data(), narrow.size());
    return;
  }
  const std::size_t n = narrow.size();
  for (std::size_t i = 0; i < n; ++i) {  // vector code: no branch in the loop
    const auto b = static_cast<unsigned char>(narrow[i]);
    out[i] = static_cast<char>(b - (static_cast<unsigned char>(b - 'a') < 26 ? 'a' - 'A' : 0));
  }
}

std::string EightBitForm(std::u32string_view text, std::string_view suffix, bool upper_case) {
  std::string bytes(text.size() + suffix.size(), '\0');
  WriteEightBitForm(text, bytes.data(), upper_case);
  suffix.copy(bytes.data() + text.size(), suffix.size());
  return bytes;
}

void UpperCaseAscii(std::string& bytes) {
  for (char& c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    c = static_cast<char>(b - (static_cast<unsigned char>(b - 'a') < 26 ? 'a' - 'A' : 0));
  }
}

namespace {

// The character of the UTF-8 sequence that starts at `i` with a byte that is not ASCII, and the
// sequence's length; nothing for bytes that are no well-formed sequence (an overlong form, a
// surrogate, past U+10FFFF, cut off by the end).
struct Utf8Sequence {
  char32_t c;
  std::size_t length;
};
std::optional<Utf8Sequence> Utf8SequenceAt(const unsigned char* in, std::size_t i, std::size_t n) {
  const unsigned char b0 = in[i];
  std::size_t extra;
  char32_t c;
  char32_t min;
  if ((b0 & 0xE0) == 0xC0) {
    extra = 1, c = b0 & 0x1F, min = 0x80;
  } else if ((b0 & 0xF0) == 0xE0) {
    extra = 2, c = b0 & 0x0F, min = 0x800;
  } else if ((b0 & 0xF8) == 0xF0) {
    extra = 3, c = b0 & 0x07, min = 0x10000;
  } else {
    return std::nullopt;
  }
  if (i + extra >= n) return std::nullopt;
  for (std::size_t k = 1; k <= extra; ++k) {
    const unsigned char b = in[i + k];
    if ((b & 0xC0) != 0x80) return std::nullopt;
    c = (c << 6) | (b & 0x3F);
  }
  if (c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return std::nullopt;
  return Utf8Sequence{c, extra + 1};
}

}  // namespace

std::optional<std::u32string> DecodeUtf8(std::string_view bytes, std::size_t extra_room) {
  // Never more characters than bytes: the room is reserved once. The characters are decoded a
  // stretch at a time into a small buffer and appended, so that the text's memory is written
  // once rather than filled first and overwritten. The room for a few more lets a highlighter
  // add its priming line and last line end in place.
  std::u32string out;
  out.reserve(bytes.size() + extra_room + kTextSlack);
  constexpr std::size_t kStretch = 2048;
  char32_t stretch[kStretch];
  char32_t* const end = stretch + kStretch;
  std::size_t i = 0;
  const std::size_t n = bytes.size();
  const auto* in = reinterpret_cast<const unsigned char*>(bytes.data());
  while (i < n) {
    char32_t* o = stretch;
    while (i < n && o + 8 <= end) {
      // Runs of ASCII go sixteen bytes at a time (widened in vector registers), then eight.
#if defined(__SSE2__)
      for (; i + 16 <= n && o + 16 <= end; i += 16, o += 16) {
        const __m128i sixteen = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
        if (_mm_movemask_epi8(sixteen) != 0) break;
        const __m128i zero = _mm_setzero_si128();
        const __m128i low = _mm_unpacklo_epi8(sixteen, zero);
        const __m128i high = _mm_unpackhi_epi8(sixteen, zero);
        auto* to = reinterpret_cast<__m128i*>(o);
        _mm_storeu_si128(to, _mm_unpacklo_epi16(low, zero));
        _mm_storeu_si128(to + 1, _mm_unpackhi_epi16(low, zero));
        _mm_storeu_si128(to + 2, _mm_unpacklo_epi16(high, zero));
        _mm_storeu_si128(to + 3, _mm_unpackhi_epi16(high, zero));
      }
#endif
      for (std::uint64_t word; i + 8 <= n && o + 8 <= end; i += 8, o += 8) {
        std::memcpy(&word, in + i, 8);
        if ((word & 0x8080808080808080ull) != 0) break;
        for (std::size_t k = 0; k < 8; ++k) o[k] = in[i + k];
      }
      if (i >= n || o + 8 > end) break;
      const unsigned char b0 = in[i];
      if (b0 < 0x80) {
        *o++ = b0;
        ++i;
        continue;
      }
      const std::optional<Utf8Sequence> sequence = Utf8SequenceAt(in, i, n);
      if (!sequence) return std::nullopt;
      *o++ = sequence->c;
      i += sequence->length;
    }
    out.append(stretch, static_cast<std::size_t>(o - stretch));
  }
  return out;
}

std::u32string DecodeWindows1252(std::string_view bytes, std::size_t extra_room) {
  std::u32string out;
  out.reserve(bytes.size() + extra_room + kTextSlack);
  constexpr std::size_t kStretch = 2048;
  char32_t stretch[kStretch];
  for (std::size_t i = 0; i < bytes.size(); i += kStretch) {
    const std::size_t count = std::min(kStretch, bytes.size() - i);
    for (std::size_t k = 0; k < count; ++k) stretch[k] = FromWindows1252(static_cast<unsigned char>(bytes[i + k]));
    out.append(stretch, count);
  }
  return out;
}

std::u32string DecodeInputText(std::string_view bytes, std::size_t extra_room) {
  // UTF-8's byte-order mark is no character of the text: decoding starts after it (rather than
  // taking it out of the decoded text, which would move all of it).
  constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
  const std::string_view after_mark = bytes.starts_with(kUtf8Mark) ? bytes.substr(kUtf8Mark.size()) : bytes;
  if (auto utf8 = DecodeUtf8(after_mark, extra_room)) return std::move(*utf8);
  return DecodeWindows1252(bytes, extra_room);
}

bool IsUtf8(std::string_view bytes) {
  const auto* in = reinterpret_cast<const unsigned char*>(bytes.data());
  const std::size_t n = bytes.size();
  for (std::size_t i = 0; i < n;) {
    if (in[i] < 0x80) {
      ++i;
      continue;
    }
    const std::optional<Utf8Sequence> sequence = Utf8SequenceAt(in, i, n);
    if (!sequence) return false;
    i += sequence->length;
  }
  return true;
}

namespace {

// The position of the first byte at or after `i` that is not ASCII, or n.
std::size_t NextNonAscii(const unsigned char* in, std::size_t i, std::size_t n) {
#if defined(__SSE2__)
  for (; i + 16 <= n; i += 16) {
    const auto bits = static_cast<unsigned>(_mm_movemask_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i))));
    if (bits != 0) return i + static_cast<std::size_t>(std::countr_zero(bits));
  }
#endif
  while (i < n && in[i] < 0x80) ++i;
  return i;
}

// Whether the two bytes at `i` are UTF-8 of a character A0-FF.
bool NarrowUtf8At(const unsigned char* in, std::size_t i, std::size_t n) {
  return i + 1 < n && ((in[i] == 0xC2 && in[i + 1] >= 0xA0 && in[i + 1] <= 0xBF) ||
                       (in[i] == 0xC3 && in[i + 1] >= 0x80 && in[i + 1] <= 0xBF));
}

}  // namespace

bool DecodeInputTextNarrow(std::string& bytes) {
  if (bytes.starts_with("\xEF\xBB\xBF")) return false;
  auto* in = reinterpret_cast<unsigned char*>(bytes.data());
  const std::size_t n = bytes.size();
  const std::size_t first = NextNonAscii(in, 0, n);
  if (first == n) return true;
  // UTF-8 whose characters all fit: C2 A0-BF and C3 80-BF alone, each a byte A0-FF.
  bool fits_as_utf8 = true;
  for (std::size_t i = first; i < n; i = NextNonAscii(in, i + 2, n)) {
    if (!NarrowUtf8At(in, i, n)) {
      fits_as_utf8 = false;
      break;
    }
  }
  if (fits_as_utf8) {
    // Each character's two bytes become one, the ASCII between them moves down whole.
    std::size_t w = first;
    for (std::size_t i = first; i < n;) {
      in[w++] = static_cast<unsigned char>(in[i] == 0xC2 ? in[i + 1] : in[i + 1] + 0x40);
      const std::size_t next = NextNonAscii(in, i + 2, n);
      std::memmove(in + w, in + i + 2, next - (i + 2));
      w += next - (i + 2);
      i = next;
    }
    bytes.resize(w);
    return true;
  }
  // Other UTF-8 holds a character that does not fit; Windows-1252 fits without 80-9F.
  if (IsUtf8(std::string_view(bytes).substr(first))) return false;
  for (std::size_t i = first; i < n; ++i) {
    if (in[i] >= 0x80 && in[i] <= 0x9F) return false;
  }
  return true;
}

std::size_t RoomForTabs(std::string_view bytes, std::size_t tab_width) {
  if (tab_width <= 1) return 0;
  return CountByte(bytes, '\t') * (tab_width - 1);
}

void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (c >> 18)));
    out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

std::string EncodeUtf8(std::u32string_view text) {
  // Mostly ASCII: one byte per character until the first that is not.
  std::string out(text.size(), '\0');
  std::size_t i = 0;
  for (; i < text.size() && text[i] < 0x80; ++i) out[i] = static_cast<char>(text[i]);
  if (i == text.size()) return out;
  out.resize(i);
  out.reserve(text.size() + text.size() / 4);
  for (; i < text.size(); ++i) AppendUtf8(out, text[i]);
  return out;
}

std::string EncodeUtf8FromLatin1(std::string&& latin1) {
  std::size_t high = 0;  // no early exit: the compiler makes vector code of it
  for (const char c : latin1) high += static_cast<unsigned char>(c) >> 7;
  if (high == 0) return std::move(latin1);
  std::string out;
  out.reserve(latin1.size() + high);
  AppendUtf8FromLatin1(out, latin1);
  return out;
}

void AppendUtf8FromLatin1(std::string& out, std::string_view latin1) {
  std::size_t from = 0;
  for (std::size_t i = 0; i < latin1.size(); ++i) {
    // Blocks of ASCII, nearly all of a text, are passed over a block at a time.
    constexpr std::size_t kBlock = 64;
    if (i % kBlock == 0 && latin1.size() - i >= kBlock) {
      unsigned char high = 0;  // no early exit: the compiler makes vector code of it
      for (std::size_t k = i; k < i + kBlock; ++k) high |= static_cast<unsigned char>(latin1[k]);
      if (high < 0x80) {
        i += kBlock - 1;
        continue;
      }
    }
    const auto c = static_cast<unsigned char>(latin1[i]);
    if (c < 0x80) continue;
    out.append(latin1.data() + from, i - from);  // the ASCII before it as it is
    const char pair[2] = {static_cast<char>(0xC0 | (c >> 6)), static_cast<char>(0x80 | (c & 0x3F))};
    out.append(pair, 2);
    from = i + 1;
  }
  out.append(latin1.data() + from, latin1.size() - from);
}

std::u32string U32(std::string_view utf8) {
  auto decoded = DecodeUtf8(utf8);
  return decoded ? std::move(*decoded) : DecodeWindows1252(utf8);
}

}  // namespace tessaline
