#include "delphi_scanner.h"

#include <array>

namespace tessaline {
namespace {

constexpr bool IsWordByte(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

class DelphiScanner {
 public:
  DelphiScanner(std::string_view bytes, TokenList& tokens) : b_(bytes), tokens_(tokens) {}

  void Run() {
    const std::size_t n = b_.size();
    std::size_t i = 0;
    while (i < n) {
      const auto c = static_cast<unsigned char>(b_[i]);
      if (c == '{' && !in_literal_) {
        FlushWordOrQuote(i);
        i = ReadBraceComment(i);
        Restart();
      } else if (c == '/' && !in_literal_ && i + 1 < n && b_[i + 1] == '/') {
        FlushWordOrQuote(i);
        i = ReadLineComment(i);
        Restart();
      } else {
        Step(c, i);
        i = RestOfRun(i);
      }
    }
  }

 private:
  using T = TokenType;

  // Bytes that only lengthen the token they follow when one of their kind went before: word
  // bytes after a word byte, other bytes after an other byte.
  enum Kind : unsigned char { kWord, kOther, kSpecial };
  static constexpr std::array<Kind, 256> kKinds = [] {
    std::array<Kind, 256> kinds{};
    for (int c = 0; c < 256; ++c) {
      const bool special = c == '\r' || c == '"' || c == '\'' || c == '{' || c == '/';
      kinds[static_cast<std::size_t>(c)] = IsWordByte(static_cast<unsigned char>(c)) ? kWord : special ? kSpecial : kOther;
    }
    return kinds;
  }();
  // Past the bytes after `i` of the kind of the byte at `i`, which Step has taken.
  std::size_t RestOfRun(std::size_t i) {
    const Kind kind = kKinds[static_cast<unsigned char>(b_[i])];
    std::size_t end = i + 1;
    if (kind == kSpecial) return end;
    while (end < b_.size() && kKinds[static_cast<unsigned char>(b_[end])] == kind) ++end;
    length_ += end - i - 1;
    return end;
  }

  void FlushWordOrQuote(std::size_t i) {
    if (length_ >= 1 && (type_ == T::Word || type_ == T::Quote)) {
      tokens_.AppendWhole(type_, i - length_, length_);
    }
  }
  void Restart() {
    type_ = T::Word;
    length_ = 0;
  }

  void Step(unsigned char c, std::size_t i) {
    if (c == '\r') {
      FlushWordOrQuote(i);
      length_ = 0;
    } else if (IsWordByte(c)) {
      if (length_ > 0 && type_ == T::Quote) {
        tokens_.AppendMarker(type_);
        length_ = 1;
      } else if (type_ == T::Word || length_ < 1) {
        ++length_;
      } else {
        length_ = 1;
      }
      type_ = T::Word;
    } else if (c == '"') {
      FlushWordOrQuote(i);
      type_ = T::Quote;
    } else if (c == '\'') {
      // The apostrophe only tracks literals (so that "{" and "//" inside one start no
      // comment); it neither ends nor starts a token, and words inside literals stay words.
      in_literal_ = !in_literal_;
    } else {
      if (length_ >= 1 && (type_ == T::Word || type_ == T::Quote)) {
        FlushWordOrQuote(i);
        length_ = 1;
      } else {
        ++length_;
      }
      type_ = T::Other;
    }
  }

  // One token per line of the comment. A segment runs from "{" (later ones from the LF after
  // the previous CR) to the first "}" or CR and also takes in the one or two bytes after that
  // stop. The comment goes on over a line end unless the segment was shorter than two bytes,
  // which is what ends it at an empty line. Returns where scanning resumes.
  std::size_t ReadBraceComment(std::size_t open) {
    const std::size_t n = b_.size();
    std::size_t start = open;
    for (;;) {
      // (find_first_of would call memchr over its set for every byte.)
      std::size_t stop = start;
      while (stop < n && b_[stop] != '}' && b_[stop] != '\r') ++stop;
      if (stop == n) return n;  // no stop before the end of the text
      tokens_.Append(T::BraceComment, start, stop - start + 2, b_.substr(start, stop - start));
      if (b_[stop] == '}' || stop - start < 2) return stop + 1;
      start = stop + 1;
    }
  }

  // From the first "/" to the CR, taking in the CR LF. Returns the position of the LF.
  std::size_t ReadLineComment(std::size_t slash) {
    std::size_t cr = b_.find('\r', slash);
    if (cr == std::string_view::npos) cr = b_.size();
    tokens_.Append(T::Comment, slash, cr - slash + 2, b_.substr(slash, cr - slash));
    return cr + 1;
  }

  std::string_view b_;
  TokenList& tokens_;
  TokenType type_ = T::Word;
  std::size_t length_ = 0;
  bool in_literal_ = false;
};

}  // namespace

void ScanDelphi(std::string_view bytes, TokenList& tokens) { DelphiScanner(bytes, tokens).Run(); }

}  // namespace tessaline
