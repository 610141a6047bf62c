#include "vb_family_scanner.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <span>
#include <string>
#include <vector>

#include "part_starts.h"
#include "side_by_side.h"
#include "tessaline/text_encoding.h"
#include "text_scan.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tessaline {
namespace {

constexpr unsigned char kCR = '\r';
constexpr unsigned char kLF = '\n';

bool IsAnyOf(TokenType t, std::initializer_list<TokenType> set) {
  for (TokenType s : set) {
    if (t == s) return true;
  }
  return false;
}

// Every "REM " after `before` in `s` (left to right, matches not overlapping) becomes "'    ":
// the same as replacing each `before` + "REM " by "'    ". (Upper-cased code is full of R's:
// the search tests all four bytes at once.)
void BlankOutRem(std::span<char> s, char before) {
  const std::string_view bytes(s.data(), s.size());
  std::size_t free_from = 0;  // where the next match may begin
  for (std::size_t at = FindBytes(bytes, "REM ", 1); at != std::string::npos; at = FindBytes(bytes, "REM ", at + 1)) {
    if (s[at - 1] != before || at - 1 < free_from) continue;
    std::memcpy(s.data() + at - 1, "'    ", 5);
    free_from = at + 4;
  }
}

// Both of the copy's REM rules over lines of it, `s` starting with the byte before their first
// (the LF before it, or a byte that is neither blank nor LF at the text's start).
void BlankOutRems(std::span<char> s) {
  BlankOutRem(s, ' ');
  BlankOutRem(s, '\n');
}

// (On cache lines of its own: the scanners of two threads, written at every byte or token, may
// otherwise be allocated next to each other.)
class alignas(128) VbScanner {
 public:
  VbScanner(std::string_view bytes, VbDialect dialect, TokenList& tokens)
      : b_(bytes), net_(dialect == VbDialect::Net), tokens_(tokens) {}

  // Scans from now on `bytes`, which stand at `base` in the text: the tokens' starts are
  // positions in the text.
  void SetBytes(std::string_view bytes, std::size_t base) {
    b_ = bytes;
    base_ = base;
  }

  // Scans [from, to); `to` is the end of the bytes or a line start.
  void Run(std::size_t from, std::size_t to) {
    const std::size_t n = to;
    std::size_t i = from;
    while (i < n) {
      const auto c = static_cast<unsigned char>(b_[i]);
      if (net_ && in_string_ && c != '"' && c != kLF) {
        // The rest of a VB.Net literal makes no token up to its quote or the line's end.
        i = NextQuoteOrLineFeed(i + 1, n);
        continue;
      }
      if (c == '\'') {
        if (in_string_) {  // an apostrophe inside a literal starts no comment
          ++i;
          continue;
        }
        if (length_ > 0) Flush(i);
        i = ReadComment(i);
        type_ = T::Comment;
        continue;
      }
      if (type_ == T::Word && length_ > 0 && IsWordLetter(c)) {
        // The rest of a word: each letter would only lengthen it (Step's letter rule).
        std::size_t end = i + 1;
        while (end < n && IsWordLetter(static_cast<unsigned char>(b_[end]))) ++end;
        length_ += end - i;
        i = end;
        // Most words end at a blank: Step's last rule writes the word and starts a run of
        // blanks and operators there.
        if (i < n && b_[i] == ' ' && !(net_ && in_string_)) {
          Flush(i);
          type_ = T::Other;
          length_ = 1;
          i = OtherRun(i + 1, n);
        }
        continue;
      }
      Step(c, i);
      ++i;
      if (type_ == T::Other && kOtherBytes[c]) i = OtherRun(i, n);
    }
  }

  // The state the LF of a line leaves, for a scan that starts after it.
  void StartAfterLineFeed(bool in_string) {
    type_ = net_ ? T::Word : T::Other;
    length_ = 0;
    in_string_ = in_string;
  }
  bool InString() const { return in_string_; }
  bool AfterLineFeed() const { return length_ == 0 && type_ == (net_ ? T::Word : T::Other); }

