// SourceToVB and SourceToVBNet: scan the analysis copy, colour comments and keywords, then
// the optional string and SQL passes.
#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "part_starts.h"
#include "piece_scan_driver.h"
#include "side_by_side.h"
#include "tessaline/csyntaxparser.h"
#include "tessaline/keyword_tables.h"
#include "tessaline/text_encoding.h"
#include "text_scan.h"
#include "token_list.h"
#include "vb_family_scanner.h"
#include "view_restorer.h"

namespace tessaline {
namespace {

// Whether a literal is open before token `k`, as the colouring's flag stands there.
bool InStringBefore(const TokenList& t, std::size_t k, bool net) {
  bool in_string = false;
  for (std::size_t i = 0; i < k; ++i) {
    const TokenType type = t[i].type;
    if (type == TokenType::Quote) {
      in_string = !in_string;
    } else if (type == TokenType::Comment && !net) {
      in_string = false;
    }
  }
  return in_string;
}

// A word's text is upper-cased when it was read from the analysis copy, and as written when it
// was read from the text itself: it is compared upper-cased, as the copy's are.
char UpperAscii(char c) { return static_cast<unsigned char>(c - 'a') < 26 ? static_cast<char>(c - ('a' - 'A')) : c; }

bool IsWord(std::string_view text, std::string_view upper) {
  if (text.size() != upper.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (UpperAscii(text[i]) != upper[i]) return false;
  }
  return true;
}

// Up to eight bytes of a word, loaded without reading past it (two loads that overlap when it
// is shorter than both together), and upper-cased all at once: a word's bytes are ASCII
// letters, digits, "$" and "_", each below 0x80, so no byte's sum carries into the next.
std::uint64_t UpperEight(const char* p, std::size_t n) {
  const auto load = [p](std::size_t at, auto bytes) {
    decltype(bytes) v;
    std::memcpy(&v, p + at, sizeof v);
    return std::uint64_t{v};
  };
  std::uint64_t v = 0;
  if (n >= 8) {
    v = load(0, std::uint64_t{});
  } else if (n >= 4) {
    v = load(0, std::uint32_t{}) | load(n - 4, std::uint32_t{}) << (8 * (n - 4));
  } else if (n >= 2) {
    v = load(0, std::uint16_t{}) | load(n - 2, std::uint16_t{}) << (8 * (n - 2));
  } else if (n == 1) {
    v = load(0, std::uint8_t{});
  }
  constexpr std::uint64_t kOnes = 0x0101010101010101ull;
  const std::uint64_t from_a = v + kOnes * (0x80 - 'a');       // high bit: the byte is 'a' or above
  const std::uint64_t past_z = v + kOnes * (0x80 - 'z' - 1);   // high bit: above 'z'
  return v - ((from_a & ~past_z & kOnes * 0x80) >> 2);          // 0x20 off each of a to z
}

// The word upper-cased: in `room` when it is sixteen bytes or fewer (most are), else in `long_word`.
std::string_view UpperCased(std::string_view word, char (&room)[16], std::string& long_word) {
  const std::size_t n = word.size();
  if (n > sizeof room) {
    long_word.assign(word);
    UpperCaseAscii(long_word);
    return long_word;
  }
  const std::uint64_t low = UpperEight(word.data(), std::min<std::size_t>(n, 8));
  const std::uint64_t high = n > 8 ? UpperEight(word.data() + 8, n - 8) : 0;
  std::memcpy(room, &low, 8);
  std::memcpy(room + 8, &high, 8);
  return std::string_view(room, n);
}

std::u32string_view TrimLeadingSpaces(std::u32string_view s) {
  const std::size_t first = s.find_first_not_of(U' ');
  return first == std::u32string_view::npos ? std::u32string_view() : s.substr(first);
}

}  // namespace

void CSyntaxparser::SourceToVB(RichTextDocument& rtf1, RichTextDocument& /*rtf2*/,
                               std::optional<std::u32string_view> source) {
  if (!PrimeOwnText(rtf1, true)) {
    SetPrimedText(rtf1, source ? TrimLeadingSpaces(*source) : std::u32string_view(rtf1.Text()));
  }
  ViewRestorer restore(rtf1);

  if (TraitsOf(variant_).switch_updating) rtf1.SetUpdating(false);
  ScanAndColourVisualBasicFamily(rtf1, false);
  if (text_highlighting_) StringPassVisualBasic(rtf1, false);
  if (sql_highlighting_) SqlPass(rtf1);
  rtf1.SetUpdating(true);
  rtf1.SetCaret(0);
}

void CSyntaxparser::SourceToVBNet(RichTextDocument& rtf1, RichTextDocument& rtf2,
                                  std::optional<std::u32string_view> source) {
  if (!PrimeOwnText(rtf1, false)) SetPrimedText(rtf1, source ? *source : std::u32string_view());
  ViewRestorer restore(rtf1);

  ScanAndColourVisualBasicFamily(rtf1, true);
  if (text_highlighting_) StringPassVisualBasic(rtf1, true);
  SqlPass(rtf1);  // VB.Net always colours SQL words
  ReleaseScanBuffers();  // the colours are set; RTF2's copy needs the room
  if (copy_to_second_) rtf2.SetContentFrom(rtf1);  // RTF2 receives a copy
  rtf1.SetCaret(0);
}

void CSyntaxparser::MakeVisualBasicAnalysisCopy(const RichTextDocument& document) {
  const std::size_t n = document.Length();
  analysis_copy_ = std::make_unique_for_overwrite<char[]>(n);
  document.VisitText([&](auto text) {
    WriteVisualBasicAnalysisCopy(text, PassInTwoParts(text) ? kPassParts : 1, analysis_copy_.get(), pool_);
  });
  analysis_ = std::string_view(analysis_copy_.get(), n);
}

namespace {

// The piece-by-piece scan as the driver takes it: where it stands (a Run stops where it was
// told to: a piece ends at a line start that no comment goes on over).
class VbPieceScanner {
 public:
  VbPieceScanner(std::string_view bytes, VbDialect dialect, TokenList& tokens, VbScanInput input, std::size_t from)
      : scanner_(bytes, dialect, tokens, input), at_(from) {
    if (from > 0) scanner_.StartAfterLineFeed(false);
  }
  void Run(std::size_t from, std::size_t to) {
    scanner_.Run(from, to);
    at_ = to;
  }
  std::size_t Position() const { return at_; }
  bool EndsFresh(std::size_t at) const { return at_ == at && scanner_.AtFreshLineStart(); }

