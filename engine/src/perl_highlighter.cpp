// SourceToPerl: comments, string literals and keywords on the upper-cased copy. Literals take
// ColorPerlString from the scanner's tokens, so there is no separate string pass.
#include "perl_scanner.h"
#include "tessaline/csyntaxparser.h"
#include "token_list.h"
#include "view_restorer.h"

namespace tessaline {

void CSyntaxparser::SourceToPerl(RichTextDocument& rtf1, RichTextDocument& rtf2,
                                 std::optional<std::u32string_view> source) {
  BeginOtherLanguage(rtf1, source, true);
  ViewRestorer restore(rtf1);
  tokens_->Reset(max_tokens_, analysis_, ExpectedTokens(analysis_));
  ScanPerl(analysis_, *tokens_);
  ColourPerl(rtf1);
  EndOtherLanguage(rtf1, rtf2);
}

void CSyntaxparser::ColourPerl(RichTextDocument& document) const {
  const TokenList& t = *tokens_;
  const KeywordSet& keywords = KeywordsOf(Language::Perl);
  for (std::size_t k = 0; k < t.Size(); ++k) {
    const Token& token = t[k];
    switch (token.type) {
      case TokenType::Comment:
        document.ColorRange(token.start, token.length, color_comment_);
        break;
      case TokenType::Quote:
      case TokenType::SingleQuoted:
        document.ColorRange(token.start, token.length, ColorPerlString);
        break;
      case TokenType::Word:
        if (keywords.Contains(token.text)) {
          document.ColorRange(token.start, token.length, color_keyword_);
        }
        break;
      default:
        break;
    }
  }
}

}  // namespace tessaline
