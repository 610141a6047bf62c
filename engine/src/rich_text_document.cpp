/*
 * Holds a text with one packed format per character, each in the smaller of two forms where it
 * fits. A narrow text takes a byte per character, and so do its formats while the palette is
 * small; otherwise the wider text_ and formats_ hold them. A wide copy of a narrow text is made on
 * request and marked by wide_ready_; while the mark stands, the format setters write both forms,
 * and an insertion drops the copy. Colours are stored as palette indices, so formats mean nothing
 * without their palette. SetText and InsertText turn line ends into CR LF pairs, while Assign
 * takes them as they come.
 */
#include "tessaline/rich_text_document.h"

#include "tessaline/text_encoding.h"
#include "text_scan.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <type_traits>

namespace tessaline {
namespace {

// Every line end becomes CR LF: a lone CR or a lone LF included (`lone` of them). The
// stretches between line ends are copied whole.
std::u32string NormalizeLineEnds(std::u32string_view text, std::size_t lone) {
  std::u32string out;
  // The output grows by one character per lone line end: "a\nb\r\nc" has 6 characters and one lone
  // LF, so 7 are reserved and the loop never reallocates.
  out.reserve(text.size() + lone);
  const std::size_t n = text.size();
  std::size_t from = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const char32_t c = text[i];
    if (c > U'\r' || (c != U'\r' && c != U'\n')) continue;
    out.append(text.data() + from, i - from);
    out += U"\r\n";
    // The LF of a pair is skipped with its CR, or it would count as a lone one and give a second
    // CR LF.
    if (c == U'\r' && i + 1 < n && text[i + 1] == U'\n') ++i;
    from = i + 1;
  }
  out.append(text.data() + from, n - from);
  return out;
}

}  // namespace

// Entry 0 is a placeholder that no colour uses: a format with index 0 has no colour.
RichTextDocument::RichTextDocument() : palette_(1, 0) {}

std::u32string RichTextDocument::TakeText() {
  if (narrow_) Widen();
  std::u32string text = std::move(text_);
  EmptyKeepingFormatsRoom();
  return text;
}

// Reads the narrow form alone, so the document must be narrow: a wide one keeps its characters in
// text_, which the emptying frees.
std::string RichTextDocument::TakeNarrowText() {
  std::string text = std::move(narrow_text_);
  EmptyKeepingFormatsRoom();
  return text;
}

// The texts are swapped away to free their memory, while clear() leaves the formats their capacity
// for the next text. The palette stays until a new text resets it.
void RichTextDocument::EmptyKeepingFormatsRoom() {
  std::u32string().swap(text_);
  std::string().swap(narrow_text_);
  narrow_ = false;
  wide_ready_ = false;
  formats_.clear();
  small_.clear();
  small_formats_ = false;
  caret_ = 0;
  line_ends_paired_ = true;
}

bool RichTextDocument::FitsNarrow(std::u32string_view text) {
  bool fits = true;  // no early exit: the compiler makes vector code of it
  for (char32_t c : text) fits &= FitsNarrow(c);
  return fits;
}

void RichTextDocument::Widen() const {
  // Readers on two threads may ask at once; the flag is read without the lock once it is set.
  if (WideReady()) return;
  // One lock serves all documents; it is taken only while a wide copy is still to be made.
  static std::mutex widening;
  const std::lock_guard<std::mutex> lock(widening);
  // Another thread may have made the copy while this one waited. Relaxed order is enough here,
  // since the lock already orders the two.
  if (std::atomic_ref<bool>(wide_ready_).load(std::memory_order_relaxed)) return;
  text_.resize(narrow_text_.size());
  // The cast goes through unsigned char because char may be signed: byte 0xE9 must become U+00E9,
  // not 0xFFFFFFE9.
  for (std::size_t i = 0; i < narrow_text_.size(); ++i) text_[i] = static_cast<unsigned char>(narrow_text_[i]);
  if (small_formats_) UnpackFormats();
  // Stored last and with release order, so that a reader that loads the flag with acquire order
  // finds text_ and formats_ complete.
  std::atomic_ref<bool>(wide_ready_).store(true, std::memory_order_release);
}