 private:
  VisualBasicScanner scanner_;
  std::size_t at_;
};

// The Visual Basic family's rules for the piece scan (piece_scan_driver.h). `ColourTokens`:
// the colouring, (tokens, from, to, in_string) to in_string.
template <class ColourTokens>
struct VbPiecePolicy {
  using Scanner = VbPieceScanner;
  using State = bool;  // a literal is open
  // A word looks at the two tokens after it; the first three of a text are read apart.
  static constexpr std::size_t kLookahead = 2;
  static constexpr std::size_t kPlacesRead = 3;

  std::string_view bytes;
  VbDialect dialect;
  VbScanInput input;
  ColourTokens colour;
  std::size_t long_piece;

  void StartScanner(std::optional<Scanner>& scanner, TokenList& tokens, std::size_t from) const {
    scanner.emplace(bytes, dialect, tokens, input, from);
  }
  std::size_t PieceEnd(std::size_t at, std::size_t end) const {
    return input == VbScanInput::Text ? VisualBasicPieceEndInText(bytes, at, end) : VisualBasicPieceEnd(bytes, at, end);
  }
  std::size_t PartStart(std::size_t at) const { return PieceEnd(at, bytes.size()); }
  // A long line is scanned `long_piece` characters at a time: its tokens and its piece's copy
  // are then held for that much, not for the whole line. It is cut between two blanks (no
  // token rule looks past a blank), only where no comment can be open: no apostrophe, and no
  // "M " that might end a "REM " (in the text itself the copy turns those into apostrophes),
  // from the piece's start on.
  std::size_t CutLongLine(std::size_t at, std::size_t end) const {
    if (end - at <= 2 * long_piece) return end;
    std::size_t cut = at + long_piece;
    while (cut + long_piece < end && !(bytes[cut - 1] == ' ' && bytes[cut] == ' ')) ++cut;
    if (cut + long_piece >= end) return end;
    for (std::size_t k = at; k < cut; ++k) {
      const char c = bytes[k];
      if (c == '\'' || ((c == 'M' || c == 'm') && bytes[k + 1] == ' ')) return end;
    }
    return cut;
  }
  // Those up to a later part's first comment (after a comment no literal is open, before it
  // that depends on what comes before) and at least three (a token looks back at the one
  // before, and the first two of a text are read apart). VB.Net's words and comments do not
  // ask whether a literal is open.
  std::size_t Hold(const TokenList& tokens, std::size_t& looked) const {
    if (dialect == VbDialect::Net) return 3;
    for (; looked < tokens.Size(); ++looked) {
      if (tokens.TypeAt(looked) == TokenType::Comment) return std::max<std::size_t>(3, looked + 1);
    }
    return static_cast<std::size_t>(-1);
  }
  // A literal opened after the comment and before `hold` is open at `hold`.
  bool StateAt(const TokenList& tokens, std::size_t hold) const {
    return dialect == VbDialect::Classic && InStringBefore(tokens, hold, false);
  }
  bool Colour(const TokenList& tokens, std::size_t from, std::size_t to, bool in_string) const {
    return colour(tokens, from, to, in_string);
  }
};

}  // namespace

void CSyntaxparser::ScanAndColourVisualBasicFamily(RichTextDocument& document, bool net) {
  // A narrow text has each piece copied as it is scanned: no copy of the whole text (as much
  // fresh memory as the text itself), and a piece's copy is read while it is in the cache.
  // (The string pass reads the whole copy.)
  const bool from_text = scan_piece_bytes_ > 0 && document.IsNarrow() && !text_highlighting_ &&
                         document.Length() >= piece_copies_from_;
  if (from_text) {
    analysis_ = {};
    analysis_copy_.reset();
  } else {
    MakeVisualBasicAnalysisCopy(document);
  }
  const std::string_view bytes = from_text ? document.NarrowText() : analysis_;
  const auto colour = [&](const TokenList& tokens, std::size_t from, std::size_t to, bool in_string) {
    return ColourVisualBasicFamily(document, net, tokens, from, to, in_string, !from_text);
  };
  const VbPiecePolicy<decltype(colour)> policy{bytes, net ? VbDialect::Net : VbDialect::Classic,
                                               from_text ? VbScanInput::Text : VbScanInput::AnalysisCopy, colour,
                                               long_line_scan_piece_};
  ScanAndColourInPieces(policy, *tokens_,
                        {bytes, scan_piece_bytes_, PartsFor(bytes.size()), max_tokens_, pool_, document, kPrimedBlanks});
}

bool CSyntaxparser::ColourVisualBasicFamily(RichTextDocument& document, bool net, const TokenList& t,
                                            std::size_t from, std::size_t to, bool in_string,
                                            bool texts_upper_cased) const {
  const KeywordSet& table = KeywordsOf(net ? Language::VBNet : Language::VisualBasic);
  std::string long_word;
  // Most tokens are read for their type alone.
  for (std::size_t k = from; k < to; ++k) {
    switch (t.TypeAt(k)) {
      case TokenType::Comment:
        if (net || !in_string) {
          const Token token = t[k];
          document.ColorRange(token.start, token.length, color_comment_);
        } else {
          in_string = false;
        }
        break;
      case TokenType::Quote:
        in_string = !in_string;
        break;
      case TokenType::Word: {
        // Words inside VB.Net literals never become tokens, so VB.Net need not consult the
        // in-string flag (its closing quote token is often missing, as in ","c).
        if (!net && in_string) break;
        const Token token = t[k];
        if (!net && (token.length < 2 || token.length > 10)) break;
        char room[16];
        const std::string_view w = texts_upper_cased ? token.text : UpperCased(token.text, room, long_word);
        const TokenType next = t.TypeAt(k + 1);
        if (net && (next == TokenType::Dot || next == TokenType::Colon)) break;
        if ((w == "LEN" || w == "STRING") && next == TokenType::Paren) break;
        if (k > 2 && w == "DATE" && !IsWord(t[k - 1].text, "AS")) break;
        if (k > 1 && w != "LINE" && t.TypeAt(k - 1) == TokenType::Dot && w != "PRINT") break;
        if (k > 1 && w == "LINE" && !IsWord(t[k + 1].text, "INPUT")) break;
        if (w == "NAME" && (t.TypeAt(k + 2) == TokenType::Equals ||
                            (next == TokenType::Word && IsWord(t[k + 1].text, "AS")))) {
          break;
        }
        if (!net && k > 2 && w == "STRING" && !IsWord(t[k - 1].text, "AS")) break;
        if (table.Contains(w)) document.ColorRange(token.start, token.length, color_keyword_);
        break;
      }
      default:
        break;
    }
  }
  return in_string;
}

void CSyntaxparser::StringPassVisualBasic(RichTextDocument& document, bool net) const {
  const std::string_view b = analysis_;
  const std::size_t n = b.size();
  bool in_comment = false;
  for (std::size_t i = 0; i < n; ++i) {
    const char c = b[i];
    if (c == '\n') {
      // VB.Net keeps a comment going over a line that ends in " _".
      const bool continued = net && i >= 3 && b[i - 1] == '\r' && b[i - 2] == '_' && b[i - 3] == ' ';
      if (!continued) in_comment = false;
    } else if (c == '\'') {
      in_comment = true;
    } else if (c == '"' && !in_comment) {
      const std::size_t close = b.find('"', i + 1);
      if (close == std::string_view::npos) {
        // No closing quote: the literal is coloured to the end of its line.
        const std::size_t eol = std::min(b.find('\r', i), n);
        document.ColorRange(i, eol - i, color_string_);
        return;
      }
      document.ColorRange(i, close - i + 1, color_string_);
      i = close;
    }
  }
}

// Every SQL word consists of A-Z and "_", and an occurrence counts only between a character
// below 35 and one below 41. So a counted occurrence is exactly a maximal run of characters
// of 41 and above that is an SQL word: one pass over the text finds the same ranges as
// searching word by word.
void CSyntaxparser::SqlPass(RichTextDocument& document) const {
  const std::size_t n = document.Length();
  // In parts side by side for a large text, each after a character below 35, which no word
  // takes in. The parts colour apart, so only once the colour is in the palette (none then
  // adds to it): when it is not yet, the first word found adds it, alone.
  std::size_t from = 0;
  const std::size_t wanted = PartsFor(n);
  if (wanted > 1) {
    const auto& palette = document.Palette();
    if (std::find(palette.begin() + 1, palette.end(), color_sql_) == palette.end()) {
      from = SqlPass(document, 0, n, true);
      if (from == 0) return;  // no SQL word at all
    }
  }
  const std::vector<std::size_t> starts = document.VisitText([&](auto text) {
    return PartStarts(from, n, wanted, [&](std::size_t i) {
      while (i < n && CharAt(text, i) > U'\r') ++i;
      return i + 1;
    });
  });
  RunPartsSideBySide(pool_, starts.size() - 1, [&](std::size_t k, int) { SqlPass(document, starts[k], starts[k + 1]); });
}

namespace {

// Calls `found(i)` for each i in [from, to) where an SQL word may start: a letter A-Z after a
// character below 35 (or at the text's start). A narrow text is searched sixteen bytes at a
// time; `found` returns where the search goes on (after the word it read).
template <class View, class Found>
void ForEachSqlWordStart(View text, std::size_t from, std::size_t to, Found found) {
  const auto starts = [text](std::size_t i) {
    const char32_t c = CharAt(text, i);
    return c >= U'A' && c <= U'Z' && (i == 0 || CharAt(text, i - 1) < 35);
  };
  std::size_t i = from;
#if defined(__SSE2__)
  if constexpr (sizeof(typename View::value_type) == 1) {
    if (i == 0 && i < to) i = starts(0) ? std::max<std::size_t>(found(0), 1) : 1;
    const auto* t = reinterpret_cast<const unsigned char*>(text.data());
    const __m128i a = _mm_set1_epi8('A'), most_letter = _mm_set1_epi8(25), most_before = _mm_set1_epi8(34);
    const __m128i underscore = _mm_set1_epi8('_'), most_after = _mm_set1_epi8(40);
    // A start whose next character is none of A-Z, "_" or a character below 41 ends a word of
    // one letter followed by more (a capitalised word, most often): `found` would only step
    // over it, so it is not handed over. (The next characters are read sixteen at a time.)
    while (i + 16 <= to && i + 17 <= text.size()) {
      // Unsigned: the minimum is the byte itself exactly when it is at most the bound.
      const __m128i letter = _mm_sub_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(t + i)), a);
      const __m128i before = _mm_loadu_si128(reinterpret_cast<const __m128i*>(t + i - 1));
      const __m128i after = _mm_loadu_si128(reinterpret_cast<const __m128i*>(t + i + 1));
      const __m128i after_letter = _mm_sub_epi8(after, a);
      const __m128i word_goes_on =
          _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(_mm_min_epu8(after_letter, most_letter), after_letter),
                                    _mm_cmpeq_epi8(after, underscore)),
                       _mm_cmpeq_epi8(_mm_min_epu8(after, most_after), after));
      const __m128i both = _mm_and_si128(
          _mm_and_si128(_mm_cmpeq_epi8(_mm_min_epu8(letter, most_letter), letter),
                        _mm_cmpeq_epi8(_mm_min_epu8(before, most_before), before)),
          word_goes_on);
      auto bits = static_cast<unsigned>(_mm_movemask_epi8(both));
      if (bits == 0) {
        i += 16;
        continue;
      }
      const std::size_t at = i + static_cast<std::size_t>(std::countr_zero(bits));
      i = std::max(found(at), at + 1);
    }
  }
