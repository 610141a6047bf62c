#include "rtf_tokenizer.h"
#include "rtf_chars.h"

namespace tessaline {
namespace {

using rtf::HexValue;
using rtf::IsDigit;
using rtf::IsLetter;

}  // namespace

RtfToken RtfTokenizer::Next() {
  RtfToken t;
  const std::size_t n = s_.size();
  if (i_ >= n) return t;
  const std::size_t begin = i_;
  if (s_[i_] != '\\' || i_ + 1 >= n) {
    t.kind = RtfToken::Kind::Text;
    t.byte = static_cast<unsigned char>(s_[i_]);
    ++i_;
  } else {
    const char c = s_[i_ + 1];
    if (c == '\\' || c == '{' || c == '}') {
      t.kind = RtfToken::Kind::EscapedChar;
      t.byte = static_cast<unsigned char>(c);
      i_ += 2;
    } else if (c == '\'' && i_ + 3 < n && HexValue(s_[i_ + 2]) >= 0 &&
               HexValue(s_[i_ + 3]) >= 0) {
      t.kind = RtfToken::Kind::HexChar;
      t.byte = static_cast<unsigned char>(HexValue(s_[i_ + 2]) * 16 + HexValue(s_[i_ + 3]));
      i_ += 4;
    } else if (IsLetter(c)) {
      t.kind = RtfToken::Kind::ControlWord;
      std::size_t j = i_ + 1;
      while (j < n && IsLetter(s_[j])) ++j;
      t.word = s_.substr(i_ + 1, j - i_ - 1);
      bool negative = false;
      if (j < n && s_[j] == '-' && j + 1 < n && IsDigit(s_[j + 1])) {
        negative = true;
        ++j;
      }
      if (j < n && IsDigit(s_[j])) {
        t.has_param = true;
        long value = 0;
        while (j < n && IsDigit(s_[j])) {
          if (value < 100000000) value = value * 10 + (s_[j] - '0');
          ++j;
        }
        t.param = negative ? -value : value;
      }
      if (j < n && s_[j] == ' ') {
        t.delimiter = true;
        ++j;
      }
      i_ = j;
    } else {
      t.kind = RtfToken::Kind::Symbol;
      t.byte = static_cast<unsigned char>(c);
      i_ += 2;
    }
  }
  t.raw = s_.substr(begin, i_ - begin);
  return t;
}

}  // namespace tessaline