 private:
  using T = TokenType;

  static bool IsWordLetter(unsigned char c) { return (c >= 'A' && c <= 'Z') || c == '$'; }

  // The first quote or LF in [i, n), or n; sixteen bytes a step.
  std::size_t NextQuoteOrLineFeed(std::size_t i, std::size_t n) const {
#if defined(__SSE2__)
    const __m128i quote = _mm_set1_epi8('"'), lf = _mm_set1_epi8(static_cast<char>(kLF));
    for (; i + 16 <= n; i += 16) {
      const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b_.data() + i));
      const auto bits = static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(v, quote), _mm_cmpeq_epi8(v, lf))));
      if (bits != 0) return i + static_cast<std::size_t>(std::countr_zero(bits));
    }
#endif
    while (i < n && b_[i] != '"' && static_cast<unsigned char>(b_[i]) != kLF) ++i;
    return i;
  }

  // The rest from `from` of a run of blanks and operators (type_ Other, its bytes before `from`
  // counted): each byte would only lengthen it (Step's last rule), so they are counted without
  // a test of what each is. Most runs end at a letter, which Step's letter rule makes the first
  // of a word; that is taken here too. Returns where scanning goes on.
  std::size_t OtherRun(std::size_t from, std::size_t n) {
    std::size_t end = from;
    while (end < n && kOtherBytes[static_cast<unsigned char>(b_[end])]) ++end;
    length_ += end - from;
    if (end < n && IsWordLetter(static_cast<unsigned char>(b_[end])) && !(net_ && in_string_)) {
      type_ = T::Word;
      length_ = 1;
      ++end;
    }
    return end;
  }

  // The bytes Step takes by its last rule in both dialects (nor does Run take them first).
  static constexpr std::array<bool, 256> kOtherBytes = [] {
    std::array<bool, 256> other{};
    for (int c = 0; c < 256; ++c) {
      const bool letter = (c >= 'A' && c <= 'Z') || c == '$';
      const bool digit = c >= '0' && c <= '9';
      other[static_cast<std::size_t>(c)] = !letter && !digit && c != '\n' && c != ':' && c != '"' &&
                                           c != '(' && c != '.' && c != '=' && c != '_' && c != '\'';
    }
    return other;
  }();

  void Flush(std::size_t i) { tokens_.AppendWhole(type_, base_ + i - length_, length_); }
  void Mark() { tokens_.AppendMarker(type_); }
  bool Pending(std::initializer_list<TokenType> set) const { return length_ >= 1 && IsAnyOf(type_, set); }

  void Step(unsigned char c, std::size_t i) {
    if (c == kLF) {
      if (Pending({T::Quote, T::Word})) Flush(i);
      type_ = net_ ? T::Word : T::Other;
      length_ = 0;
    } else if (c == ':' && !net_) {
      if (i + 1 < b_.size() && b_[i + 1] == '=') return;
      if (length_ > 0) Flush(i);
      type_ = T::Colon;
      length_ = 1;
    } else if ((c >= 'A' && c <= 'Z') || c == '$') {
      if (type_ == T::Number) return;
      const bool marks = net_ ? Pending({T::Paren, T::Dot})
                              : Pending({T::Quote, T::Paren, T::Equals, T::Dot});
      if (marks) {
        Mark();
        length_ = 1;
      } else if (length_ < 1 || type_ == T::Word) {
        ++length_;
      } else {
        length_ = 1;
      }
      type_ = T::Word;
    } else if (c >= '0' && c <= '9') {
      if (length_ > 0 && IsAnyOf(type_, {T::Quote, T::Word})) Mark();
      type_ = T::Number;
      length_ = 1;
    } else if (c == '"') {
      if (length_ > 0 && IsAnyOf(type_, {T::Quote, T::Word, T::Paren, T::Dot})) Flush(i);
      in_string_ = !in_string_;
      type_ = T::Quote;
      length_ = 1;
    } else if (c == '(') {
      if (net_ ? Pending({T::Word, T::Dot}) : Pending({T::Quote, T::Word, T::Dot})) {
        Flush(i);
        length_ = 1;
      } else {
        ++length_;
      }
      type_ = T::Paren;
    } else if (c == '.') {
      if (net_ ? Pending({T::Word, T::Paren}) : Pending({T::Quote, T::Word, T::Paren})) {
        Flush(i);
        length_ = 1;
      } else {
        ++length_;
      }
      type_ = T::Dot;
    } else if (c == '=' && !net_) {
      if (length_ > 0) Flush(i);
      type_ = T::Equals;
      length_ = 1;
    } else if (c == '_') {
      if (Pending({T::Word})) {
        ++length_;
      } else {
        length_ = 1;
      }
    } else {
      if (Pending({T::Word, T::Equals, T::Dot, T::Colon, T::Paren, T::Quote})) {
        Flush(i);
        length_ = 1;
      } else {
        ++length_;
      }
      type_ = T::Other;
    }
  }

  // A comment runs from the apostrophe to the CR and takes in the CR LF; a segment ending in
  // " _" continues it on the next line. Returns where scanning resumes (the LF after the
  // last CR read), or the end of the text.
  std::size_t ReadComment(std::size_t apostrophe) {
    const std::size_t n = b_.size();
    std::size_t start = apostrophe;
    for (;;) {
      std::size_t cr = b_.find(static_cast<char>(kCR), start);
      if (cr == std::string_view::npos) cr = n;
      tokens_.Append(T::Comment, base_ + start, cr - start + 2, b_.substr(start, cr - start));
      if (cr >= n) return n;
      const std::size_t read = cr - start;
      const bool continues = read >= 3 && b_[cr - 2] == ' ' && b_[cr - 1] == '_';
      if (!continues || cr + 1 >= n) return cr + 1;
      start = cr + 1;
    }
  }

  std::string_view b_;
  std::size_t base_ = 0;
  bool net_;
  TokenList& tokens_;
  TokenType type_ = T::Word;
  std::size_t length_ = 0;
  bool in_string_ = false;
};

}  // namespace