void RichTextDocument::UnpackFormats() const {
  formats_.resize(small_.size());
  std::transform(small_.begin(), small_.end(), formats_.begin(), [](std::uint8_t f) { return Unpacked(f); });
}

void RichTextDocument::WidenFormats() {
  if (!small_formats_) return;
  // With a wide copy at hand, formats_ already mirrors small_, as the setters write both;
  // unpacking again would only repeat it.
  if (!wide_ready_) UnpackFormats();
  std::vector<std::uint8_t>().swap(small_);
  small_formats_ = false;
}

void RichTextDocument::MakeWide() {
  if (!narrow_) return;
  // Must come before the narrow buffers are freed, since the wide text and formats are made from
  // them.
  Widen();
  std::string().swap(narrow_text_);
  std::vector<std::uint8_t>().swap(small_);
  small_formats_ = false;
  narrow_ = false;
  wide_ready_ = false;
}

// The caller vouches that the line ends are pairs; nothing here checks it.
void RichTextDocument::SetPairedNarrowText(std::string&& text) {
  narrow_text_ = std::move(text);
  std::u32string().swap(text_);
  narrow_ = true;
  wide_ready_ = false;
  line_ends_paired_ = true;
  // Reset before ClearFormats, which chooses the width of the formats by the palette's size.
  palette_.assign(1, 0);
  ClearFormats();
  caret_ = std::min(caret_, narrow_text_.size());
}

void RichTextDocument::SetText(std::u32string_view text) {
  SetText(std::u32string(text));
}

void RichTextDocument::SetText(std::u32string&& text) {
  // A text decoded with room for its lone line ends (a file with LF line ends) has them made
  // pairs where it is, without a copy.
  const std::size_t lone = CountLoneLineEnds(std::u32string_view(text));
  // Three ways by cost: nothing to change, pairs made within the spare capacity (each lone end
  // needs one more character), or a new string.
  if (lone == 0) {
    SetPairedText(std::move(text));
  } else if (text.capacity() - text.size() >= lone) {
    PairLineEndsInPlace(text, lone);
    SetPairedText(std::move(text));
  } else {
    SetPairedText(NormalizeLineEnds(text, lone));
  }
}

// The text stays wide even if all its characters would fit a byte. As with the narrow form, its
// line ends must be pairs already.
void RichTextDocument::SetPairedText(std::u32string&& text) {
  text_ = std::move(text);
  std::string().swap(narrow_text_);
  narrow_ = false;
  wide_ready_ = false;
  line_ends_paired_ = true;
  palette_.assign(1, 0);
  ClearFormats();
  caret_ = std::min(caret_, text_.size());
}

namespace {

// Room for as many more as a decoded text has (kTextSlack), so that a highlighter's priming
// line and last line end reuse the formats' memory rather than take fresh; old formats too
// small are freed before the new are made.
template <class Format>
void ClearKeepingRoom(std::vector<Format>& formats, std::size_t n) {
  if (formats.capacity() < n) {
    std::vector<Format>().swap(formats);
    formats.reserve(n + kTextSlack);
  }
  // Within the capacity assign does not reallocate, so the extra room survives.
  formats.assign(n, 0);
}

}  // namespace

void RichTextDocument::ClearFormats() {
  const std::size_t n = Length();
  // The palette has at least entry 0, so size() - 1 is its highest index and cannot wrap. Byte
  // formats are used only if that index fits their mask.
  small_formats_ = narrow_ && palette_.size() - 1 <= kSmallPaletteMask;
  if (!small_formats_) {
    std::vector<std::uint8_t>().swap(small_);
    ClearKeepingRoom(formats_, n);
    return;
  }
  ClearKeepingRoom(small_, n);
  // A wide copy in use needs formats of the same length, because the setters go on writing to
  // both. Without one, formats_ is freed and Widen rebuilds it.
  if (wide_ready_) {
    formats_.assign(n, 0);
  } else {
    std::vector<PackedFormat>().swap(formats_);
  }
}

