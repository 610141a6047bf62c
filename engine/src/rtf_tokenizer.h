#pragma once
// Splits one line of our RTF body into control words, control symbols and text characters.

#include <cstddef>
#include <string_view>

namespace tessaline {

struct RtfToken {
  enum class Kind {
    End,
    ControlWord,    // \word or \wordN, `delimiter` tells whether a blank was consumed
    EscapedChar,    // \\, \{, \}
    HexChar,        // \'hh
    Symbol,         // any other \x
    Text,           // one ordinary character
  };
  Kind kind = Kind::End;
  std::string_view raw;   // the token's bytes, delimiter included
  std::string_view word;  // ControlWord: the letters
  long param = 0;
  bool has_param = false;
  bool delimiter = false;
  unsigned char byte = 0;  // HexChar: the byte; EscapedChar and Text: the character
};

class RtfTokenizer {
 public:
  explicit RtfTokenizer(std::string_view text) : s_(text) {}
  RtfToken Next();
  std::size_t Position() const { return i_; }
  // Goes on reading at `position` (a caller that took a run of text itself).
  void SkipTo(std::size_t position) { i_ = position; }

 private:
  std::string_view s_;
  std::size_t i_ = 0;
};

}  // namespace tessaline