#endif
  while (i < to) i = starts(i) ? std::max(found(i), i + 1) : i + 1;
}

}  // namespace

std::size_t CSyntaxparser::SqlPass(RichTextDocument& document, std::size_t from, std::size_t to,
                                  bool first_only) const {
  std::size_t last_end = from;
  const KeywordSet& sql_words = SqlWordSet();
  document.VisitText([&](auto text) {
    const std::size_t n = text.size();
    std::string wide_word;
    const auto in_word = [text](std::size_t k) {
      const char32_t c = CharAt(text, k);
      return (c >= U'A' && c <= U'Z') || c == U'_';
    };
    ForEachSqlWordStart(text, from, to, [&](std::size_t i) {
      std::size_t end = i;
      while (end < n && in_word(end)) ++end;
      if (end < n && CharAt(text, end) >= 41) return end;  // no word of its own
      // A narrow text's word is its own bytes; a wide one's is copied to bytes.
      std::string_view word;
      if constexpr (sizeof(typename decltype(text)::value_type) == 1) {
        word = text.substr(i, end - i);
      } else {
        wide_word.assign(end - i, '\0');
        for (std::size_t k = i; k < end; ++k) wide_word[k - i] = static_cast<char>(text[k]);
        word = wide_word;
      }
      if (sql_words.Contains(word)) {
        document.ColorRange(i, end - i, color_sql_);
        last_end = end;
        if (first_only) return to;
      }
      return end;
    });
  });
  return last_end;
}

}  // namespace tessaline
