#pragma once
// The HTML of one converted line, built from what the RTF writer writes for it: runs of
// text, escaped and referenced characters, tabs, colour and style changes. The line's RTF
// (fast_line_conversion) and the document itself (document_html_lines) drive it; both give
// exactly what the converters' ordered steps give for the writer's lines.
//
// The line is written through a cursor into the output string, which is kept longer than
// what has been written until Finish cuts it to length: a piece costs a bounds test and a
// copy, not a string append.

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>

#include "converter_steps.h"
#include "entity_table.h"
#include "line_steps.h"

namespace tessaline {

enum class HtmlDialect { Font, Css };
enum class TextStyle { Bold, Italic, Underline };

class LineHtmlBuilder {
 public:
  LineHtmlBuilder(const ConverterContext& c, HtmlDialect d, std::string& out)
      : c_(c), font_(d == HtmlDialect::Font), out_(out) {
    if (out_.size() < kMinimumRoom) out_.resize(kMinimumRoom);
    at_ = out_.data();
    end_ = at_ + out_.size();
  }

  // What a byte of a run of text is: written as it is, written as an entity or a blank, or
  // one the writer never writes as text.
  enum TextByte : unsigned char { kAsItIs, kSpelledOut, kNotText };
  static constexpr std::array<TextByte, 256> kTextBytes = [] {
    std::array<TextByte, 256> kinds{};
    for (int b = 0; b < 256; ++b) {
      const bool text = b >= 0x20 && b <= 0x7E && b != '{' && b != '}' && b != '\\';
      const bool spelled = b == ' ' || b == '&' || b == '<' || b == '>' || b == '~';
      kinds[static_cast<std::size_t>(b)] = !text ? kNotText : spelled ? kSpelledOut : kAsItIs;
    }
    return kinds;
  }();
  // The most one character of text takes written out.
  static constexpr std::size_t kLongestText = 6;

  // Every character of text written out, as Text writes it, in eight bytes (the written ones
  // first) and its length: a run is copied eight bytes a character, with no test of what the
  // character becomes. Bytes that are no text (all from 0x80 on) have length 0, so a byte
  // needs no test of its range.
  struct SpelledText {
    std::array<std::uint64_t, 256> bytes;
    std::array<unsigned char, 256> length;
  };
  static constexpr auto kMakeSpelledText = [](bool font) {
    SpelledText table{};
    const auto put = [&table](int c, std::string_view written) {
      std::uint64_t bytes = 0;
      for (std::size_t k = 0; k < written.size(); ++k) {
        bytes |= std::uint64_t{static_cast<unsigned char>(written[k])} << (8 * k);  // little-endian order
      }
      table.bytes[static_cast<std::size_t>(c)] = bytes;
      table.length[static_cast<std::size_t>(c)] = static_cast<unsigned char>(written.size());
    };
    for (int c = 0; c < 128; ++c) {
      if (kTextBytes[static_cast<std::size_t>(c)] == kAsItIs) {
        const char byte = static_cast<char>(c);
        put(c, std::string_view(&byte, 1));
      }
    }
    put(' ', font ? "&nbsp;" : " ");
    put('&', "&amp;");
    put('<', "&lt;");
    put('>', "&gt;");
    put('~', "&#126;");
    return table;
  };
  static constexpr SpelledText kFontText = kMakeSpelledText(true);
  static constexpr SpelledText kCssText = kMakeSpelledText(false);
  const SpelledText& Spelled() const { return font_ ? kFontText : kCssText; }

  // Where a very long line's settled bytes go while the line is still written: once the line
  // has the context's line_piece_bytes, what no later step or finishing pass can change is
  // handed over and only a short tail kept, so that the line is never held whole. A line that
  // a finishing pass may still change far back (C# "///" blanks, doubled closing tags, a CSS
  // "&nbsp;" the line may or may not turn into a blank) is held whole from there on, as
  // without a spill; SpillStopped then tells.
  using Spill = std::function<void(std::string_view)>;
  void SetSpill(const Spill* spill) { spill_ = spill; }
  bool SpillStopped() const { return spill_blocked_; }