void RichTextDocument::InsertText(std::size_t position, std::u32string_view text) {
  // A position past the end appends.
  position = std::min(position, Length());
  const std::size_t lone = CountLoneLineEnds(text);
  const std::u32string inserted = lone > 0 ? NormalizeLineEnds(text, lone) : std::u32string(text);
  // Put between the CR and the LF of a pair, it leaves both alone.
  if (!inserted.empty() && position > 0 && position < Length() && At(position - 1) == U'\r' &&
      At(position) == U'\n') {
    line_ends_paired_ = false;
  }
  // The text stays narrow only if each inserted character fits a byte; a single one that does not
  // makes the whole document wide.
  if (narrow_ && FitsNarrow(inserted)) {
    std::string bytes(inserted.size(), '\0');
    std::transform(inserted.begin(), inserted.end(), bytes.begin(), [](char32_t c) { return static_cast<char>(c); });
    narrow_text_.insert(position, bytes);
    // The wide copy is now out of date. It is dropped rather than patched, and Widen makes it
    // anew.
    std::u32string().swap(text_);
    if (small_formats_) std::vector<PackedFormat>().swap(formats_);  // widened again when asked for
    wide_ready_ = false;
  } else {
    MakeWide();
    text_.insert(position, inserted);
  }
  // Tested only now, since MakeWide may have moved the formats to the wide form. Inserted
  // characters get format 0: no colour, no style.
  if (small_formats_) {
    small_.insert(small_.begin() + static_cast<std::ptrdiff_t>(position), inserted.size(), 0);
  } else {
    formats_.insert(formats_.begin() + static_cast<std::ptrdiff_t>(position), inserted.size(), 0);
  }
}

void RichTextDocument::ExpandTabs(std::size_t width) {
  if (narrow_) {
    if (CountByte(narrow_text_, '\t') == 0) return;
    MakeWide();
  }
  std::size_t tabs = 0;
  for (std::size_t i = FindChar(text_, U'\t'); i != std::u32string::npos; i = FindChar(text_, U'\t', i + 1)) {
    ++tabs;
  }
  if (tabs == 0) return;
  // An unformatted text (as read from a file) has its formats made anew once the old text is
  // gone, rather than copied alongside it.
  PackedFormat any = 0;  // no early exit: the compiler makes vector code of it
  for (PackedFormat f : formats_) any |= f;
  const bool plain = any == 0;
  if (plain) std::vector<PackedFormat>().swap(formats_);
  // Each tab gives way to `width` blanks: "a\tb" with width 4 comes to 3 + 4 - 1 = 6 characters.
  const std::size_t length = text_.size() + tabs * width - tabs;
  // The text can be expanded where it is only if the result and its slack fit the capacity. Width
  // 0, which removes the tabs, takes the copying way below.
  if (plain && width >= 1 && text_.capacity() >= length + kTextSlack) {
    ExpandTabsInPlace(text_, tabs, width);
    ClearFormats();
    caret_ = std::min(caret_, text_.size());
    return;
  }
  std::u32string text;
  std::vector<PackedFormat> formats;
  text.reserve(text_.size() + tabs * width + kTextSlack);
  if (!plain) formats.reserve(formats_.size() + tabs * width);
  const auto copy_formats = [&](std::size_t from, std::size_t to) {
    if (!plain) {
      formats.insert(formats.end(), formats_.begin() + static_cast<std::ptrdiff_t>(from),
                     formats_.begin() + static_cast<std::ptrdiff_t>(to));
    }
  };
  std::size_t from = 0;
  for (std::size_t i = FindChar(text_, U'\t'); i != std::u32string::npos; i = FindChar(text_, U'\t', from)) {
    text.append(text_, from, i - from);
    copy_formats(from, i);
    text.append(width, U' ');
    // Each blank takes over the format of the tab it replaces.
    if (!plain) formats.insert(formats.end(), width, formats_[i]);
    from = i + 1;
  }
  text.append(text_, from);
  copy_formats(from, text_.size());
  text_ = std::move(text);
  if (plain) {
    // Has to follow the assignment of text_, whose new length it reads.
    ClearFormats();
  } else {
    formats_ = std::move(formats);
  }
  caret_ = std::min(caret_, text_.size());
}

