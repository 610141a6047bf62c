#pragma once
// The scanners' token list. It holds at most `limit` tokens and is reused by every call;
// a token past the end reads as an empty token of no type, as the stale slots of a fixed
// list would for the colouring rules that look one or two tokens ahead.

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <vector>

#include "tessaline/engine_error.h"

namespace tessaline {

enum class TokenType : std::uint8_t {
  None = 0,
  Comment = 2,
  Equals = 4,
  Paren = 5,
  Colon = 6,
  Quote = 7,
  Word = 8,
  SingleQuoted = 9,
  Slash = 12,
  BraceComment = 14,
  Number = 16,
  Other = 18,
  Dot = 21,
  Hash = 22,
  DocComment = 23,
  Dollar = 24,
};

// A marker token has empty text, start 0 and length 0: it only records that such a token
// stood there.
struct Token {
  std::string_view text;
  std::uint32_t start = 0;
  std::uint32_t length = 0;
  TokenType type = TokenType::None;
};

class TokenList {
 public:
  void Reset(std::size_t limit, std::size_t expected = 0) {
    tokens_.clear();
    tokens_.reserve(std::min(limit, expected));
    limit_ = limit;
  }
  void Append(TokenType type, std::size_t start, std::size_t length, std::string_view text) {
    if (tokens_.size() >= limit_) throw TokenLimitError(limit_);
    tokens_.push_back(Token{text, static_cast<std::uint32_t>(start),
                            static_cast<std::uint32_t>(length), type});
  }
  void AppendMarker(TokenType type, std::size_t start = 0) {
    Append(type, start, 0, std::string_view());
  }
  std::size_t Size() const { return tokens_.size(); }
  const Token& operator[](std::size_t k) const { return k < tokens_.size() ? tokens_[k] : kNone; }

 private:
  static inline const Token kNone{};
  std::vector<Token> tokens_;
  std::size_t limit_ = 0;
};

}  // namespace tessaline