  // Room for the HTML of `characters` characters without regrowing (a long line's copies
  // would cost more than pages reserved and never written), or for `bytes` when the caller
  // has measured more.
  void Reserve(std::size_t characters, std::size_t bytes = 0) {
    const std::size_t size = Size();
    out_.reserve(size + std::max(characters * 4, bytes) + 64);
    at_ = out_.data() + size;
    end_ = out_.data() + out_.size();
  }

  // A cursor with room for `bytes` more bytes; hand it back with Advance.
  char* Room(std::size_t bytes) {
    if (static_cast<std::size_t>(end_ - at_) < bytes) Grow(bytes);
    return at_;
  }
  void Advance(char* cursor) { at_ = cursor; }

  // One character the writer writes as itself (kTextBytes says which), at `cursor` with room
  // for kLongestText bytes; returns the cursor after it.
  char* Text(char* cursor, char c) const {
    const auto b = static_cast<unsigned char>(c);
    const SpelledText& spelled = Spelled();
    std::memcpy(cursor, &spelled.bytes[b], spelled.length[b]);  // the low bytes first: little-endian
    return cursor + spelled.length[b];
  }
  void Text(char c) { Advance(Text(Room(kLongestText), c)); }

  // A line that starts with an apostrophe is a comment in the Visual Basic family.
  void ApostropheComment() { OpenColor(3); }

  // Characters of a run that kTextBytes marks kAsItIs.
  void AsItIs(const char* bytes, std::size_t count) { Put(std::string_view(bytes, count)); }
  // \\, \{ and \} stand for the character itself.
  void Escaped(char c) { Put(std::string_view(&c, 1)); }
  void Reference(char32_t c) {
    Put("&");
    Put(CharacterReferenceBody(c));
  }
  void Tab() {
    Put("&nbsp;&nbsp;&nbsp;&nbsp;");
    nbsp_ = true;
  }
  void Style(TextStyle style, bool on) {
    const int kind = kBoldTag + static_cast<int>(style);
    if (on) {
      Opened(kind);
    } else {
      Closed(kind);
    }
    switch (style) {
      case TextStyle::Bold: Put(on ? (font_ ? "<B>" : "<b>") : (font_ ? "</B>" : "</b>")); break;
      case TextStyle::Italic: Put(on ? (font_ ? "<I>" : "<i>") : (font_ ? "</I>" : "</i>")); break;
      case TextStyle::Underline: Put(on ? (font_ ? "<U>" : "<u>") : (font_ ? "</U>" : "</u>")); break;
    }
  }
  // \cfN; `delimiter`: the writer's blank after it is still there.
  void Color(long index, bool delimiter) {
    const std::size_t table = c_.rtf_colors.size();
    if (index == 0 || index == 2 || (index > 5 && static_cast<std::size_t>(index) >= table)) {
      CloseRun();
    } else if (index == 5) {
      SharpCommentColor(delimiter);
    } else {
      OpenColor(index);
    }
  }

  // Makes the line's last changes and cuts the output to the line.
  void Finish() { out_.resize(FinishKeepingRoom()); }

  // Makes the line's last changes and returns its length: the line is the output's first bytes,
  // and the output keeps its size, so that the next line written into it finds its room
  // without the string filling it with zeros first.
  std::size_t FinishKeepingRoom() {
    // A line that starts by closing a run closed nothing of its own (a spilled line's start
    // went out with that already done).
    if (spilled_ == 0 && Size() >= kCloseSize && IsClose(out_.data())) Erase(0, kCloseSize);
    // In C# the blank before a documentation comment's "///" goes.
    if (c_.syntax == 5 && c_.traits.sharp_comment_steps) DropBlanksBeforeTripleSlashes();
    if (comment_ && !Line().ends_with(" _")) {
      if (Size() >= kCloseSize && IsClose(at_ - kCloseSize)) repeated_close_ = true;
      Put(Close());
      Closed(kColorTag);
    }
    if (repeated_close_) ReplaceRepeatedClose();
    if (!font_ && nbsp_) ReplaceNbsp();
    return Size();
  }

