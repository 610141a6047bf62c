// SourceToC, SourceToCSharp, SourceToJava, SourceToPHP and SourceToTSQL: one scanner, one
// colouring and one string pass, told apart by a few per-language rules.
#include <algorithm>
#include <exception>
#include <optional>
#include <vector>

#include "c_style_scanner.h"
#include "part_starts.h"
#include "side_by_side.h"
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

void CSyntaxparser::ScanAndColourCStyle(RichTextDocument& document, Language language) {
  // A text yields about a token per byte at most: with twice the room the limit is out of reach.
  if (scan_piece_bytes_ > 0 && max_tokens_ / 2 > analysis_.size()) {
    ScanAndColourCStyleInPieces(document, language);
    return;
  }
  // All tokens first, so that too many fail before anything is coloured.
  tokens_->Reset(max_tokens_, analysis_, ExpectedTokens(analysis_));
  const std::size_t split = InTwoParts(analysis_.size())
                                ? CStyleSplitPoint(analysis_)
                                : 0;
  if (split == 0) {
    ScanCStyle(analysis_, language, *tokens_);
    ColourCStyle(document, language, *tokens_, 0, tokens_->Size());
    return;
  }
  std::size_t first_tokens = 0;
  {
    TokenList later;
    later.Reset(max_tokens_, analysis_, ExpectedTokens(std::string_view(analysis_).substr(split)));
    first_tokens = ScanCStyleInParts(analysis_, language, split, *tokens_, later, pool_);
  }
  // The two parts colour characters apart, with colours the document's palette has since its
  // priming (so neither adds to it).
  const std::size_t all = tokens_->Size();
  const std::exception_ptr failure =
      RunSideBySide(pool_, [&] { ColourCStyle(document, language, *tokens_, 0, first_tokens); },
                    [&] { ColourCStyle(document, language, *tokens_, first_tokens, all); });
  if (failure) std::rethrow_exception(failure);
}

void CSyntaxparser::ScanAndColourCStyleInPieces(RichTextDocument& document, Language language) {
  const std::string_view bytes = analysis_;
  const std::size_t n = bytes.size();
  // Scans from `from` to `to` piece by piece (a piece ends at a line start, or where a comment
  // took the scan) and colours each piece's tokens while the scan has not gone past
  // `colour_until`; the tokens coloured are dropped but the last (a token looks at the one
  // before). A block comment's lines, which colour as a whole, are read by one Run, so no piece
  // ends among them.
  const auto scan_and_colour = [&](CStyleScanning& scanner, TokenList& list, std::size_t from, std::size_t to,
                                   std::size_t& coloured, std::size_t colour_until) {
    while (from < to) {
      const std::size_t lf = bytes.find('\n', std::min(from + scan_piece_bytes_, to));
      const std::size_t end = lf == std::string_view::npos || lf >= to ? to : lf + 1;
      list.MakeRoomFor(TypicalTokens(bytes.substr(from, end - from)));
      scanner.Run(from, end);
      from = scanner.Position();
      if (from > colour_until || list.Size() == coloured) continue;
      ColourCStyle(document, language, list, coloured, list.Size());
      coloured = list.Size();
      list.DropBefore(coloured - 1);
    }
  };
  TokenList& list = *tokens_;
  // Room is made piece by piece: what is reserved and never written still pushes what is
  // allocated after it onto pages of its own.
  list.Reset(max_tokens_, bytes);
  CStyleScanning first(bytes, language, list);
  std::size_t first_coloured = 0;

  // The parts start after lines with no "/" (no comment token of such a line reaches past it).
  const std::vector<std::size_t> starts =
      PartStarts(0, n, PartsFor(n), [&](std::size_t at) { return CStyleSplitPoint(bytes, at); });
  const std::size_t parts = starts.size() - 1;
  if (parts == 1) {
    scan_and_colour(first, list, 0, n, first_coloured, n);
    return;
  }

  // Every part but the first is scanned and coloured as if it began a text after a line end
  // (the one token that looks back, a PHP word at a "$", finds it on its own line). A part
  // colours nothing once its scan has gone past its end (a comment over it): then the next
  // part's scan does not hold. Each worker reuses a list of its own.
  std::vector<char> held(parts, 1);  // the part's scan stopped at its end as after a line end
  {
    TokenList lists[kMostWorkers];
    RunPartsSideBySide(pool_, parts, [&](std::size_t k, int worker) {
      const std::size_t to = starts[k + 1];
      if (k == 0) {
        scan_and_colour(first, list, 0, to, first_coloured, to);
        held[k] = first.StoppedAfterLineFeed(to);
        return;
      }
      TokenList& own = lists[worker];
      own.Reset(max_tokens_, bytes);
      CStyleScanning scanner(bytes, language, own);
      scanner.StartAfterLineFeed();
      std::size_t coloured = 0;
      scan_and_colour(scanner, own, starts[k], to, coloured, to);
      held[k] = to == n || scanner.StoppedAfterLineFeed(to);
    });
  }

  // Where a part's scan went past its end, the parts after it are scanned again, one after
  // the other, from where that part began (the first part's scan goes on as it stands), their
  // colours gone first, until the scan stops at a part's end as after a line end: the parts
  // after that one hold.
  std::size_t k = 0;
  while (k + 1 < parts) {
    if (held[k]) {
      ++k;
      continue;
    }
    TokenList again;
    std::optional<CStyleScanning> fresh;
    CStyleScanning* scanner = &first;
    TokenList* tokens = &list;
    std::size_t coloured = first_coloured;
    if (k > 0) {
      again.Reset(max_tokens_, bytes);
      scanner = &fresh.emplace(bytes, language, again);
      scanner->StartAfterLineFeed();
      tokens = &again;
      coloured = 0;
      scan_and_colour(*scanner, again, starts[k], starts[k + 1], coloured, starts[k + 1]);
    }
    do {
      ++k;
      // (The last part's tokens may colour past the analysis copy's end, into the document's.)
      if (k + 1 < parts) {
        document.ClearFormats(starts[k], starts[k + 1]);
      } else {
        document.ClearFormatsFrom(starts[k]);
      }
      scan_and_colour(*scanner, *tokens, scanner->Position(), starts[k + 1], coloured, starts[k + 1]);
    } while (k + 1 < parts && !scanner->StoppedAfterLineFeed(starts[k + 1]));
    // The tokens of a last piece that went past a part's end.
    if (tokens->Size() > coloured) ColourCStyle(document, language, *tokens, coloured, tokens->Size());
    ++k;
  }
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