void ScanVisualBasicFamily(std::string_view bytes, VbDialect dialect, TokenList& tokens) {
  VbScanner(bytes, dialect, tokens).Run(0, bytes.size());
}

class VisualBasicScanner::State : public VbScanner {
 public:
  State(std::string_view bytes, VbDialect dialect, TokenList& tokens, VbScanInput input)
      : VbScanner(bytes, dialect, tokens), text_(input == VbScanInput::Text ? bytes : std::string_view()) {}

  void RunPiece(std::size_t from, std::size_t to) {
    if (text_.empty()) {
      Run(from, to);
      return;
    }
    // The piece's analysis copy, after the byte before it (which its REM's may read), in room
    // kept from piece to piece.
    const std::size_t size = to - from + 1;
    if (size > room_) {
      room_ = std::max(size, room_ + room_ / 2);
      copy_ = std::make_unique_for_overwrite<char[]>(room_);
    }
    copy_[0] = from == 0 ? '\0' : text_[from - 1];
    WriteEightBitForm(text_.substr(from, to - from), copy_.get() + 1, true);
    BlankOutRems(std::span<char>(copy_.get(), size));
    SetBytes(std::string_view(copy_.get() + 1, size - 1), from);
    Run(0, size - 1);
  }

 private:
  std::string_view text_;  // the text itself, when each piece's copy is made here
  std::unique_ptr<char[]> copy_;
  std::size_t room_ = 0;
};

VisualBasicScanner::VisualBasicScanner(std::string_view bytes, VbDialect dialect, TokenList& tokens,
                                       VbScanInput input)
    : state_(std::make_unique<State>(bytes, dialect, tokens, input)) {}
VisualBasicScanner::~VisualBasicScanner() = default;
void VisualBasicScanner::Run(std::size_t from, std::size_t to) { state_->RunPiece(from, to); }
void VisualBasicScanner::StartAfterLineFeed(bool in_string) { state_->StartAfterLineFeed(in_string); }
bool VisualBasicScanner::AtFreshLineStart() const { return state_->AfterLineFeed() && !state_->InString(); }

