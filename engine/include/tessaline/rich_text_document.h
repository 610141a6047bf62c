#pragma once
// The rich-text document the highlighters colour and the converters read: plain text held as
// Unicode with a colour, bold, italic and underline per character, and its RTF serialisation.
//
// Positions are characters counted from 0; a CR LF line end counts as two. Every line end put
// into the document becomes CR LF (a lone CR or LF included), as a rich-edit view reads text.
// A CR LF pair is one paragraph mark with the format of its CR: a range that takes in the CR
// formats the LF too, and a range that starts at the LF leaves the mark alone (it begins on
// the next line).

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "tessaline/color.h"

namespace tessaline {

struct CharFormat {
  std::optional<Color> color;  // nothing: the default colour of text never coloured
  bool bold = false;
  bool italic = false;
  bool underline = false;
  friend bool operator==(const CharFormat&, const CharFormat&) = default;
};

class RichTextDocument {
 public:
  RichTextDocument();

  // The text as Unicode. A narrow text is widened the first time it is asked for (once, also
  // when threads ask at the same time); readers that take both forms use VisitText.
  const std::u32string& Text() const {
    if (narrow_) Widen();
    return text_;
  }
  // Moves the text out and leaves the document empty (for a caller that sets it again from it
  // without holding two copies). The formats' memory stays for the text set next.
  std::u32string TakeText();

  // A text whose characters all read as themselves in one byte each (below U+0100, none of
  // them a C1 control, so each byte is also the character's Windows-1252 byte) may be held
  // narrow: a quarter of the memory for the highlighters and converters that read it so.
  bool IsNarrow() const { return narrow_; }
  // The narrow text (empty for a wide one).
  std::string_view NarrowText() const { return narrow_text_; }
  // Calls `read` with the text in the form it is held: a std::string_view of a narrow text
  // (read its bytes as unsigned char) or a std::u32string_view.
  template <class Read>
  decltype(auto) VisitText(Read&& read) const {
    return narrow_ ? read(std::string_view(narrow_text_)) : read(std::u32string_view(text_));
  }
  // Takes a narrow text whose line ends are CR LF pairs already; all formatting is cleared.
  void SetPairedNarrowText(std::string&& text);
  // Moves a narrow text out as TakeText does.
  std::string TakeNarrowText();
  // Whether every character of `text` may be held narrow.
  static bool FitsNarrow(std::u32string_view text);
  static bool FitsNarrow(char32_t c) { return c < 0x80 || (c >= 0xA0 && c <= 0xFF); }
  // Whether every line end of the text is known to be a CR LF pair: so for text put in by
  // SetText or InsertText, not for text read from RTF.
  bool LineEndsPaired() const { return line_ends_paired_; }
  std::size_t Length() const { return narrow_ ? narrow_text_.size() : text_.size(); }
  // Replaces the text; all formatting is cleared.
  void SetText(std::u32string_view text);
  void SetText(std::u32string&& text);
  void SetText(const char32_t* text) { SetText(std::u32string_view(text)); }
  // SetText of a text whose line ends the caller knows to be CR LF pairs already, so that
  // no pass over it looks for a lone one.
  void SetPairedText(std::u32string&& text);
  // Inserts text (line ends normalised) at a position; the new characters are unformatted.
  void InsertText(std::size_t position, std::u32string_view text);
  // Replaces every tab by `width` spaces that keep the tab's format; in place when the text is
  // unformatted and its buffer has the room (a text decoded with RoomForTabs).
  void ExpandTabs(std::size_t width);

  // Ranges are clipped to the text; an empty or out-of-range range changes nothing.
  void ColorRange(std::size_t start, std::size_t length, Color color) {
    // Most ranges (a highlighter's tokens, tens of thousands a megabyte) lie inside a narrow
    // text held with small formats, touch no line end and take a colour of the palette: those
    // are coloured here, without a call.
    if (small_formats_ && start < narrow_text_.size() && length - 1 < narrow_text_.size() - start &&
        narrow_text_[start] != '\n' && narrow_text_[start + length - 1] != '\r') {
      for (std::size_t k = 1; k < palette_.size(); ++k) {
        if (palette_[k] != color) continue;
        if (WideReady()) break;
        SetSmallPaletteIndex(start, start + length, k);
        return;
      }
    }
    ColorRangeAnyhow(start, length, color);
  }
  void SetBold(std::size_t start, std::size_t length, bool on);
  void SetItalic(std::size_t start, std::size_t length, bool on);
  void SetUnderline(std::size_t start, std::size_t length, bool on);
  CharFormat FormatAt(std::size_t position) const;
  // Every character from `position` on unformatted again.
  void ClearFormatsFrom(std::size_t position);
  // Every character of [from, to) unformatted again.
  void ClearFormats(std::size_t from, std::size_t to);

  // The RTF serialisation (see rtf_writer.cpp for its exact shape) and its reader. Text that
  // does not start with "{\rtf" is taken as plain text, as a rich-edit view does.
  std::string Rtf() const;
  // The same RTF handed to `sink` in pieces while it is written (never the whole of it held),
  // read from the text and formats in the form they are held (a narrow text is not widened).
  using RtfSink = std::function<void(std::string_view)>;
  void WriteRtf(const RtfSink& sink) const;
  void SetRtf(std::string_view rtf);
  // The same as SetRtf(other.Rtf()), without the detour through RTF text.
  void SetContentFrom(const RichTextDocument& other);

