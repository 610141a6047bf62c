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

// Room for the tokens of `scanned` without regrowing (and copying, which would hold the old
// and the new list at once): up to a token per byte. Reserved pages never written cost nothing.
inline std::size_t ExpectedTokens(std::string_view scanned) { return scanned.size() + 16; }

// Room for the tokens of a piece of typical source, about a token for every four bytes: a list
// read piece by piece is reused for every piece, and a piece with more tokens regrows it once.
// (Room for a token per byte in each of the lists, never written, pushed what is allocated
// after them onto another huge page.) A long piece (a long line) gets ExpectedTokens: a list
// that regrows holds its old and its new memory at once.
inline std::size_t TypicalTokens(std::string_view piece) {
  return piece.size() < (1u << 20) ? piece.size() / 4 + 16 : ExpectedTokens(piece);
}

// The scanners' tokens. A token's text always begins at its start in the scanned bytes and is
// its whole length or falls short of it by a line end, so the list keeps an offset and a
// length with the shortfall (8 bytes a token, not a view of its own) and gives out tokens with
// their text filled in.
// (On cache lines of its own: the scanners of two threads append to lists side by side, each
// append writes the list's fields, and two lists on one line would have the threads take it from
// each other at every token. 128 bytes: a line and the one fetched with it.)
class alignas(128) TokenList {
 public:
  // Empties the list for a scan of `scanned`, with room for `expected` tokens.
  void Reset(std::size_t limit, std::string_view scanned, std::size_t expected = 0) {
    dropped_ = 0;
    tokens_.clear();
    tokens_.reserve(std::min(limit, expected));
    long_tokens_.clear();
    limit_ = limit;
    scanned_ = scanned;
  }
  // `text` is a piece of the scanned bytes that begins at `start` (its length may differ from
  // `length`: a comment's text leaves out the line end it covers).
  void Append(TokenType type, std::size_t start, std::size_t length, std::string_view text) {
    if (Size() >= limit_) throw TokenLimitError(limit_);
    const auto length32 = static_cast<std::uint32_t>(length);
    const auto text_length = static_cast<std::uint32_t>(text.size());
    std::uint32_t packed = 0;
    if (length32 < kLongLength && text_length <= length32 && length32 - text_length <= kMostShortfall) {
      packed = length32 << 10 | (length32 - text_length) << 8;
    } else {
      long_tokens_.push_back({static_cast<std::uint32_t>(Size()), length32, text_length});
      packed = kLongLength << 10;
    }
    tokens_.push_back(Stored{static_cast<std::uint32_t>(start), packed | static_cast<std::uint32_t>(type)});
  }
  // A token whose text is all of it (the scanners' words, numbers and marks): Append without
  // its tests of the text, for most tokens.
  // (Inlined into the scanners' loops, a call for each of a third of the bytes; with room
  // reserved, the store is all there is to it.)
  [[gnu::always_inline]] void AppendWhole(TokenType type, std::size_t start, std::size_t length) {
    if (length < kLongLength && dropped_ + tokens_.size() < limit_ &&
        tokens_.size() < tokens_.capacity()) [[likely]] {
      tokens_.push_back(Stored{static_cast<std::uint32_t>(start),
                               static_cast<std::uint32_t>(length) << 10 | static_cast<std::uint32_t>(type)});
      return;
    }
    AppendWholeSlowly(type, start, length);
  }
  [[gnu::noinline]] void AppendWholeSlowly(TokenType type, std::size_t start, std::size_t length) {
    Append(type, start, length, scanned_.substr(start, length));
  }
  void AppendMarker(TokenType type, std::size_t start = 0) {
    Append(type, start, 0, std::string_view());
  }
  // Forgets the tokens before `k` (a list read piece by piece keeps only those still to be
  // read); the others keep their numbers.
  void DropBefore(std::size_t k) {
    if (k <= dropped_) return;
    const std::size_t count = std::min(k - dropped_, tokens_.size());
    tokens_.erase(tokens_.begin(), tokens_.begin() + static_cast<std::ptrdiff_t>(count));
    dropped_ += count;
    const auto kept = std::lower_bound(long_tokens_.begin(), long_tokens_.end(), dropped_,
                                       [](const LongToken& t, std::size_t index) { return t.token < index; });
    long_tokens_.erase(long_tokens_.begin(), kept);
  }
  // Room for `more` tokens after those kept, so that they are appended without regrowing (a
  // list that regrows holds its old and its new memory at once). A list read piece by piece
  // usually keeps few tokens and needs room for a piece, not for the whole text: a quarter
  // more, so that pieces a little longer than the first (they end at a line end) do not move
  // it. One that keeps many (tokens that wait for others) at least doubles, so that the tokens
  // are not copied again for every piece.
  void MakeRoomFor(std::size_t more) {
    const std::size_t wanted = std::min(more, limit_ - std::min(limit_, Size()));
    if (tokens_.capacity() - tokens_.size() >= wanted) return;
    tokens_.reserve(tokens_.size() + wanted + std::max(wanted / 4, tokens_.size()));
  }
  // Room for `more` tokens after those kept, `long_ones` of them long (kLongFrom and more), all
  // taken exactly: a block comment over many lines appends a token a line in one scan, and a
  // list that doubled as it went held up to three times their memory at once.
  void MakeRoomForExactly(std::size_t more, std::size_t long_ones) {
    const std::size_t wanted = std::min(more, limit_ - std::min(limit_, Size()));
    if (tokens_.capacity() - tokens_.size() < wanted) tokens_.reserve(tokens_.size() + wanted);
    long_ones = std::min(long_ones, wanted);
    if (long_tokens_.capacity() - long_tokens_.size() < long_ones) long_tokens_.reserve(long_tokens_.size() + long_ones);
  }
  // Gives the memory back (the next Reset takes it again).
  void Release() {
    dropped_ = 0;
    std::vector<Stored>().swap(tokens_);
    std::vector<LongToken>().swap(long_tokens_);
    scanned_ = {};
  }
  // The tokens appended since the list was reset, those dropped included.
  std::size_t Size() const { return dropped_ + tokens_.size(); }
  // The type of token k alone (None past the end or dropped), without its text.
  TokenType TypeAt(std::size_t k) const {
    const Stored* s = StoredAt(k);
    return s == nullptr ? TokenType::None : static_cast<TokenType>(s->packed & 0xFF);
  }
  // Token k (one dropped reads as past the end does).
  Token operator[](std::size_t k) const {
    const Stored* stored = StoredAt(k);
    if (stored == nullptr) return Token{};
    const Stored& s = *stored;
    std::uint32_t length = s.packed >> 10;
    std::uint32_t text_length = length - (s.packed >> 8 & kMostShortfall);
    if (length == kLongLength) {
      const LongToken& long_token = LongTokenAt(k);
      length = long_token.length;
      text_length = long_token.text_length;
    }
    // Append took the text from the scanned bytes at `start`: it lies inside them.
    return Token{text_length == 0 ? std::string_view() : std::string_view(scanned_.data() + s.start, text_length),
                 s.start, length, static_cast<TokenType>(s.packed & 0xFF)};
  }

