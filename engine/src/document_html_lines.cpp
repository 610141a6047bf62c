#include "document_html_lines.h"

#include <algorithm>
#include <bit>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "tessaline/text_encoding.h"

namespace tessaline {
namespace {

using Packed = RichTextDocument::PackedFormat;
constexpr Packed kStyleBits =
    RichTextDocument::kBoldBit | RichTextDocument::kItalicBit | RichTextDocument::kUnderlineBit;

// Whether the writer writes the character as itself (not as a control word or escape).
bool WrittenAsItself(char32_t c) {
  return c < 0x80 && LineHtmlBuilder::kTextBytes[c] != LineHtmlBuilder::kNotText;
}

// Whether a format change writes anything but style "on" words (which the converters drop at
// the end of a line, with the blanks before them).
bool ChangeKeeps(Packed from, Packed to) {
  return (from & ~to & kStyleBits) != 0 || ((from ^ to) & RichTextDocument::kPaletteMask) != 0;
}

// Reads a wide text as char32_t, a narrow one as unsigned char, and the formats as they are
// held (a byte or a PackedFormat each).
template <class Char, class Format>
class DocumentLine {
 public:
  DocumentLine(const Char* text, const Format* formats, const std::vector<int>& rtf_index,
               const ConverterContext& context, HtmlDialect dialect, std::string& out)
      : text_(text),
        formats_(formats),
        rtf_index_(rtf_index),
        context_(context),
        html_(context, dialect, out) {}

  bool Run(std::size_t start, std::size_t cr, std::size_t& length, bool* tags_nest,
           const LineHtmlBuilder::Spill* spill, bool* held_whole) {
    // (Room reserved and never written costs no memory: a line that spills keeps writing
    // over its first pages, one held whole after all is not regrown.)
    html_.Reserve(cr - start, LongLineBytes(start, cr));
    html_.SetSpill(spill);
    const Packed in_force = F(start - 2);
    // The end of the line as the converters see it: the paragraph mark's style "on" words go,
    // and with them the blanks before, each blank's own "on" words, up to a change that writes
    // more (which stays, without its "on" words).
    std::size_t end = cr;
    Packed tail_from = 0, tail_to = 0;
    bool tail = false;
    const Packed last = cr > start ? F(cr - 1) : in_force;
    if (ChangeKeeps(last, F(cr))) {
      tail = true, tail_from = last, tail_to = F(cr);
    } else {
      while (end > start && text_[end - 1] == U' ') {
        const Packed from = end - 1 > start ? F(end - 2) : in_force;
        const Packed to = F(--end);
        if (ChangeKeeps(from, to)) {
          tail = true, tail_from = from, tail_to = to;
          break;
        }
      }
    }

    const int syntax = context_.syntax;
    if ((syntax == 1 || syntax == 2) && end > start && text_[start] == U'\'' &&
        F(start) == in_force) {
      html_.ApostropheComment();
    }
    Packed state = in_force;
    for (std::size_t i = start; i < end;) {
      const char32_t c = text_[i];
      const Packed f = F(i);
      if (f != state) {
        Change(state, f, WrittenAsItself(c), true);
        state = f;
      }
      if (WrittenAsItself(c)) {
        i = TextRun(i, end, f);
        continue;
      }
      if (!Character(c)) return false;
      ++i;
    }
    if (tail) Change(tail_from, tail_to, false, false);
    length = html_.FinishKeepingRoom();
    if (tags_nest != nullptr) *tags_nest = html_.TagsNest();
    if (held_whole != nullptr) *held_whole = html_.SpillStopped();
    return true;
  }

 private:
  // What a long line's characters take written out (its tags aside), 0 for a short line: a
  // long line of blanks (six bytes each in FONT) or tabs regrown on the way would hold its
  // HTML twice at each copy.
  std::size_t LongLineBytes(std::size_t start, std::size_t cr) const {
    constexpr std::size_t kMeasuredLine = 64 << 10;
    constexpr std::size_t kOther = 24;  // a tab's four blanks; more than a reference takes
    if (cr - start < kMeasuredLine) return 0;
    const LineHtmlBuilder::SpelledText& spelled = html_.Spelled();
    std::size_t bytes = 0;
    for (std::size_t i = start; i < cr; ++i) {
      const char32_t c = text_[i];
      const std::size_t length = c < 0x80 ? spelled.length[c] : 0;
      bytes += length != 0 ? length : kOther;
    }
    // The writer asks for room ahead of what it writes, and tags come on top: a little more.
    return bytes + bytes / 64 + (64 << 10);
  }

