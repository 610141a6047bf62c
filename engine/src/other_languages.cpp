// The steps that the C-style, Delphi and Perl highlighters share.
#include <exception>
#include <memory>
#include <type_traits>

#include "side_by_side.h"
#include "tessaline/csyntaxparser.h"
#include "tessaline/text_encoding.h"
#include "text_scan.h"

namespace tessaline {

void CSyntaxparser::BeginOtherLanguage(RichTextDocument& rtf1,
                                       std::optional<std::u32string_view> source,
                                       bool upper_case) {
  if (!PrimeOwnText(rtf1, false)) SetPrimedText(rtf1, source ? *source : std::u32string_view());
  std::unique_ptr<char[]> analysis;
  std::size_t end = 0;
  bool own_bytes = false;
  rtf1.VisitText([&](auto text) {
    end = text.size();
    while (end > 0 && (CharAt(text, end - 1) == U'\r' || CharAt(text, end - 1) == U'\n' ||
                       CharAt(text, end - 1) == U' ')) {
      --end;
    }
    // A narrow text that needs no case change is its own 8-bit form up to the CR LF right
    // after its last character; not when blanks stand before that CR LF.
    if constexpr (std::is_same_v<decltype(text), std::string_view>) {
      own_bytes = !upper_case && end + 2 <= text.size() && text[end] == '\r' && text[end + 1] == '\n';
      if (own_bytes) return;
    }
    // The 8-bit form and one CR LF; each character's byte depends on it alone, so a large text
    // has its parts made side by side.
    const auto kept = text.substr(0, end);
    analysis = std::make_unique_for_overwrite<char[]>(end + 2);
    const std::size_t parts = PassInTwoParts(kept) ? kPassParts : 1;
    RunPartsSideBySide(pool_, parts, [&](std::size_t k, int) {
      const std::size_t from = end / parts * k, to = k + 1 == parts ? end : end / parts * (k + 1);
      WriteEightBitForm(kept.substr(from, to - from), analysis.get() + from, upper_case);
    });
    analysis[end] = '\r';
    analysis[end + 1] = '\n';
  });
  if (own_bytes) {
    analysis_copy_.reset();
    analysis_ = rtf1.NarrowText().substr(0, end + 2);
  } else {
    analysis_copy_ = std::move(analysis);
    analysis_ = std::string_view(analysis_copy_.get(), end + 2);
  }
}

void CSyntaxparser::EndOtherLanguage(RichTextDocument& rtf1, RichTextDocument& rtf2) {
  ReleaseScanBuffers();  // the colours are set; RTF2's copy needs the room
  if (copy_to_second_) rtf2.SetContentFrom(rtf1);
  rtf1.SetCaret(0);
  rtf1.SetVisible(true);
}

}  // namespace tessaline