  // Tokens this long and longer (a comment of 4 MiB and more) are kept apart, with their
  // lengths, as are texts that fall short of their token by more than a line end.
  static constexpr std::size_t kLongFrom = (1u << 22) - 1;

 private:
  static constexpr std::uint32_t kLongLength = kLongFrom;
  static constexpr std::uint32_t kMostShortfall = 3;
  struct Stored {
    std::uint32_t start;
    std::uint32_t packed;  // the length, the text's shortfall in two bits, the type's byte
  };
  struct LongToken {
    std::uint32_t token;
    std::uint32_t length;
    std::uint32_t text_length;
  };
  // Token k as stored; nothing past the end or dropped.
  const Stored* StoredAt(std::size_t k) const {
    // A dropped token's place wraps round to a number past the list.
    const std::size_t at = k - dropped_;
    return at < tokens_.size() ? &tokens_[at] : nullptr;
  }
  const LongToken& LongTokenAt(std::size_t k) const {
    const auto it = std::lower_bound(long_tokens_.begin(), long_tokens_.end(), k,
                                     [](const LongToken& t, std::size_t index) { return t.token < index; });
    return *it;
  }

  std::vector<Stored> tokens_;
  std::vector<LongToken> long_tokens_;  // in token order
  std::size_t dropped_ = 0;            // tokens forgotten from the front
  std::size_t limit_ = 0;
  std::string_view scanned_;
};

}  // namespace tessaline