bool RichTextDocument::ClipRange(std::size_t start, std::size_t length, std::size_t& from,
                                 std::size_t& to) const {
  // Read as the text is held: the test of the width once, not at every character.
  const auto clip = [&](const auto& text) {
    using Char = typename std::decay_t<decltype(text)>::value_type;
    const std::size_t n = text.size();
    from = std::min(start, n);
    // Compared this way round, a huge length such as the -1 from ClearFormatsFrom's kind of call
    // cannot overflow from + length.
    to = length > n - from ? n : from + length;
    // A CR LF pair goes with the range that holds its CR. In "a\r\nb", start 0 and length 2 end
    // after the CR and are stretched to 3, taking in the LF; start 2 and length 1 hold the LF
    // alone, so `from` moves to 3 and nothing is left.
    if (from < to && text[from] == Char('\n') && from > 0 && text[from - 1] == Char('\r')) ++from;
    if (from < to && text[to - 1] == Char('\r') && to < n && text[to] == Char('\n')) ++to;
    return from < to;
  };
  return narrow_ ? clip(narrow_text_) : clip(text_);
}

RichTextDocument::PackedFormat RichTextDocument::AddToPalette(Color color) {
  // The next index would not fit the mask. Returning 0 leaves the range without a colour.
  if (palette_.size() > kPaletteMask) return 0;  // more colours than any view offers
  // The new index is the present size, so the byte formats are widened before an index they cannot
  // hold is handed out.
  if (palette_.size() > kSmallPaletteMask) WidenFormats();
  palette_.push_back(color);
  return static_cast<PackedFormat>(palette_.size() - 1);
}

void RichTextDocument::ColorRangeAnyhow(std::size_t start, std::size_t length, Color color) {
  std::size_t from, to;
  if (!ClipRange(start, length, from, to)) return;
  // Looked up before small_formats_ is tested, since adding a colour may widen the formats.
  const PackedFormat index = PaletteIndexOf(color);
  if (small_formats_) {
    SetSmallPaletteIndex(from, to, index);
    // Two parts of a text may be coloured at once: the flag is only read then.
    if (!WideReady()) return;
  }
  for (std::size_t i = from; i < to; ++i) {
    // Only the index bits are replaced, so bold, italic and underline survive a recolouring.
    formats_[i] = static_cast<PackedFormat>((formats_[i] & ~kPaletteMask) | index);
  }
}

void RichTextDocument::SetStyleBit(std::size_t start, std::size_t length, PackedFormat bit,
                                   bool on) {
  std::size_t from, to;
  if (!ClipRange(start, length, from, to)) return;
  if (small_formats_) {
    const std::uint8_t small = Small(bit);
    for (std::size_t i = from; i < to; ++i) {
      small_[i] = static_cast<std::uint8_t>(on ? (small_[i] | small) : (small_[i] & ~small));
    }
    // Without a wide copy formats_ may be empty, so the loop below must not run.
    if (!WideReady()) return;
  }
  for (std::size_t i = from; i < to; ++i) {
    formats_[i] = static_cast<PackedFormat>(on ? (formats_[i] | bit) : (formats_[i] & ~bit));
  }
}

