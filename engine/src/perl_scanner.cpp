#include "perl_scanner.h"

namespace tessaline {
namespace {

class PerlScanner {
 public:
  PerlScanner(std::string_view bytes, TokenList& tokens) : b_(bytes), tokens_(tokens) {}

  void Run() {
    const std::size_t n = b_.size();
    std::size_t i = 0;
    while (i < n) {
      const auto c = static_cast<unsigned char>(b_[i]);
      if (c == '"' && !inside_angle_) {
        FlushWord(i);
        i = ReadDoubleQuoted(i);
        Restart();
      } else if (c == '\'') {
        FlushWord(i);
        i = ReadSingleQuoted(i);
        Restart();
      } else if (c == '#' && !in_variable_ && !inside_angle_) {
        FlushWord(i);
        i = ReadComment(i);
        Restart();
      } else {
        Step(c, i);
        ++i;
      }
    }
  }

 private:
  using T = TokenType;

  bool PendingWord() const { return length_ >= 1 && type_ == T::Word; }
  void Flush(std::size_t i) {
    tokens_.AppendWhole(type_, i - length_, length_);
  }
  void FlushWord(std::size_t i) {
    if (PendingWord()) Flush(i);
  }
  void Restart() {
    type_ = T::Word;
    length_ = 0;
  }

  void Step(unsigned char c, std::size_t i) {
    if (c == '\r') {
      if (length_ >= 1 && (type_ == T::Word || type_ == T::Quote)) Flush(i);
      length_ = 0;
      in_variable_ = false;
    } else if ((c >= 'A' && c <= 'Z') || c == '_') {
      if (in_variable_) return;  // variable names are never words
      if (type_ == T::Number) return;
      if (length_ >= 1 &&
          (type_ == T::Quote || type_ == T::Paren || type_ == T::Equals || type_ == T::Dot)) {
        tokens_.AppendMarker(type_);
        length_ = 1;
      } else if (length_ < 1 || type_ == T::Word) {
        ++length_;
      } else {
        length_ = 1;
      }
      type_ = T::Word;
    } else if (c == ' ') {
      in_variable_ = false;
      FlushWord(i);
      Restart();
    } else if (c == '$') {
      in_variable_ = true;
      length_ = 0;
    } else if (c == '<' || c == '>') {
      inside_angle_ = c == '<';
    } else if (c == '"' || c == '#') {
      // Inside angle brackets (or, for "#", a variable name as in $#list) neither starts
      // anything.
    } else {
      if (PendingWord()) {
        Flush(i);
        length_ = 1;
      } else {
        ++length_;
      }
      type_ = T::Other;
    }
  }

  // To the next double quote on the same line, a backslash escaping the byte after it. A line
  // that ends first leaves no token and scanning goes on at its CR.
  std::size_t ReadDoubleQuoted(std::size_t open) {
    const std::size_t n = b_.size();
    for (std::size_t q = open + 1; q < n; ++q) {
      if (b_[q] == '\r') return q;
      if (b_[q] == '\\') {
        ++q;
        if (q < n && b_[q] == '\r') return q;
        continue;
      }
      if (b_[q] == '"') {
        tokens_.Append(T::Quote, open, q - open + 1, b_.substr(open, q - open + 1));
        return q + 1;
      }
    }
    return n;
  }

  // To the next apostrophe anywhere, no escapes. Without one the scan ends.
  std::size_t ReadSingleQuoted(std::size_t open) {
    const std::size_t close = b_.find('\'', open + 1);
    if (close == std::string_view::npos) return b_.size();
    tokens_.Append(T::SingleQuoted, open, close - open + 1, b_.substr(open, close - open + 1));
    return close + 1;
  }

  // From "#" to the CR, taking in the CR LF. Returns the position of the LF.
  std::size_t ReadComment(std::size_t hash) {
    std::size_t cr = b_.find('\r', hash);
    if (cr == std::string_view::npos) cr = b_.size();
    tokens_.Append(T::Comment, hash, cr - hash + 2, b_.substr(hash, cr - hash));
    return cr + 1;
  }

  std::string_view b_;
  TokenList& tokens_;
  TokenType type_ = T::Word;
  std::size_t length_ = 0;
  bool in_variable_ = false;
  bool inside_angle_ = false;
};

}  // namespace

void ScanPerl(std::string_view bytes, TokenList& tokens) { PerlScanner(bytes, tokens).Run(); }

}  // namespace tessaline
