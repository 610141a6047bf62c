// SourceToC, SourceToCSharp, SourceToJava, SourceToPHP and SourceToTSQL: one scanner, one
// colouring and one string pass, told apart by a few per-language rules.
#include <algorithm>
#include <optional>
#include <string_view>

#include "c_style_scanner.h"
#include "piece_scan_driver.h"
#include "tessaline/csyntaxparser.h"
#include "view_restorer.h"

namespace tessaline {

void CSyntaxparser::SourceToC(RichTextDocument& rtf1, RichTextDocument& rtf2,
                              std::optional<std::u32string_view> source) {
  HighlightCStyle(rtf1, rtf2, source, Language::C);
}
void CSyntaxparser::SourceToCSharp(RichTextDocument& rtf1, RichTextDocument& rtf2,
                                   std::optional<std::u32string_view> source) {
  HighlightCStyle(rtf1, rtf2, source, Language::CSharp);
}
void CSyntaxparser::SourceToJava(RichTextDocument& rtf1, RichTextDocument& rtf2,
                                 std::optional<std::u32string_view> source) {
  HighlightCStyle(rtf1, rtf2, source, Language::Java);
}
void CSyntaxparser::SourceToPHP(RichTextDocument& rtf1, RichTextDocument& rtf2,
                                std::optional<std::u32string_view> source) {
  HighlightCStyle(rtf1, rtf2, source, Language::PHP);
}
void CSyntaxparser::SourceToTSQL(RichTextDocument& rtf1, RichTextDocument& rtf2,
                                 std::optional<std::u32string_view> source) {
  HighlightCStyle(rtf1, rtf2, source, Language::TSQL);
}

void CSyntaxparser::HighlightCStyle(RichTextDocument& rtf1, RichTextDocument& rtf2,
                                    std::optional<std::u32string_view> source, Language language) {
  BeginOtherLanguage(rtf1, source, language == Language::TSQL);
  ViewRestorer restore(rtf1);
  ScanAndColourCStyle(rtf1, language);
  if (text_highlighting_) StringPassCStyle(rtf1, language);
  EndOtherLanguage(rtf1, rtf2);
}

namespace {

// The piece-by-piece scan as the driver takes it.
class CStylePieceScanner {
 public:
  CStylePieceScanner(std::string_view bytes, Language language, TokenList& tokens, std::size_t from)
      : scanner_(bytes, language, tokens), from_(from) {
    if (from > 0) scanner_.StartAfterLineFeed();
  }
  void Run(std::size_t from, std::size_t to) {
    scanner_.Run(from, to);
    ran_ = true;
  }
  std::size_t Position() const { return ran_ ? scanner_.Position() : from_; }
  bool EndsFresh(std::size_t at) const { return scanner_.StoppedAfterLineFeed(at); }

 private:
  CStyleScanning scanner_;
  std::size_t from_;
  bool ran_ = false;
};

// The C-style languages' rules for the piece scan (piece_scan_driver.h). A token's colour
// depends on no token after it, and of those before it only on one on its own line (a PHP
// word after its "$"), so a part that starts at a line start colours all of its tokens
// itself. A piece ends at a line start, or where a comment took the scan. `ColourTokens`: the
// colouring, (tokens, from, to).
template <class ColourTokens>
struct CStylePiecePolicy {
  using Scanner = CStylePieceScanner;
  struct State {};
  static constexpr std::size_t kLookahead = 0;
  static constexpr std::size_t kPlacesRead = 0;

  std::string_view bytes;
  Language language;
  ColourTokens colour;