  // After Finish: true when the line's tags surely nest (each closed in the order opened,
  // none opened while one of its kind is open, none closed that is not open, none left open),
  // as the completing of lines checks them; false when that is not known.
  bool TagsNest() const { return nesting_ && open_count_ == 0 && !repeated_close_; }

 private:
  static constexpr std::string_view kFontClose = "</FONT>";
  static constexpr std::string_view kSpanClose = "</span>";
  static constexpr std::string_view kNbsp = "&nbsp;";
  static constexpr std::size_t kMinimumRoom = 256;

  enum class OpenRun { None, Key, Other };
  // The kinds of tag the nesting is kept for.
  static constexpr int kColorTag = 0, kBoldTag = 1;

  static char* Copy(char* cursor, std::string_view s) {
    std::memcpy(cursor, s.data(), s.size());
    return cursor + s.size();
  }
  void Put(std::string_view s) { Advance(Copy(Room(s.size()), s)); }
  std::size_t Size() const { return static_cast<std::size_t>(at_ - out_.data()); }
  // What is written of the line so far.
  std::string_view Line() const { return std::string_view(out_.data(), Size()); }
  // Takes `count` bytes at `at` out of the line.
  void Erase(std::size_t at, std::size_t count) {
    char* const data = out_.data();
    std::char_traits<char>::move(data + at, data + at + count, Size() - at - count);
    at_ -= count;
  }
  // The C# documentation colour keeps its delimiting blank.
  [[gnu::noinline]] void SharpCommentColor(bool delimiter) {
    PutOpenTag(OpenTag(5));
    run_ = OpenRun::Other;
    if (delimiter) Put(font_ ? kNbsp : std::string_view(" "));
    nbsp_ = true;
  }

  // Widens the room by a quarter at least: inside reserved capacity that touches little
  // beyond what is written; past it the string regrows by its own measure. A quarter that
  // would go past the reserved capacity stops at it while what is asked for fits: a long
  // line reserved to its measure then is not copied (and held twice) for its last bytes.
  // (Kept out of line: the callers' common path stays short.)
  [[gnu::noinline]] void Grow(std::size_t bytes) {
    if (spill_ != nullptr && Size() >= std::max(c_.line_piece_bytes, 2 * kSpillTail)) SpillSettled();
    if (static_cast<std::size_t>(end_ - at_) >= bytes) return;
    const std::size_t size = Size();
    std::size_t room = size + std::max(bytes + kMinimumRoom, size / 4);
    if (room > out_.capacity() && size + bytes + kMinimumRoom <= out_.capacity()) room = out_.capacity();
    out_.resize(room);
    at_ = out_.data() + size;
    end_ = out_.data() + out_.size();
  }

  // Hands over all but the line's last kSpillTail bytes. The tail covers what the writing
  // still looks back at or takes back: the closing tag before a keyword's blank (a keyword
  // after it reopens the run), the last closing tag, the last bytes for the line's end.
  static constexpr std::size_t kSpillTail = 64;
  void SpillSettled() {
    if (spill_blocked_ || repeated_close_ || (c_.syntax == 5 && c_.traits.sharp_comment_steps)) {
      spill_blocked_ = true;
      return;
    }
    std::size_t shift = 0;
    if (spilled_ == 0 && IsClose(out_.data())) {
      Erase(0, kCloseSize);
      shift = kCloseSize;
    }
    char* const data = out_.data();
    std::size_t settled = Size() - kSpillTail;
    std::string_view piece(data, settled);
    if (!font_) {
      // An "&nbsp;" is not cut; every one becomes a blank only if the line writes one itself.
      const std::size_t before = kNbsp.size() - 1;
      const std::size_t amp = std::string_view(data + settled - before, before).rfind('&');
      if (amp != std::string_view::npos) settled -= before - amp;
      piece = std::string_view(data, settled);
      if (nbsp_) {
        piece = std::string_view(data, ReplaceNbsp(settled));
      } else if (piece.find(kNbsp) != std::string_view::npos) {
        spill_blocked_ = true;
        return;
      }
    }
    if (!piece.empty()) (*spill_)(piece);
    std::char_traits<char>::move(data, data + settled, Size() - settled);
    at_ -= settled;
    spilled_ += settled + shift;
    shift += settled;
    if (close_end_ >= shift) {
      close_end_ -= shift;
    } else {
      closed_key_ = false;  // that close is far behind: no keyword joins its run any more
      close_end_ = 0;
    }
  }