  // The characters from `i` that the writer writes as themselves in one format; returns where
  // the run ends.
  std::size_t TextRun(std::size_t i, std::size_t end, Packed f) {
    static_assert(std::endian::native == std::endian::little, "the spelled-out bytes are stored little-endian");
    constexpr std::size_t kChunk = 64;
    const LineHtmlBuilder::SpelledText& spelled = html_.Spelled();
    if constexpr (sizeof(Char) == 1) {
      // A narrow text: where the format changes is found first, eight formats at a time, so
      // that each character needs only the test whether it is written as itself.
      // A run of one format broken by characters written otherwise ({, }, \, Latin-1 letters)
      // comes back here after each of them: its end is looked for once.
      if (!(run_start_ <= i && i < run_end_ && run_limit_ == end && run_format_ == f)) {
        run_start_ = i;
        run_end_ = FormatRunEnd(i, end, f);
        run_limit_ = end;
        run_format_ = f;
      }
      const std::size_t run_end = run_end_;
      for (;;) {
        const std::size_t stop = std::min(i + kChunk, run_end);
        char* w = html_.Room((stop - i) * LineHtmlBuilder::kLongestText + 8);
        for (; i < stop; ++i) {
          const Char c = text_[i];
          const unsigned length = spelled.length[c];
          if (length == 0) break;
          std::memcpy(w, &spelled.bytes[c], 8);
          w += length;
        }
        html_.Advance(w);
        if (i != stop || i == run_end) return i;
      }
    }
    for (;;) {
      // Eight bytes stored a character: room for the longest and the rest of the last store,
      // asked for no more characters than the line has left (room asked for beyond the
      // builder's is filled with zeros first).
      const std::size_t chunk = std::min(kChunk, end - i);
      char* w = html_.Room(chunk * LineHtmlBuilder::kLongestText + 8);
      const std::size_t stop = i + chunk;
      for (; i < stop; ++i) {
        const char32_t c = text_[i];
        if (c >= 0x80 || F(i) != f) break;
        const unsigned length = spelled.length[c];
        if (length == 0) break;
        std::memcpy(w, &spelled.bytes[c], 8);
        w += length;
      }
      html_.Advance(w);
      if (i != stop || i == end) return i;
    }
  }

  // The last run of one format that TextRun found: [run_start_, run_end_) within a line
  // ending at run_limit_.
  std::size_t run_start_ = 0, run_end_ = 0, run_limit_ = 0;
  Packed run_format_ = 0;

  // The first position in [i, end) whose format is not `f`, or `end`.
  std::size_t FormatRunEnd(std::size_t i, std::size_t end, Packed f) const {
#if defined(__SSE2__)
    if constexpr (sizeof(Format) == 1) {
      const __m128i wanted = _mm_set1_epi8(static_cast<char>(RichTextDocument::Small(f)));
      for (; i + 16 <= end; i += 16) {
        const __m128i formats = _mm_loadu_si128(reinterpret_cast<const __m128i*>(formats_ + i));
        const auto same = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(formats, wanted)));
        if (same != 0xFFFF) return i + static_cast<std::size_t>(std::countr_one(same));
      }
    } else {
      const __m128i wanted = _mm_set1_epi16(static_cast<short>(f));
      for (; i + 8 <= end; i += 8) {
        const __m128i formats = _mm_loadu_si128(reinterpret_cast<const __m128i*>(formats_ + i));
        const auto same = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi16(formats, wanted)));
        if (same != 0xFFFF) return i + static_cast<std::size_t>(std::countr_one(same)) / 2;
      }
    }
