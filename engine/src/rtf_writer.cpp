// The RTF writer. Its shape is what the FONT and CSS converters read:
// - a header line with the font table, a line with the colour table, then "\viewkind4\uc1
//   \pard\f0\fsN" directly followed by the first character;
// - the colour table numbered by first use in the text, equal colours merged; \cf0 is the
//   default colour of text never coloured;
// - a colour change written before every character whose colour differs from the colour in
//   force, a paragraph mark included; style changes likewise, "off" before the colour and
//   "on" after it, so tags nest;
// - a control word followed by a blank unless the next character written is a backslash; the
//   style words \b \b0 \i \i0 \ul \ulnone always followed by a blank;
// - each paragraph mark written as CR LF + "\par "; the document ends with "}";
// - "\\", "\{", "\}", "\tab"; characters above 127 as \'hh (code page 1252, lower-case hex),
//   characters outside it as \uN? (N a signed 16-bit value, ? the fallback).
#include <array>
#include <charconv>
#include <span>
#include <type_traits>

#include "rtf_document_parts.h"
#include "tessaline/rich_text_document.h"
#include "tessaline/text_encoding.h"

namespace tessaline {
namespace {

// Where the RTF goes: `out_`, handed to a sink in pieces of about kPiece bytes when there is one.
class RtfBodyWriter {
 public:
  static constexpr std::size_t kPiece = 128 << 10;

  explicit RtfBodyWriter(std::string& out, const RichTextDocument::RtfSink* sink = nullptr) : out_(out), sink_(sink) {}

  // At a line's end: a full piece goes to the sink. The blank a control word left pending
  // stays pending; it belongs before the next character, whichever piece that is in.
  void LineDone() {
    if (sink_ != nullptr && out_.size() >= kPiece) Flush();
  }
  void Flush() {
    if (sink_ == nullptr || out_.empty()) return;
    (*sink_)(out_);
    out_.clear();
  }

  void ControlWord(std::string_view word) {
    Delimit('\\');
    out_ += word;
    pending_blank_ = true;
  }
  // \cfN, spelled without a temporary string.
  void ColorWord(int index) {
    Delimit('\\');
    char digits[16];
    char* end = std::to_chars(digits, digits + sizeof digits, index).ptr;
    out_ += "\\cf";
    out_.append(digits, static_cast<std::size_t>(end - digits));
    pending_blank_ = true;
  }
  void StyleWord(std::string_view word) {
    Delimit('\\');
    out_ += word;
    out_ += ' ';
  }
  void Raw(std::string_view text) {
    if (!text.empty()) Delimit(text.front());
    out_ += text;
  }
  void Char(char c) {
    Delimit(c);
    out_ += c;
  }
  // The blank a control word left pending goes before the paragraph mark's CR LF.
  void EndLine() { Delimit('\r'); }
  // A run of characters that stand for themselves: BeginPlain with its first, then its bytes.
  void BeginPlain(char first) { Delimit(first); }
  void Append(const char* bytes, std::size_t count) { out_.append(bytes, count); }
  void HexEscape(unsigned char byte) {
    static constexpr char kHex[] = "0123456789abcdef";
    Delimit('\\');
    const char escaped[4] = {'\\', '\'', kHex[byte >> 4], kHex[byte & 0xF]};
    out_.append(escaped, 4);
  }
  void Unicode(char32_t c) {
    if (c > 0xFFFF) {
      const char32_t v = c - 0x10000;
      Unicode(0xD800 + (v >> 10));
      Unicode(0xDC00 + (v & 0x3FF));
      return;
    }
    Delimit('\\');
    out_ += "\\u";
    out_ += std::to_string(static_cast<std::int16_t>(static_cast<std::uint16_t>(c)));
    out_ += '?';
  }

 private:
  void Delimit(char next) {
    if (pending_blank_ && next != '\\') out_ += ' ';
    pending_blank_ = false;
  }