  void StartScanner(std::optional<Scanner>& scanner, TokenList& tokens, std::size_t from) const {
    scanner.emplace(bytes, language, tokens, from);
  }
  std::size_t PieceEnd(std::size_t at, std::size_t end) const {
    const std::size_t lf = bytes.find('\n', at);
    return lf == std::string_view::npos || lf >= end ? end : lf + 1;
  }
  // After a line with no "/": no comment token of the lines before reaches past it (a C# doc
  // comment colours the first character of the line after its own).
  std::size_t PartStart(std::size_t at) const { return CStyleSplitPoint(bytes, at); }
  std::size_t Hold(const TokenList&, std::size_t&) const { return 0; }
  State StateAt(const TokenList&, std::size_t) const { return {}; }
  State Colour(const TokenList& tokens, std::size_t from, std::size_t to, State) const {
    colour(tokens, from, to);
    return {};
  }
};

}  // namespace

void CSyntaxparser::ScanAndColourCStyle(RichTextDocument& document, Language language) {
  const auto colour = [&](const TokenList& tokens, std::size_t from, std::size_t to) {
    ColourCStyle(document, language, tokens, from, to);
  };
  const CStylePiecePolicy<decltype(colour)> policy{analysis_, language, colour};
  ScanAndColourInPieces(policy, *tokens_,
                        {analysis_, scan_piece_bytes_, PartsFor(analysis_.size()), max_tokens_, pool_, document,
                         kPrimedBlanks});
}

void CSyntaxparser::ColourCStyle(RichTextDocument& document, Language language, const TokenList& t,
                                 std::size_t first, std::size_t last) const {
  const std::string_view b = analysis_;
  // The lines of a block comment are tokens that all start at its "/*"; each needs colouring
  // only beyond the end of the one before.
  std::size_t comment_start = std::string_view::npos;
  std::size_t comment_end = 0;
  const KeywordSet& keywords = KeywordsOf(language);
  for (std::size_t k = first; k < last; ++k) {
    const Token& token = t[k];
    switch (token.type) {
      case TokenType::Comment: {
        std::size_t from = token.start;
        if (token.start == comment_start) from = std::max<std::size_t>(from, comment_end);
        const std::size_t end = std::size_t{token.start} + token.length;
        if (end > from) document.ColorRange(from, end - from, color_comment_);
        comment_start = token.start;
        comment_end = std::max(end, from);
        break;
      }
      case TokenType::DocComment:
        document.ColorRange(token.start, token.length, ColorSharpComment);
        break;
      case TokenType::Hash:
        document.ColorRange(token.start, 1, color_keyword_);
        break;
      case TokenType::Word: {
        if (!keywords.Contains(token.text)) break;
        const std::size_t after = std::size_t{token.start} + token.length;
        const bool before_dot = after < b.size() && b[after] == '.';
        if (before_dot && language != Language::CSharp) break;
        if (language == Language::PHP && k > 0 && t[k - 1].type == TokenType::Dollar &&
            t[k - 1].length == 0) {
          break;  // a variable name
        }
        document.ColorRange(token.start, token.length, color_keyword_);
        break;
      }
      default:
        break;
    }
  }
}

void CSyntaxparser::StringPassCStyle(RichTextDocument& document, Language language) const {
  const std::string_view b = analysis_;
  const std::size_t n = b.size();
  const bool single_quotes = language != Language::CSharp;
  const bool escaped_quotes = language == Language::Java || language == Language::PHP;
  const bool tsql = language == Language::TSQL;
  bool line_comment = false;  // C#'s "///" counts as one as well
  bool block_comment = false;
  for (std::size_t i = 0; i < n; ++i) {
    const char c = b[i];
    const char next = i + 1 < n ? b[i + 1] : '\0';
    if (c == '\n') {
      line_comment = false;
      continue;
    }
    if (line_comment) continue;
    if (block_comment) {
      if (c == '*' && next == '/') {
        block_comment = false;
        ++i;
      } else if (tsql && c == '-' && next == '-') {
        block_comment = false;
        line_comment = true;
        ++i;
      }
      continue;
    }
    if ((c == '/' && next == '/') || (tsql && c == '-' && next == '-')) {
      line_comment = true;
      ++i;
      continue;
    }
    if (c == '/' && next == '*') {
      block_comment = true;
      ++i;
      continue;
    }
    const bool quote = c == '"' || (single_quotes && c == '\'');
    if (!quote || (escaped_quotes && i > 0 && b[i - 1] == '\\')) continue;
    std::size_t j = i + 1;
    for (; j < n; ++j) {
      if (language == Language::CSharp && b[j] == '\\' && j + 1 < n && b[j + 1] != ' ') {
        ++j;  // an escaped character cannot end the literal
        continue;
      }
      if (b[j] == c && !(escaped_quotes && b[j - 1] == '\\')) break;
    }
    if (j >= n) {
      // No closing quote: the literal is coloured to the end of its line.
      const std::size_t eol = std::min(b.find('\r', i), n);
      document.ColorRange(i, eol - i, color_string_);
      i = eol == n ? n : eol - 1;
      continue;
    }
    document.ColorRange(i, j - i + 1, color_string_);
    i = j;
  }
}

}  // namespace tessaline