void RichTextDocument::SetBold(std::size_t start, std::size_t length, bool on) {
  SetStyleBit(start, length, kBoldBit, on);
}
void RichTextDocument::SetItalic(std::size_t start, std::size_t length, bool on) {
  SetStyleBit(start, length, kItalicBit, on);
}
void RichTextDocument::SetUnderline(std::size_t start, std::size_t length, bool on) {
  SetStyleBit(start, length, kUnderlineBit, on);
}

void RichTextDocument::ClearFormatsFrom(std::size_t position) {
  ClearFormats(position, static_cast<std::size_t>(-1));
}

void RichTextDocument::ClearFormats(std::size_t from, std::size_t to) {
  const auto clear = [from, to](auto& formats) {
    // The end is cut to the formats' size, which lets ClearFormatsFrom pass the largest value for
    // "to the end".
    const std::size_t end = std::min(to, formats.size());
    if (from < end) {
      std::fill(formats.begin() + static_cast<std::ptrdiff_t>(from), formats.begin() + static_cast<std::ptrdiff_t>(end), 0);
    }
  };
  if (small_formats_) clear(small_);
  if (!small_formats_ || wide_ready_) clear(formats_);
}

CharFormat RichTextDocument::FormatAt(std::size_t position) const {
  CharFormat format;
  if (position >= Length()) return format;
  const PackedFormat packed = PackedFormatAt(position);
  // Index 0 leaves the colour unset, so that the caller can tell no colour from a chosen one.
  if (const auto index = packed & kPaletteMask; index != 0) format.color = palette_[index];
  format.bold = (packed & kBoldBit) != 0;
  format.italic = (packed & kItalicBit) != 0;
  format.underline = (packed & kUnderlineBit) != 0;
  return format;
}

void RichTextDocument::Assign(std::u32string text, std::vector<CharFormat> formats) {
  text_ = std::move(text);
  std::string().swap(narrow_text_);
  narrow_ = false;
  wide_ready_ = false;
  line_ends_paired_ = false;  // not looked at
  palette_.assign(1, 0);
  // With narrow_ false this makes wide formats, one per character, which the loop writes directly.
  // Characters beyond the given formats keep 0, and surplus formats are ignored.
  ClearFormats();
  for (std::size_t i = 0; i < text_.size() && i < formats.size(); ++i) {
    const CharFormat& f = formats[i];
    PackedFormat packed = f.color ? PaletteIndexOf(*f.color) : 0;
    if (f.bold) packed |= kBoldBit;
    if (f.italic) packed |= kItalicBit;
    if (f.underline) packed |= kUnderlineBit;
    formats_[i] = packed;
  }
  caret_ = std::min(caret_, text_.size());
}

void RichTextDocument::SetContentFrom(const RichTextDocument& other) {
  if (&other == this) return;
  narrow_ = other.narrow_;
  narrow_text_ = other.narrow_text_;
  // The other document's wide copy is not taken over; this one makes its own when asked.
  wide_ready_ = false;
  if (narrow_) {
    std::u32string().swap(text_);
  } else {
    text_ = other.text_;
  }
  line_ends_paired_ = other.line_ends_paired_;
  small_formats_ = other.small_formats_;
  if (small_formats_) {
    small_ = other.small_;
    std::vector<PackedFormat>().swap(formats_);
  } else {
    std::vector<std::uint8_t>().swap(small_);
    formats_ = other.formats_;
  }
  // The copied formats hold indices into this palette, so the two are copied together. The font
  // stays this document's own.
  palette_ = other.palette_;
  caret_ = std::min(caret_, Length());
}

// The caret may stand at Length(), right after the last character.
void RichTextDocument::SetCaret(std::size_t position) { caret_ = std::min(position, Length()); }

void RichTextDocument::SetFont(std::string name, int points) {
  font_name_ = std::move(name);
  font_points_ = points;
}

}  // namespace tessaline