  std::string_view Close() const { return font_ ? kFontClose : kSpanClose; }
  // Whether the closing tag stands at `at`: each dialect's tag compared as the constant it is,
  // which the compiler reads in a load or two (a tag chosen first made every line call memcmp).
  static constexpr std::size_t kCloseSize = 7;
  static_assert(kFontClose.size() == kCloseSize && kSpanClose.size() == kCloseSize);
  bool IsClose(const char* at) const {
    return font_ ? std::memcmp(at, kFontClose.data(), kCloseSize) == 0
                 : std::memcmp(at, kSpanClose.data(), kCloseSize) == 0;
  }

  void CloseRun() {
    if (Size() >= kCloseSize && IsClose(at_ - kCloseSize)) {
      repeated_close_ = true;
    }
    closed_key_ = run_ == OpenRun::Key;
    close_end_ = Size() + Close().size();
    close_after_quote_ = Size() > 0 && at_[-1] == '"';
    // A close the line starts with goes in Finish.
    close_counted_ = Size() > 0;
    if (close_counted_) Closed(kColorTag);
    Put(Close());
    run_ = OpenRun::None;
  }

  // The open tag of a colour index, from the context's cache when it has one.
  std::string_view OpenTag(long index) {
    const auto& cached = font_ ? c_.font_open_tags : c_.css_open_tags;
    if (index >= 0 && static_cast<std::size_t>(index) < cached.size()) {
      return cached[static_cast<std::size_t>(index)];
    }
    tag_ = font_ ? FontOpenTag(c_, index) : CssOpenTag(c_, index);
    return tag_;
  }

  void OpenColor(long index) {
    if (index == 1) {
      // Two keywords one blank apart share one run, unless the run closed after a quote.
      const std::string_view blank = font_ ? kNbsp : std::string_view(" ");
      if (closed_key_ && !close_after_quote_ && Size() == close_end_ + blank.size() &&
          (font_ ? std::memcmp(out_.data() + close_end_, kNbsp.data(), kNbsp.size()) == 0
                 : out_[close_end_] == ' ')) {
        at_ = out_.data() + close_end_ - Close().size();
        if (close_counted_ && nesting_) open_[open_count_++] = kColorTag;  // the run goes on
        Put(font_ ? std::string_view(" ") : kNbsp);
        nbsp_ = true;
        run_ = OpenRun::Key;
        closed_key_ = false;  // that close is gone
        return;
      }
    }
    closed_key_ = false;
    if (index == 3) comment_ = true;
    run_ = index == 1 ? OpenRun::Key : OpenRun::Other;
    const auto& padded = font_ ? c_.font_padded_tags : c_.css_padded_tags;
    if (index >= 0 && static_cast<std::size_t>(index) < padded.size()) {
      const ConverterContext::PaddedTag& tag = padded[static_cast<std::size_t>(index)];
      if (tag.fits) {
        // The tag in one copy of fixed size; the bytes past it are written over next.
        OpenTagNesting(tag.opens_color, tag.length == 0);
        char* w = Room(tag.bytes.size());
        std::memcpy(w, tag.bytes.data(), tag.bytes.size());
        Advance(w + tag.length);
        return;
      }
    }
    PutUncachedOpenTag(index);
  }
  [[gnu::noinline]] void PutUncachedOpenTag(long index) { PutOpenTag(OpenTag(index)); }

