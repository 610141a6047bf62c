#include "tessaline/csyntaxparser.h"

#include <algorithm>

#include "engine_tuning.h"
#include "side_by_side.h"
#include "text_scan.h"
#include "token_list.h"

namespace tessaline {

CSyntaxparser::CSyntaxparser(EngineVariant variant)
    : variant_(variant), tokens_(std::make_unique<TokenList>()) {
  SetTuning(EngineTuning());
  BuildFontTags();
}

EngineTuning CSyntaxparser::Tuning() const {
  EngineTuning tuning;
  tuning.parts_from = parts_from_;
  tuning.piece_copies_from = piece_copies_from_;
  tuning.scan_piece_bytes = scan_piece_bytes_;
  tuning.long_line_scan_piece = long_line_scan_piece_;
  tuning.long_line_characters = long_line_characters_;
  tuning.line_piece_bytes = line_piece_bytes_;
  return tuning;
}

void CSyntaxparser::SetTuning(const EngineTuning& tuning) {
  parts_from_ = tuning.parts_from;
  piece_copies_from_ = tuning.piece_copies_from;
  scan_piece_bytes_ = tuning.scan_piece_bytes;
  long_line_scan_piece_ = std::max<std::size_t>(tuning.long_line_scan_piece, 1);
  long_line_characters_ = tuning.long_line_characters;
  line_piece_bytes_ = tuning.line_piece_bytes;
}

CSyntaxparser::~CSyntaxparser() = default;

bool CSyntaxparser::IsKeyword(Language language, std::string_view word) const {
  return KeywordsOf(language).Contains(word);
}

std::string CSyntaxparser::HexColor(Color color) { return tessaline::HexColor(color); }

void CSyntaxparser::BuildFontTags() {
  keyword_tag_ = "<FONT COLOR=#" + HexColor(color_keyword_) + ">";
  comment_tag_ = "<FONT COLOR=#" + HexColor(color_comment_) + ">";
  string_tag_ = "<FONT COLOR=#" + HexColor(color_string_) + ">";
}

namespace {
constexpr std::u32string_view kPrimingLine = U"     \r\n";
constexpr std::string_view kNarrowPrimingLine = "     \r\n";
}

void CSyntaxparser::HighlightOwnText(Highlighter highlighter, RichTextDocument& rtf1, RichTextDocument& rtf2) {
  struct Reset {
    bool& flag;
    ~Reset() { flag = false; }
  } reset{prime_own_text_};
  prime_own_text_ = true;
  // The view is only read when the highlighter does not prime through PrimeOwnText.
  (this->*highlighter)(rtf1, rtf2, rtf1.IsNarrow() ? std::u32string_view() : std::u32string_view(rtf1.Text()));
}

bool CSyntaxparser::PrimeOwnText(RichTextDocument& document, bool trim_leading_blanks) {
  if (!prime_own_text_) return false;
  prime_own_text_ = false;
  if (document.IsNarrow()) {
    const std::string_view text = document.NarrowText();
    const std::size_t first = trim_leading_blanks ? text.find_first_not_of(' ') : 0;
    SetPrimedNarrowText(document, first == std::string_view::npos ? text.size() : first);
    return true;
  }
  std::u32string_view text = document.Text();
  if (trim_leading_blanks) {
    const std::size_t first = text.find_first_not_of(U' ');
    text = first == std::u32string_view::npos ? std::u32string_view() : text.substr(first);
  }
  SetPrimedText(document, text);
  return true;
}

void CSyntaxparser::SetPrimedNarrowText(RichTextDocument& document, std::size_t offset) const {
  // As SetPrimedText does for a wide text: the priming line takes the place of what comes
  // before `offset` inside the string when it has the room.
  const bool was_paired = document.LineEndsPaired();
  std::string text = document.TakeNarrowText();
  const std::size_t length = text.size() - offset;
  const bool paired = was_paired && (length == 0 || (text[offset] != '\n' && text.back() != '\r'));
  if (text.capacity() >= kNarrowPrimingLine.size() + length + 2) {
    text.replace(0, offset, kNarrowPrimingLine);
  } else {
    std::string primed;
    primed.reserve(kNarrowPrimingLine.size() + length + 2);
    primed += kNarrowPrimingLine;
    primed.append(text, offset);
    text = std::move(primed);
  }
  text += "\r\n";
  if (!paired) PairLineEndsInPlace(text, CountLoneLineEnds(std::string_view(text)));
  document.SetPairedNarrowText(std::move(text));
  document.SetVisible(false);
  ColorPrimingLine(document);
}

bool CSyntaxparser::InParts(std::size_t characters) const {
  return characters >= parts_from_ && HasHelpers(pool_);
}

std::size_t CSyntaxparser::PartsFor(std::size_t characters) const {
  constexpr std::size_t kMostParts = 64;
  if (!InParts(characters)) return 1;
  return std::clamp<std::size_t>(characters / std::max<std::size_t>(parts_from_ / 4, 1), 2, kMostParts);
}

void CSyntaxparser::ColorPrimingLine(RichTextDocument& document) const {
  const Color primed[kPrimedBlanks] = {color_keyword_, color_normal_, color_comment_, color_string_,
                                       ColorSharpComment};
  for (std::size_t i = 0; i < kPrimedBlanks; ++i) document.ColorRange(i, 1, primed[i]);
}

void CSyntaxparser::PrimeColorTable(RichTextDocument& document) const {
  document.SetVisible(false);
  document.InsertText(0, kPrimingLine);
  ColorPrimingLine(document);
}

void CSyntaxparser::SetPrimedText(RichTextDocument& document, std::u32string_view source) const {
  // The same as setting source + CR and priming it, without moving the text twice.
  std::u32string text;
  bool paired = false;
  {
    // A source that views the document's own text is read from the string taken out (at the
    // same offset: a short string's characters move).
    const std::u32string& own = document.Text();
    const bool own_text = !own.empty() && source.data() >= own.data() &&
                          source.data() < own.data() + own.size();
    const std::size_t offset = own_text ? static_cast<std::size_t>(source.data() - own.data()) : 0;
    // A stretch of a text whose line ends are pairs can split a pair only at its ends.
    paired = own_text && document.LineEndsPaired() &&
             (source.empty() || (source.front() != U'\n' && source.back() != U'\r'));
    std::u32string old = own_text ? document.TakeText() : std::u32string();
    const std::size_t length = source.size();
    if (own_text && old.capacity() >= kPrimingLine.size() + length + 2) {
      // Room enough: the priming line takes the place of what comes before the source, the
      // rest after it goes, all inside the string (no second copy of a large text).
      old.resize(offset + length);
      old.replace(0, offset, kPrimingLine);
      text = std::move(old);
    } else {
      if (own_text) source = std::u32string_view(old).substr(offset, length);
      text.reserve(kPrimingLine.size() + length + 2);
      text += kPrimingLine;
      text += source;
    }
  }
  // The CR the text ends with reads as a line end, CR LF, at once (a text without lone line
  // ends is taken as it is, not normalised into a copy).
  text += U"\r\n";
  if (paired) {
    document.SetPairedText(std::move(text));
  } else {
    document.SetText(std::move(text));
  }
  document.SetVisible(false);
  ColorPrimingLine(document);
}

}  // namespace tessaline