std::size_t VisualBasicPieceEnd(std::string_view bytes, std::size_t at, std::size_t end) {
  // The line before must end in CR LF and not in the "_" that continues a comment over it.
  for (std::size_t lf = bytes.find('\n', at); lf != std::string_view::npos && lf + 1 < end;
       lf = bytes.find('\n', lf + 1)) {
    if (lf >= 2 && bytes[lf - 1] == '\r' && bytes[lf - 2] != '_') return lf + 1;
  }
  return end;
}

namespace {

// Whether "REM " stands at `at`, in any case.
bool RemAt(std::string_view text, std::size_t at) {
  if (at + 4 > text.size()) return false;
  const auto upper = [&](std::size_t k) { return static_cast<char>(text[k] & ~0x20); };
  return upper(at) == 'R' && upper(at + 1) == 'E' && upper(at + 2) == 'M' && text[at + 3] == ' ';
}

}  // namespace

std::size_t VisualBasicPieceEndInText(std::string_view text, std::size_t at, std::size_t end) {
  // A line that begins with "REM " turns the LF before it into its comment's apostrophe, unless
  // a second "REM " follows at once: the blank before that one became the apostrophe first. The
  // copy changes no CR and no "_".
  for (std::size_t lf = text.find('\n', at); lf != std::string_view::npos && lf + 1 < end;
       lf = text.find('\n', lf + 1)) {
    if (lf >= 2 && text[lf - 1] == '\r' && text[lf - 2] != '_' && (!RemAt(text, lf + 1) || RemAt(text, lf + 5))) {
      return lf + 1;
    }
  }
  return end;
}

namespace {

template <class View>
void WriteAnalysisCopy(View text, std::size_t parts, char* u, WorkerPool* pool) {
  const std::size_t n = text.size();
  // Parts apart at line starts: a "REM " and the byte before it never take in an LF but as
  // that byte, so no part's blanks reach into another, and the LF before each part is written
  // before any begins. A part reads the byte before it too.
  std::vector<std::size_t> starts = PartStarts(0, n, parts, [&](std::size_t at) {
    const std::size_t lf = text.find(typename View::value_type('\n'), at);
    return lf == View::npos ? n : lf + 1;
  });
  for (std::size_t k = 1; k + 1 < starts.size(); ++k) u[starts[k] - 1] = '\n';
  starts.back() = n + 1;  // as if after an LF past the end
  RunPartsSideBySide(pool, starts.size() - 1, [&](std::size_t k, int) {
    const std::size_t from = starts[k], to = starts[k + 1] - 1;
    WriteEightBitForm(text.substr(from, to - from), u + from, true);
    const std::size_t start = from == 0 ? 0 : from - 1;
    BlankOutRems(std::span<char>(u + start, to - start));
  }, /*quick_pass=*/true);
}

template <class View>
std::string AnalysisCopy(View text, std::size_t parts, WorkerPool* pool) {
  std::string u(text.size(), '\0');
  WriteAnalysisCopy(text, parts, u.data(), pool);
  return u;
}

}  // namespace

std::string VisualBasicAnalysisCopy(std::u32string_view text, std::size_t parts, WorkerPool* pool) {
  return AnalysisCopy(text, parts, pool);
}

std::string VisualBasicAnalysisCopy(std::string_view narrow, std::size_t parts, WorkerPool* pool) {
  return AnalysisCopy(narrow, parts, pool);
}

void WriteVisualBasicAnalysisCopy(std::u32string_view text, std::size_t parts, char* out, WorkerPool* pool) {
  WriteAnalysisCopy(text, parts, out, pool);
}

void WriteVisualBasicAnalysisCopy(std::string_view narrow, std::size_t parts, char* out, WorkerPool* pool) {
  WriteAnalysisCopy(narrow, parts, out, pool);
}

}  // namespace tessaline
