#pragma once
// The HTML of one converted line, built from what the RTF writer writes for it: runs of
// text, escaped and referenced characters, tabs, colour and style changes. The line's RTF
// (fast_line_conversion) and the document itself (document_html_lines) drive it; both give
// exactly what the converters' ordered steps give for the writer's lines.

#include <array>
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
    out_.clear();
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

  // Room for the HTML of `characters` characters without regrowing (a long line's copies
  // would cost more than pages reserved and never written).
  void Reserve(std::size_t characters) { out_.reserve(characters * 4 + 64); }

  // A line that starts with an apostrophe is a comment in the Visual Basic family.
  void ApostropheComment() { OpenColor(3); }

  // One character the writer writes as itself (kTextBytes says which).
  void Text(char c) {
    switch (c) {
      case ' ': out_ += font_ ? kNbsp : std::string_view(" "); break;
      case '&': out_ += "&amp;"; break;
      case '<': out_ += "&lt;"; break;
      case '>': out_ += "&gt;"; break;
      case '~': out_ += "&#126;"; break;
      default: out_ += c;
    }
  }
  // Characters of a run that kTextBytes marks kAsItIs.
  void AsItIs(const char* bytes, std::size_t count) { out_.append(bytes, count); }
  // \\, \{ and \} stand for the character itself.
  void Escaped(char c) { out_ += c; }
  void Reference(char32_t c) {
    out_ += '&';
    out_ += CharacterReferenceBody(c);
  }
  void Tab() {
    for (int k = 0; k < 4; ++k) out_ += kNbsp;
  }
  void Style(TextStyle style, bool on) {
    switch (style) {
      case TextStyle::Bold: out_ += on ? (font_ ? "<B>" : "<b>") : (font_ ? "</B>" : "</b>"); break;
      case TextStyle::Italic: out_ += on ? (font_ ? "<I>" : "<i>") : (font_ ? "</I>" : "</i>"); break;
      case TextStyle::Underline: out_ += on ? (font_ ? "<U>" : "<u>") : (font_ ? "</U>" : "</u>"); break;
    }
  }
  // \cfN; `delimiter`: the writer's blank after it is still there.
  void Color(long index, bool delimiter) {
    const std::size_t table = c_.rtf_colors.size();
    if (index == 0 || index == 2 || (index > 5 && static_cast<std::size_t>(index) >= table)) {
      CloseRun();
    } else if (index == 5) {
      // The C# documentation colour keeps its delimiting blank.
      out_ += OpenTag(5);
      run_ = OpenRun::Other;
      if (delimiter) out_ += font_ ? kNbsp : std::string_view(" ");
    } else {
      OpenColor(index);
    }
  }

  void Finish() {
    // A line that starts by closing a run closed nothing of its own.
    if (out_.starts_with(Close())) out_.erase(0, Close().size());
    // In C# the blank before a documentation comment's "///" goes.
    if (c_.syntax == 5 && c_.traits.sharp_comment_steps) {
      ReplaceAll(out_, font_ ? "&nbsp;///" : " ///", "///");
    }
    if (comment_ && !out_.ends_with(" _")) out_ += Close();
    ReplaceRepeatedClose();
    if (!font_) ReplaceNbsp();
  }

 private:
  static constexpr std::string_view kFontClose = "</FONT>";
  static constexpr std::string_view kSpanClose = "</span>";
  static constexpr std::string_view kNbsp = "&nbsp;";

  enum class OpenRun { None, Key, Other };

  std::string_view Close() const { return font_ ? kFontClose : kSpanClose; }

  void CloseRun() {
    closed_key_ = run_ == OpenRun::Key;
    close_end_ = out_.size() + Close().size();
    close_after_quote_ = !out_.empty() && out_.back() == '"';
    out_ += Close();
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
      if (closed_key_ && !close_after_quote_ && out_.size() == close_end_ + blank.size() &&
          out_.compare(close_end_, blank.size(), blank) == 0) {
        out_.resize(close_end_ - Close().size());
        out_ += font_ ? std::string_view(" ") : kNbsp;
        run_ = OpenRun::Key;
        closed_key_ = false;  // that close is gone
        return;
      }
    }
    closed_key_ = false;
    if (index == 3) comment_ = true;
    out_ += OpenTag(index);
    run_ = index == 1 ? OpenRun::Key : OpenRun::Other;
  }

  // A closing tag right after another one goes (the search goes on after the one kept, so
  // of three in a row two stay, as the ordered steps leave them).
  void ReplaceRepeatedClose() {
    const std::string_view close = Close();
    const std::string_view twice = font_ ? "</FONT></FONT>" : "</span></span>";
    std::size_t at = out_.find(twice);
    while (at != std::string::npos) {
      out_.erase(at, close.size());
      at = out_.find(twice, at + close.size());
    }
  }

  // Every "&nbsp;" becomes a blank, in place.
  void ReplaceNbsp() {
    std::size_t at = out_.find(kNbsp);
    if (at == std::string::npos) return;
    std::size_t write = at;
    while (at != std::string::npos) {
      out_[write++] = ' ';
      const std::size_t from = at + kNbsp.size();
      at = out_.find(kNbsp, from);
      const std::size_t to = at == std::string::npos ? out_.size() : at;
      std::char_traits<char>::move(out_.data() + write, out_.data() + from, to - from);
      write += to - from;
    }
    out_.resize(write);
  }

  const ConverterContext& c_;
  bool font_;
  std::string& out_;
  OpenRun run_ = OpenRun::None;
  bool closed_key_ = false;
  bool close_after_quote_ = false;
  std::size_t close_end_ = 0;
  bool comment_ = false;
  std::string tag_;  // an open tag made for lack of a cached one
};

}  // namespace tessaline