  // View state: caret, visibility, repainting. They change no text.
  void SetCaret(std::size_t position);
  std::size_t Caret() const { return caret_; }
  void SetVisible(bool visible) { visible_ = visible; }
  bool Visible() const { return visible_; }
  void SetUpdating(bool updating) { updating_ = updating; }
  bool Updating() const { return updating_; }

  // The font written into the RTF header.
  void SetFont(std::string name, int points);
  const std::string& FontName() const { return font_name_; }
  int FontPoints() const { return font_points_; }

  // Storage used by the RTF writer and reader: per character a packed format, a palette
  // index in the low bits (0: default colour) and the style bits above.
  using PackedFormat = std::uint16_t;
  static constexpr PackedFormat kBoldBit = 0x2000;
  static constexpr PackedFormat kItalicBit = 0x4000;
  static constexpr PackedFormat kUnderlineBit = 0x8000;
  static constexpr PackedFormat kPaletteMask = 0x1FFF;
  // The formats, one a character. A narrow text's are held a byte each while its palette has
  // at most kSmallPaletteMask colours (HasSmallFormats); asked for here, they are widened once, as
  // Text() widens a narrow text. Readers that take both forms use VisitPackedFormats.
  const std::vector<PackedFormat>& PackedFormats() const {
    if (small_formats_) Widen();
    return formats_;
  }
  // A format of a byte: the palette index in the low five bits, the style bits above.
  static constexpr std::uint8_t kSmallPaletteMask = 0x1F;
  static constexpr PackedFormat Unpacked(PackedFormat f) { return f; }
  static constexpr PackedFormat Unpacked(std::uint8_t small) {
    return static_cast<PackedFormat>((small & kSmallPaletteMask) | (small & ~kSmallPaletteMask) << 8);
  }
  // The byte of a format whose palette index fits five bits.
  static constexpr std::uint8_t Small(PackedFormat f) {
    return static_cast<std::uint8_t>((f & kSmallPaletteMask) | f >> 8);
  }
  bool HasSmallFormats() const { return small_formats_; }
  // Calls `read` with the formats in the form they are held: a std::span of bytes or of
  // PackedFormat (read each through Unpacked).
  template <class Read>
  decltype(auto) VisitPackedFormats(Read&& read) const {
    return small_formats_ ? read(std::span<const std::uint8_t>(small_)) : read(std::span<const PackedFormat>(formats_));
  }
  // The format of character `i` (< Length()) in either form.
  PackedFormat PackedFormatAt(std::size_t i) const { return small_formats_ ? Unpacked(small_[i]) : formats_[i]; }
  const std::vector<Color>& Palette() const { return palette_; }
  // Replaces text and formats at once (used by the RTF reader); formats.size() == text.size().
  void Assign(std::u32string text, std::vector<CharFormat> formats);

 private:
  // The palette index of `color`, which joins the palette when it is not in it yet.
  PackedFormat PaletteIndexOf(Color color) {
    for (std::size_t i = 1; i < palette_.size(); ++i) {
      if (palette_[i] == color) return static_cast<PackedFormat>(i);
    }
    return AddToPalette(color);
  }
  PackedFormat AddToPalette(Color color);
  // The RTF appended to `out`, which (with a sink) is the buffer of the next piece.
  void WriteRtfTo(std::string& out, const RtfSink* sink) const;
  // The palette index of the small formats [from, to); `index` fits kSmallPaletteMask.
  void SetSmallPaletteIndex(std::size_t from, std::size_t to, std::size_t index) {
    for (std::size_t i = from; i < to; ++i) {
      small_[i] = static_cast<std::uint8_t>((small_[i] & ~kSmallPaletteMask) | index);
    }
  }
  // ColorRange of any range.
  void ColorRangeAnyhow(std::size_t start, std::size_t length, Color color);
  // Widens [start, end) so that it never splits a CR LF pair; false when empty.
  bool ClipRange(std::size_t start, std::size_t length, std::size_t& from, std::size_t& to) const;
  void SetStyleBit(std::size_t start, std::size_t length, PackedFormat bit, bool on);
  // Every character unformatted.
  void ClearFormats();
  // No text; the formats' memory stays for the text set next.
  void EmptyKeepingFormatsRoom();
  // The character at `i` in either form.
  char32_t At(std::size_t i) const {
    return narrow_ ? static_cast<unsigned char>(narrow_text_[i]) : text_[i];
  }
  // Fills the wide text from the narrow one, which stays the text held, and the wide formats
  // from small ones.
  void Widen() const;
  bool WideReady() const { return std::atomic_ref<bool>(wide_ready_).load(std::memory_order_acquire); }
  // Holds the formats wide from now on (for a palette that outgrows a byte).
  void WidenFormats();
  // Fills formats_ from the small formats.
  void UnpackFormats() const;
  // Holds the text wide from now on (for a change a narrow text cannot take).
  void MakeWide();

  // A narrow document holds its text in narrow_text_; text_ is then its widened form once
  // asked for (wide_ready_), and empty before. Likewise small formats (only ever a narrow
  // text's) are held in small_, and formats_ is their widened form once asked for, kept in
  // step by every change from then on.
  mutable std::u32string text_;
  std::string narrow_text_;
  bool narrow_ = false;
  mutable bool wide_ready_ = false;
  mutable std::vector<PackedFormat> formats_;
  std::vector<std::uint8_t> small_;
  bool small_formats_ = false;
  std::vector<Color> palette_;  // palette_[0] is unused: index 0 means the default colour
  std::size_t caret_ = 0;
  bool visible_ = true;
  bool updating_ = true;
  bool line_ends_paired_ = true;
  std::string font_name_ = "Courier New";
  int font_points_ = 10;
};

}  // namespace tessaline