  std::string& out_;
  const RichTextDocument::RtfSink* sink_;
  bool pending_blank_ = false;
};

bool IsPlain(char32_t c) { return c >= 0x20 && c < 0x7F && c != U'\\' && c != U'{' && c != U'}'; }

void AppendEscapedName(std::string& out, std::string_view name) {
  for (char c : name) {
    if (c == '\\' || c == '{' || c == '}' || c == ';') continue;
    out += c;
  }
}

// The format change before a character: style "off" words, the colour, style "on" words.
void WriteFormatChange(RtfBodyWriter& body, RichTextDocument::PackedFormat in_force,
                       RichTextDocument::PackedFormat f, const std::vector<int>& rtf_index) {
  using D = RichTextDocument;
  if ((in_force & D::kBoldBit) && !(f & D::kBoldBit)) body.StyleWord("\\b0");
  if ((in_force & D::kItalicBit) && !(f & D::kItalicBit)) body.StyleWord("\\i0");
  if ((in_force & D::kUnderlineBit) && !(f & D::kUnderlineBit)) body.StyleWord("\\ulnone");
  if ((f & D::kPaletteMask) != (in_force & D::kPaletteMask)) {
    body.ColorWord(rtf_index[f & D::kPaletteMask]);
  }
  if (!(in_force & D::kBoldBit) && (f & D::kBoldBit)) body.StyleWord("\\b");
  if (!(in_force & D::kItalicBit) && (f & D::kItalicBit)) body.StyleWord("\\i");
  if (!(in_force & D::kUnderlineBit) && (f & D::kUnderlineBit)) body.StyleWord("\\ul");
}

// The character at `i` of a text held narrow (its bytes are Latin-1) or wide.
inline char32_t CharOf(std::string_view text, std::size_t i) { return static_cast<unsigned char>(text[i]); }
inline char32_t CharOf(std::u32string_view text, std::size_t i) { return text[i]; }

// The characters [from, to) of the text, `in_force` the format in force before them; returns
// the format in force after them. The text and its formats in either form the document holds
// them (formats read through Unpacked; equal held formats are equal formats).
template <class Text, class Formats>
RichTextDocument::PackedFormat WriteBody(RtfBodyWriter& body, Text text, Formats formats,
                                         const std::vector<int>& rtf_index, std::size_t from,
                                         std::size_t to, RichTextDocument::PackedFormat in_force) {
  using D = RichTextDocument;
  using Packed = D::PackedFormat;
  for (std::size_t i = from; i < to; ++i) {
    const char32_t c = CharOf(text, i);
    if (c == U'\n' && i > 0 && CharOf(text, i - 1) == U'\r') continue;  // second half of a mark
    const Packed f = D::Unpacked(formats[i]);
    if (f != in_force) {
      WriteFormatChange(body, in_force, f, rtf_index);
      in_force = f;
    }
    switch (c) {
      case U'\r':
        body.Raw("\r\n\\par ");
        body.LineDone();
        break;
      case U'\t':
        body.ControlWord("\\tab");
        break;
      case U'\\':
        body.Raw("\\\\");
        break;
      case U'{':
        body.Raw("\\{");
        break;
      case U'}':
        body.Raw("\\}");
        break;
      default:
        if (c < 0x20 || c == 0x7F) {
          body.HexEscape(static_cast<unsigned char>(c));
        } else if (c < 0x80) {
          // The rest of a run of plain characters in one format goes at once.
          body.BeginPlain(static_cast<char>(c));
          const auto held = formats[i];
          std::size_t end = i + 1;
          if constexpr (std::is_same_v<Text, std::string_view>) {
            while (end < to && formats[end] == held && IsPlain(CharOf(text, end))) ++end;
            body.Append(text.data() + i, end - i);
          } else {
            char run[64];
            std::size_t count = 0;
            end = i;
            do {
              run[count++] = static_cast<char>(text[end++]);
              if (count == sizeof run) {
                body.Append(run, count);
                count = 0;
              }
            } while (end < to && formats[end] == held && IsPlain(text[end]));
            body.Append(run, count);
          }
          i = end - 1;
        } else if (auto byte = ToWindows1252(c)) {
          body.HexEscape(*byte);
        } else {
          body.Unicode(c);
        }
    }
  }
  return in_force;
}

// Calls `write(text, formats)` with the document's text and formats in the forms it holds them.
template <class Write>
decltype(auto) VisitTextAndFormats(const RichTextDocument& document, Write&& write) {
  return document.VisitText([&](auto text) {
    if constexpr (std::is_same_v<decltype(text), std::string_view>) {
      return document.VisitPackedFormats([&](auto formats) { return write(text, formats); });
    } else {
      // A wide text has wide formats (small ones are only ever a narrow text's).
      return write(text, std::span<const RichTextDocument::PackedFormat>(document.PackedFormats()));
    }
  });
}

}  // namespace

RtfColorNumbering NumberRtfColors(const RichTextDocument& document) {
  using D = RichTextDocument;
  const auto& palette = document.Palette();
  RtfColorNumbering numbering;
  numbering.rtf_index.assign(palette.size(), 0);
  document.VisitPackedFormats([&](auto formats) {
    for (const auto f : formats) {
      const auto p = D::Unpacked(f) & D::kPaletteMask;
      if (p != 0 && numbering.rtf_index[p] == 0) {
        numbering.table.push_back(palette[p]);
        numbering.rtf_index[p] = static_cast<int>(numbering.table.size());
        if (numbering.table.size() + 1 == palette.size()) break;  // every colour has had its first use
      }
    }
  });
  return numbering;
}

std::string RtfBodyLine(const RichTextDocument& document, const std::vector<int>& rtf_index,
                        std::size_t start, std::size_t cr) {
  std::string out = "\\par ";
  RtfBodyWriter body(out);
  VisitTextAndFormats(document, [&](auto text, auto formats) {
    using D = RichTextDocument;
    const auto in_force = WriteBody(body, text, formats, rtf_index, start, cr, D::Unpacked(formats[start - 2]));
    if (D::Unpacked(formats[cr]) != in_force) WriteFormatChange(body, in_force, D::Unpacked(formats[cr]), rtf_index);
  });
  body.EndLine();
  return out;
}

void RichTextDocument::WriteRtfTo(std::string& out, const RtfSink* sink) const {
  const RtfColorNumbering numbering = NumberRtfColors(*this);
  out += "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1031{\\fonttbl{\\f0\\fmodern\\fcharset0 ";
  AppendEscapedName(out, font_name_);
  out += ";}}\r\n{\\colortbl ;";
  for (Color c : numbering.table) {
    out += "\\red" + std::to_string(RedOf(c)) + "\\green" + std::to_string(GreenOf(c)) +
           "\\blue" + std::to_string(BlueOf(c)) + ";";
  }
  out += "}\r\n";

  RtfBodyWriter body(out, sink);
  body.ControlWord("\\viewkind4\\uc1\\pard\\f0\\fs" + std::to_string(font_points_ * 2));
  VisitTextAndFormats(*this, [&](auto text, auto formats) {
    WriteBody(body, text, formats, numbering.rtf_index, 0, text.size(), 0);
  });
  body.Raw("}");
  body.Flush();
}

std::string RichTextDocument::Rtf() const {
  std::string out;
  // Generous: pages never written cost no memory, a regrowth copies everything.
  out.reserve(Length() * 2 + 256);
  WriteRtfTo(out, nullptr);
  return out;
}

void RichTextDocument::WriteRtf(const RtfSink& sink) const {
  std::string piece;
  piece.reserve(RtfBodyWriter::kPiece + (16 << 10));
  WriteRtfTo(piece, &sink);
}

}  // namespace tessaline
