// The steps that the C-style, Delphi and Perl highlighters share.
#include "tessaline/csyntaxparser.h"
#include "tessaline/text_encoding.h"
#include "token_list.h"

namespace tessaline {

void CSyntaxparser::BeginOtherLanguage(RichTextDocument& rtf1,
                                       std::optional<std::u32string_view> source,
                                       bool upper_case) {
  SetPrimedText(rtf1, source ? *source : std::u32string_view());
  const std::u32string& text = rtf1.Text();
  std::size_t end = text.size();
  while (end > 0 && (text[end - 1] == U'\r' || text[end - 1] == U'\n' || text[end - 1] == U' ')) {
    --end;
  }
  analysis_ = EightBitForm(std::u32string_view(text).substr(0, end), "\r\n");
  if (upper_case) UpperCaseAscii(analysis_);
  tokens_->Reset(max_tokens_, analysis_, ExpectedTokens(analysis_));
}

void CSyntaxparser::EndOtherLanguage(RichTextDocument& rtf1, RichTextDocument& rtf2) {
  ReleaseScanBuffers();  // the colours are set; RTF2's copy needs the room
  if (copy_to_second_) rtf2.SetContentFrom(rtf1);
  rtf1.SetCaret(0);
  rtf1.SetVisible(true);
}

}  // namespace tessaline
