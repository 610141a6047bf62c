// SourceToDelphi: comments (brace comments also italic) and keywords in exact case. There is
// no string pass, so keywords inside literals keep their colour.
#include "delphi_scanner.h"
#include "tessaline/csyntaxparser.h"
#include "token_list.h"
#include "view_restorer.h"

namespace tessaline {

void CSyntaxparser::SourceToDelphi(RichTextDocument& rtf1, RichTextDocument& rtf2,
                                   std::optional<std::u32string_view> source) {
  BeginOtherLanguage(rtf1, source, false);
  // Lives until the function returns, so its destructor runs after EndOtherLanguage.
  ViewRestorer restore(rtf1);
  // The list is reused between calls and must be emptied before the scan fills it.
  tokens_->Reset(max_tokens_, analysis_, ExpectedTokens(analysis_));
  ScanDelphi(analysis_, *tokens_);
  ColourDelphi(rtf1);
  EndOtherLanguage(rtf1, rtf2);
}

// Token offsets are used directly as document positions, so the text scanned and the document must
// match character for character.
void CSyntaxparser::ColourDelphi(RichTextDocument& document) const {
  const TokenList& t = *tokens_;
  const KeywordSet& keywords = KeywordsOf(Language::Delphi);
  for (std::size_t k = 0; k < t.Size(); ++k) {
    const Token& token = t[k];
    switch (token.type) {
      case TokenType::Comment:
        document.ColorRange(token.start, token.length, color_comment_);
        break;
      case TokenType::BraceComment:
        // The length reaches past token.text: for "{ab}" the text is "{ab" but the length is 5,
        // which takes in the closing brace and one character more. A comment over several lines
        // arrives as one token per line.
        document.ColorRange(token.start, token.length, color_comment_);
        document.SetItalic(token.start, token.length, true);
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