  void PutOpenTag(std::string_view tag) {
    OpenTagNesting(tag.starts_with(font_ ? std::string_view("<FONT COLOR=") : std::string_view("<span ")),
                   tag.empty());
    Put(tag);
  }
  // What an open tag does to the nesting check: a colour tag opens its kind, any other
  // (non-empty) tag is one the check does not know.
  void OpenTagNesting(bool opens_color, bool empty) {
    if (opens_color) {
      Opened(kColorTag);
    } else if (!empty) {
      nesting_ = false;
    }
  }
  void Opened(int kind) {
    for (std::size_t k = 0; k < open_count_; ++k) {
      if (open_[k] == kind) nesting_ = false;
    }
    if (nesting_) open_[open_count_++] = kind;
  }
  void Closed(int kind) {
    if (open_count_ == 0 || open_[open_count_ - 1] != kind) {
      nesting_ = false;
    } else {
      --open_count_;
    }
  }

  // Every blank followed by "///" goes, in place (as ReplaceAll of blank + "///" by "///"
  // does, the room after the line kept): the search is for the rare "///", the blank then
  // checked before it.
  void DropBlanksBeforeTripleSlashes() {
    const std::string_view blank = font_ ? kNbsp : std::string_view(" ");
    constexpr std::string_view kSlashes = "///";
    char* const data = out_.data();
    const std::string_view line = Line();
    std::size_t write = 0, read = 0;  // bytes before `read` are done, written up to `write`
    std::size_t at = line.find(kSlashes, blank.size());
    while (at != std::string_view::npos) {
      const std::size_t start = at - blank.size();
      if (line.compare(start, blank.size(), blank) != 0) {
        at = line.find(kSlashes, at + 1);
        continue;
      }
      std::char_traits<char>::move(data + write, data + read, start - read);
      write += start - read;
      read = at;  // the slashes stay
      at = line.find(kSlashes, at + kSlashes.size() + blank.size());
    }
    if (read == 0) return;
    std::char_traits<char>::move(data + write, data + read, line.size() - read);
    at_ = data + write + (line.size() - read);
  }

  // A closing tag right after another one goes (the search goes on after the one kept, so
  // of three in a row two stay, as the ordered steps leave them).
  void ReplaceRepeatedClose() {
    const std::string_view close = Close();
    const std::string_view twice = font_ ? "</FONT></FONT>" : "</span></span>";
    std::size_t at = Line().find(twice);
    while (at != std::string_view::npos) {
      Erase(at, close.size());
      at = Line().find(twice, at + close.size());
    }
  }

  // Every "&nbsp;" becomes a blank, in place.
  void ReplaceNbsp() { at_ = out_.data() + ReplaceNbsp(Size()); }
  // The same in the line's first `length` bytes; returns their new length (the bytes after
  // them are left where they are).
  std::size_t ReplaceNbsp(std::size_t length) {
    const std::string_view line(out_.data(), length);
    std::size_t at = line.find(kNbsp);
    if (at == std::string_view::npos) return length;
    char* const data = out_.data();
    std::size_t write = at;
    while (at != std::string_view::npos) {
      data[write++] = ' ';
      const std::size_t from = at + kNbsp.size();
      at = line.find(kNbsp, from);
      const std::size_t to = at == std::string_view::npos ? line.size() : at;
      std::char_traits<char>::move(data + write, data + from, to - from);
      write += to - from;
    }
    return write;
  }

  const ConverterContext& c_;
  bool font_;
  std::string& out_;
  char* at_;   // where the next byte goes
  char* end_;  // the end of the room
  OpenRun run_ = OpenRun::None;
  bool closed_key_ = false;
  bool close_after_quote_ = false;
  std::size_t close_end_ = 0;
  bool comment_ = false;
  // Whether Finish has work: a closing tag was written right after another, an "&nbsp;" was
  // written (which the CSS dialect turns into a blank at the end).
  bool repeated_close_ = false;
  bool nbsp_ = false;
  std::string tag_;  // an open tag made for lack of a cached one
  // The tags open so far, oldest first, while they nest (at most one of each kind).
  int open_[4] = {};
  std::size_t open_count_ = 0;
  bool nesting_ = true;
  bool close_counted_ = false;  // the last closing tag is in open_ (it did not start the line)
  const Spill* spill_ = nullptr;
  std::size_t spilled_ = 0;  // bytes of the line handed over (before the "&nbsp;" went)
  bool spill_blocked_ = false;
};

}  // namespace tessaline