#endif
    if constexpr (sizeof(Format) == 1) {
      const std::uint8_t small = RichTextDocument::Small(f);  // compared as held
      while (i < end && formats_[i] == small) ++i;
    } else {
      while (i < end && F(i) == f) ++i;
    }
    return i;
  }

  // A character the writer escapes; false for one it would split into surrogates or write as
  // a lone surrogate.
  bool Character(char32_t c) {
    switch (c) {
      case U'\\':
      case U'{':
      case U'}':
        html_.Escaped(static_cast<char>(c));
        return true;
      case U'\t':
        html_.Tab();
        return true;
      case U'\r':
      case U'\n':
        return false;  // never inside a line of a normalised text
      default:
        break;
    }
    if (c < 0x20 || c == 0x7F) {
      html_.Reference(FromWindows1252(static_cast<unsigned char>(c)));
    } else if (const auto byte = ToWindows1252(c)) {
      html_.Reference(FromWindows1252(*byte));
    } else if ((c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) {
      return false;
    } else {
      html_.Reference(c);
    }
    return true;
  }

  // The control words of a format change; `next_as_itself`: the character after it is written
  // as itself (so the colour word keeps its delimiting blank); `with_ons`: its style "on"
  // words are written (not dropped at the end of the line).
  void Change(Packed from, Packed to, bool next_as_itself, bool with_ons) {
    using D = RichTextDocument;
    if (((from | to) & kStyleBits) == 0 && from != to) {  // most changes are of the colour alone
      html_.Color(rtf_index_[to & D::kPaletteMask], next_as_itself);
      return;
    }
    if ((from & D::kBoldBit) && !(to & D::kBoldBit)) html_.Style(TextStyle::Bold, false);
    if ((from & D::kItalicBit) && !(to & D::kItalicBit)) html_.Style(TextStyle::Italic, false);
    if ((from & D::kUnderlineBit) && !(to & D::kUnderlineBit)) html_.Style(TextStyle::Underline, false);
    const bool ons = with_ons && (~from & to & kStyleBits) != 0;
    if ((from ^ to) & D::kPaletteMask) {
      html_.Color(rtf_index_[to & D::kPaletteMask], next_as_itself && !ons);
    }
    if (!with_ons) return;
    if (!(from & D::kBoldBit) && (to & D::kBoldBit)) html_.Style(TextStyle::Bold, true);
    if (!(from & D::kItalicBit) && (to & D::kItalicBit)) html_.Style(TextStyle::Italic, true);
    if (!(from & D::kUnderlineBit) && (to & D::kUnderlineBit)) html_.Style(TextStyle::Underline, true);
  }

  Packed F(std::size_t i) const { return RichTextDocument::Unpacked(formats_[i]); }

  const Char* text_;
  const Format* formats_;
  const std::vector<int>& rtf_index_;
  const ConverterContext& context_;
  LineHtmlBuilder html_;
};

RtfCharState StateOf(Packed f, const std::vector<int>& rtf_index) {
  RtfCharState state;
  state.color = rtf_index[f & RichTextDocument::kPaletteMask];
  state.bold = (f & RichTextDocument::kBoldBit) != 0;
  state.italic = (f & RichTextDocument::kItalicBit) != 0;
  state.underline = (f & RichTextDocument::kUnderlineBit) != 0;
  return state;
}

}  // namespace

bool ConvertDocumentLine(const RichTextDocument& document, const std::vector<int>& rtf_index,
                         std::size_t start, std::size_t cr, const ConverterContext& context,
                         HtmlDialect dialect, std::string& out, std::size_t& length, bool* tags_nest,
                         const LineHtmlBuilder::Spill* spill, bool* held_whole) {
  if (document.IsNarrow()) {
    const auto* text = reinterpret_cast<const unsigned char*>(document.NarrowText().data());
    return document.VisitPackedFormats([&](auto formats) {
      using Format = typename decltype(formats)::value_type;
      return DocumentLine<unsigned char, Format>(text, formats.data(), rtf_index, context, dialect, out)
          .Run(start, cr, length, tags_nest, spill, held_whole);
    });
  }
  return DocumentLine<char32_t, RichTextDocument::PackedFormat>(document.Text().data(),
                                                                document.PackedFormats().data(), rtf_index,
                                                                context, dialect, out)
      .Run(start, cr, length, tags_nest, spill, held_whole);
}

LineCarry DocumentLineCarry(const RichTextDocument& document, const std::vector<int>& rtf_index,
                            std::size_t start, std::size_t cr) {
  using D = RichTextDocument;
  const Packed in = document.PackedFormatAt(start - 2);
  // The change before the first character, or for a line without any, the paragraph mark's.
  const Packed first = document.PackedFormatAt(start < cr ? start : cr);
  LineCarry carry;
  carry.in = StateOf(in, rtf_index);
  carry.has_text = start < cr;
  carry.color_kept = ((in ^ first) & D::kPaletteMask) == 0;
  carry.bold_kept = ((in ^ first) & D::kBoldBit) == 0;
  carry.italic_kept = ((in ^ first) & D::kItalicBit) == 0;
  carry.underline_kept = ((in ^ first) & D::kUnderlineBit) == 0;
  return carry;
}

}  // namespace tessaline
