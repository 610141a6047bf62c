#include "c_style_scanner.h"

#include <algorithm>
#include <array>

namespace tessaline {
namespace {

bool IsWordByte(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

// (On cache lines of its own: the scanners of two threads, written at every byte or token, may
// otherwise be allocated next to each other.)
class alignas(128) CStyleScanner {
 public:
  CStyleScanner(std::string_view bytes, Language language, TokenList& tokens)
      : b_(bytes), language_(language), tokens_(tokens) {
    for (int c = 0; c < 256; ++c) {
      const auto b = static_cast<char>(c);
      const bool special = b == '\n' || b == '/' || (b == '#' && (Is(Language::C) || Is(Language::Java) || Is(Language::PHP))) ||
                           ((b == '$' || b == '"') && Is(Language::PHP)) || (b == '-' && Is(Language::TSQL));
      kinds_[static_cast<std::size_t>(c)] = IsWordByte(b) ? kWord : special ? kSpecial : kOther;
    }
  }

  // Scans from `from` until `to` (the end of the bytes or a line start) is reached; a comment
  // may take the scan past it (Position tells where it stopped).
  void Run(std::size_t from, std::size_t to) {
    const std::size_t n = b_.size();
    std::size_t i = from;
    while (i < to) {
      const char c = b_[i];
      const char next = i + 1 < n ? b_[i + 1] : '\0';
      if (Is(Language::PHP) && in_string_ && c == '/') {  // no comment starts inside a literal
        ++i;
        continue;
      }
      if (c == '\n') {
        FlushWord(i);
        type_ = TokenType::Word;
        length_ = 0;
      } else if (KindOf(c) == kWord) {
        if (length_ > 0 && type_ != TokenType::Word) {
          tokens_.AppendMarker(type_, i - length_);
          length_ = 1;
        } else {
          ++length_;
        }
        type_ = TokenType::Word;
        i = RestOfRun(i, to, kWord);
        continue;
      } else if (c == '/') {
        FlushWord(i);
        if (next == '/') {
          i = ReadLineComment(i);
          continue;
        }
        if (next == '*') {
          i = ReadBlockComment(i);
          continue;
        }
        type_ = TokenType::Slash;
        length_ = 1;
      } else if (c == '#' && (Is(Language::C) || Is(Language::Java) || Is(Language::PHP))) {
        FlushWord(i);
        type_ = TokenType::Hash;
        length_ = 1;
      } else if (c == '$' && Is(Language::PHP)) {
        FlushWord(i);
        type_ = TokenType::Dollar;
        length_ = 1;
      } else if (c == '"' && Is(Language::PHP)) {
        if (i == 0 || b_[i - 1] != '\\') in_string_ = !in_string_;
      } else if (c == '-' && Is(Language::TSQL)) {
        // A single hyphen changes nothing, so a-b scans as one word.
        if (next == '-') {
          FlushWord(i);
          i = ReadLineComment(i);
          continue;
        }
      } else {
        if (type_ == TokenType::Word && length_ >= 1) {
          FlushWord(i);
          length_ = 1;
        } else {
          ++length_;
        }
        type_ = TokenType::Other;
        i = RestOfRun(i, to, kOther);
        continue;
      }
      ++i;
    }
    position_ = i;
  }

  // The state the LF of a line leaves, for a scan that starts after it.
  void StartAfterLineFeed() {
    type_ = TokenType::Word;
    length_ = 0;
    in_string_ = false;
  }
  // Whether the scan stopped at `at` in the state a line's LF leaves, no literal open.
  bool StoppedAfterLineFeed(std::size_t at) const {
    return position_ == at && type_ == TokenType::Word && length_ == 0 && !in_string_;
  }
  std::size_t Position() const { return position_; }

 private:
  bool Is(Language l) const { return language_ == l; }

  // What a byte does to the scan: a word byte lengthens a word, an other byte lengthens a run
  // of others, the rest (line end, comment and language marks) have rules of their own.
  enum Kind : unsigned char { kWord, kOther, kSpecial };
  Kind KindOf(char c) const { return kinds_[static_cast<unsigned char>(c)]; }
  // Past the bytes after `i` (before `to`) of the kind of the byte at `i`, which has been
  // taken; each of them would only lengthen the token by one.
  std::size_t RestOfRun(std::size_t i, std::size_t to, Kind kind) {
    std::size_t end = i + 1;
    while (end < to && KindOf(b_[end]) == kind) ++end;
    length_ += end - i - 1;
    return end;
  }

  void FlushWord(std::size_t i) {
    if (type_ != TokenType::Word || length_ < 1) return;
    tokens_.AppendWhole(TokenType::Word, i - length_, length_);
  }

  void AfterComment() {
    type_ = TokenType::Word;
    length_ = 0;
  }

  // From the first "/" (or "-") up to the LF, the LF excluded; a C# "///" comment is a doc
  // comment that covers the LF and one character more. Scanning resumes at the LF.
  std::size_t ReadLineComment(std::size_t start) {
    const std::size_t n = b_.size();
    std::size_t lf = b_.find('\n', start);
    if (lf == std::string_view::npos) lf = n;
    const bool doc = Is(Language::CSharp) && start + 2 < n && b_[start + 1] == '/' && b_[start + 2] == '/';
    if (doc) {
      tokens_.Append(TokenType::DocComment, start, lf - start + 2, b_.substr(start, lf - start));
    } else {
      tokens_.Append(TokenType::Comment, start, lf - start, b_.substr(start, lf - start));
    }
    AfterComment();
    return lf;
  }

  // One token per line of the comment, each from the "/" of "/*" to the end of its line (the
  // CR LF included); the last ends one character after the closing "/". Scanning resumes
  // after the closing "*/", or stops at the end of an unclosed comment.
  std::size_t ReadBlockComment(std::size_t start) {
    const std::size_t n = b_.size();
    const std::size_t close = b_.find("*/", start + 2);
    std::size_t from = start;
    AfterComment();
    MakeRoomForLines(start, close == std::string_view::npos ? n : close);
    // A CR past the close is none of this comment's business: the search stops there, so that
    // comments on one long line cost their own length, not the line's.
    const std::string_view body = b_.substr(0, close == std::string_view::npos ? n : close);
    for (;;) {
      const std::size_t cr = body.find('\r', from);
      if (close != std::string_view::npos && (cr == std::string_view::npos || close < cr)) {
        tokens_.Append(TokenType::Comment, start, close + 3 - start, b_.substr(start, close + 2 - start));
        return close + 2;
      }
      if (cr == std::string_view::npos) {
        tokens_.Append(TokenType::Comment, start, n - start, b_.substr(start));
        return n;
      }
      tokens_.Append(TokenType::Comment, start, cr + 2 - start, b_.substr(start, cr - start));
      from = cr + 1;
    }
  }

  // Room for the tokens of a long block comment over [start, end), a line each; those from
  // kLongFrom past its start on are long.
  void MakeRoomForLines(std::size_t start, std::size_t end) {
    constexpr std::size_t kLong = 64 << 10;  // a short one's few tokens fit the room a piece has
    if (end - start < kLong) return;
    const auto crs = [this](std::size_t from, std::size_t to) {
      return static_cast<std::size_t>(std::count(b_.begin() + static_cast<std::ptrdiff_t>(from),
                                                 b_.begin() + static_cast<std::ptrdiff_t>(to), '\r'));
    };
    const std::size_t long_from = std::min(start + TokenList::kLongFrom - 2, end);  // a token takes its CR LF
    // Each CR ends a line's token, and one more ends the comment; each range is counted once.
    const std::size_t long_ones = long_from < end ? crs(long_from, end) + 1 : 0;
    tokens_.MakeRoomForExactly(crs(start, long_from) + std::max<std::size_t>(long_ones, 1), long_ones);
  }

  std::string_view b_;
  Language language_;
  TokenList& tokens_;
  std::array<Kind, 256> kinds_{};
  TokenType type_ = TokenType::Word;
  std::size_t length_ = 0;
  bool in_string_ = false;
  std::size_t position_ = 0;
};

}  // namespace

class CStyleScanning::State : public CStyleScanner {
 public:
  using CStyleScanner::CStyleScanner;
};

CStyleScanning::CStyleScanning(std::string_view bytes, Language language, TokenList& tokens)
    : state_(std::make_unique<State>(bytes, language, tokens)) {}
CStyleScanning::~CStyleScanning() = default;
void CStyleScanning::Run(std::size_t from, std::size_t to) { state_->Run(from, to); }
std::size_t CStyleScanning::Position() const { return state_->Position(); }
void CStyleScanning::StartAfterLineFeed() { state_->StartAfterLineFeed(); }
bool CStyleScanning::StoppedAfterLineFeed(std::size_t at) const { return state_->StoppedAfterLineFeed(at); }

std::size_t CStyleSplitPoint(std::string_view bytes, std::size_t at) {
  // A line with no "/" before the split: no comment token of it reaches past its LF.
  std::size_t line = bytes.rfind('\n', at);
  line = line == std::string_view::npos ? 0 : line + 1;
  for (std::size_t lf = bytes.find('\n', line); lf != std::string_view::npos && lf + 1 < bytes.size();
       lf = bytes.find('\n', line)) {
    if (bytes.substr(line, lf - line).find('/') == std::string_view::npos && line > 0) return lf + 1;
    line = lf + 1;
  }
  return 0;
}

}  // namespace tessaline
