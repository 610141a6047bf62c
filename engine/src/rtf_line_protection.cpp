/*
 * Rewrites one RTF line token by token, replacing what later textual steps could misread with
 * control-character marks and copying other tokens raw. ProtectRtfLine drives an RtfTokenizer,
 * whose copies serve to look ahead without moving the main one. The only state carried between
 * tokens is a high surrogate waiting for its low half.
 */
#include "rtf_line_protection.h"

#include "entity_table.h"
#include "rtf_tokenizer.h"
#include "tessaline/text_encoding.h"

namespace tessaline {

std::string ColorMark(std::size_t index) {
  return kColorMark + std::to_string(index) + kColorMark;
}

namespace {

bool IsStyleOn(const RtfToken& t) {
  // "\b" and "\b1" switch on, "\b0" switches off.
  if (t.kind != RtfToken::Kind::ControlWord || (t.has_param && t.param == 0)) return false;
  return t.word == "b" || t.word == "i" || t.word == "ul";
}

// Style switched on for the paragraph mark only: nothing of this line follows it, so no tag
// belongs here (the next line opens its own).
bool OnlyStyleOnsFollow(RtfTokenizer rest) {
  for (RtfToken t = rest.Next(); t.kind != RtfToken::Kind::End; t = rest.Next()) {
    if (!IsStyleOn(t) && !(t.kind == RtfToken::Kind::Text && t.byte == ' ')) return false;
  }
  return true;
}

}  // namespace

std::string ProtectRtfLine(std::string_view line, std::size_t color_count) {
  // Without a backslash there is no control word or escape to protect.
  if (line.find('\\') == std::string_view::npos) return std::string(line);
  std::string out;
  out.reserve(line.size() + 16);
  RtfTokenizer tokens(line);
  char32_t high_surrogate = 0;
  auto reference = [&out](char32_t c) {
    out += kReferenceAmp;
    out += CharacterReferenceBody(c);
  };
  for (RtfToken t = tokens.Next(); t.kind != RtfToken::Kind::End; t = tokens.Next()) {
    using Kind = RtfToken::Kind;
    if (t.kind == Kind::EscapedChar && t.byte == '\\') {
      out += kEscapedBackslash;
    } else if (t.kind == Kind::HexChar) {
      reference(FromWindows1252(t.byte));
    } else if (t.kind == Kind::ControlWord && t.word == "tab" && !t.has_param) {
      out += kTabMark;
    } else if (t.kind == Kind::ControlWord && t.word == "cf" && t.param > 5) {
      if (static_cast<std::size_t>(t.param) < color_count) {
        out += ColorMark(static_cast<std::size_t>(t.param));
      } else {
        // An index past the table falls back to the default colour.
        out += "\\cf0";
      }
      if (t.delimiter) out += ' ';
    } else if (IsStyleOn(t) && OnlyStyleOnsFollow(tokens)) {
      // dropped
    } else if (t.kind == Kind::ControlWord && t.word == "u" && t.has_param) {
      const auto unit = static_cast<char32_t>(t.param < 0 ? t.param + 65536 : t.param) & 0xFFFF;
      // The fallback character that follows \uN is skipped.
      RtfTokenizer ahead = tokens;
      const RtfToken fallback = ahead.Next();
      // The look-ahead is kept only if it read a character; a control word there is left for the
      // next round.
      if (fallback.kind == Kind::Text || fallback.kind == Kind::HexChar) tokens = ahead;
      if (unit >= 0xD800 && unit <= 0xDBFF) {
        high_surrogate = unit;
        // Skips the reset at the loop's end, which would forget the half just stored.
        continue;
      }
      if (unit >= 0xDC00 && unit <= 0xDFFF && high_surrogate != 0) {
        // 0xD83D and 0xDE00 give 0x10000 + 0xF400 + 0x200 = 0x1F600.
        reference(0x10000 + ((high_surrogate - 0xD800) << 10) + (unit - 0xDC00));
      } else {
        reference(unit);
      }
    } else {
      out += t.raw;
    }
    high_surrogate = 0;
  }
  return out;
}

}  // namespace tessaline
