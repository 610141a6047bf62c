/*
 * Cuts a line of RTF into tokens, one per call, moving the position past exactly the bytes each
 * token covers. Braces and line ends come out as ordinary text, so grouping is left to the caller.
 */
#include "rtf_tokenizer.h"
#include "rtf_chars.h"

namespace tessaline {
namespace {

using rtf::HexValue;
using rtf::IsDigit;
using rtf::IsLetter;

}  // namespace

// Called for every control word and character of every body line, twice: the views are cut
// by hand (the positions are known to be inside the line) rather than by substr's checks.
RtfToken RtfTokenizer::Next() {
  RtfToken t;
  const std::size_t n = s_.size();
  // The position stays put, so further calls give End again.
  if (i_ >= n) return t;
  const char* const s = s_.data();
  const std::size_t begin = i_;
  // A backslash as the last byte counts as text, which keeps the read after it in range.
  if (s[i_] != '\\' || i_ + 1 >= n) {
    t.kind = RtfToken::Kind::Text;
    t.byte = static_cast<unsigned char>(s[i_]);
    ++i_;
  } else {
    const char c = s[i_ + 1];
    if (c == '\\' || c == '{' || c == '}') {
      t.kind = RtfToken::Kind::EscapedChar;
      t.byte = static_cast<unsigned char>(c);
      i_ += 2;
    } else if (IsLetter(c)) {
      t.kind = RtfToken::Kind::ControlWord;
      std::size_t j = i_ + 2;
      while (j < n && IsLetter(s[j])) ++j;
      t.word = std::string_view(s + i_ + 1, j - i_ - 1);
      bool negative = false;
      if (j + 1 < n && s[j] == '-' && IsDigit(s[j + 1])) {
        negative = true;
        ++j;
      }
      if (j < n && IsDigit(s[j])) {
        t.has_param = true;
        long value = 0;
        while (j < n && IsDigit(s[j])) {
          // From nine digits on, the rest are consumed but dropped, so a 32-bit long cannot
          // overflow: 1234567890 gives 123456789.
          if (value < 100000000) value = value * 10 + (s[j] - '0');
          ++j;
        }
        t.param = negative ? -value : value;
      }
      if (j < n && s[j] == ' ') {
        t.delimiter = true;
        ++j;
      }
      i_ = j;
    } else if (c == '\'' && i_ + 3 < n && HexValue(s[i_ + 2]) >= 0 && HexValue(s[i_ + 3]) >= 0) {
      t.kind = RtfToken::Kind::HexChar;
      t.byte = static_cast<unsigned char>(HexValue(s[i_ + 2]) * 16 + HexValue(s[i_ + 3]));
      i_ += 4;
    } else {
      // A \' without two hex digits also lands here, and what follows it is read as new tokens.
      t.kind = RtfToken::Kind::Symbol;
      t.byte = static_cast<unsigned char>(c);
      i_ += 2;
    }
  }
  t.raw = std::string_view(s + begin, i_ - begin);
  return t;
}

}  // namespace tessaline
