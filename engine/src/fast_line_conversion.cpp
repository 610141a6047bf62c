#include "fast_line_conversion.h"

#include "rtf_tokenizer.h"
#include "tessaline/text_encoding.h"

namespace tessaline {
namespace {

bool IsStyleOn(const RtfToken& t) {
  if (t.kind != RtfToken::Kind::ControlWord || t.has_param) return false;
  return t.word == "b" || t.word == "i" || t.word == "ul";
}

// Whether the backslash at `at` starts a control word (it is not the second of an escaped pair).
bool StartsControl(std::string_view s, std::size_t at) {
  std::size_t before = 0;
  while (before < at && s[at - before - 1] == '\\') ++before;
  return before % 2 == 0;
}

std::string_view TrimEnd(std::string_view body) {
  for (;;) {
    while (!body.empty() && body.back() == ' ') body.remove_suffix(1);
    const std::size_t slash = body.rfind('\\');
    if (slash == std::string_view::npos || !StartsControl(body, slash)) return body;
    const std::string_view word = body.substr(slash + 1);
    if (word != "b" && word != "i" && word != "ul") return body;
    body = body.substr(0, slash);
  }
}

// As the writer spells it: a number without leading zeros or plus sign, one delimiting blank.
// The tokenizer takes only digits after an optional minus, and stops adding digits to the
// value after nine, so what is left to rule out is "-0", a leading zero and a tenth digit.
bool IsCanonical(const RtfToken& t) {
  if (!t.has_param) return true;
  std::size_t at = 1 + t.word.size();
  const std::size_t end = t.raw.size() - (t.delimiter ? 1 : 0);
  if (t.raw[at] == '-') {
    if (t.param == 0) return false;
    ++at;
  }
  const std::size_t digits = end - at;
  return digits <= 9 && (digits == 1 || t.raw[at] != '0');
}

TextStyle StyleOf(std::string_view word) {
  return word[0] == 'b' ? TextStyle::Bold : word[0] == 'i' ? TextStyle::Italic : TextStyle::Underline;
}

bool OnlyStyleOnsFollow(RtfTokenizer rest) {
  for (RtfToken t = rest.Next(); t.kind != RtfToken::Kind::End; t = rest.Next()) {
    if (!IsStyleOn(t)) return false;
  }
  return true;
}

class OnePass {
 public:
  OnePass(const ConverterContext& c, HtmlDialect d, std::string& out) : c_(c), html_(c, d, out) {}

  bool Run(std::string_view line) {
    if (!line.starts_with("\\par ")) return false;
    // Style switched on for the paragraph mark only goes, then the trailing blanks.
    const std::string_view body = TrimEnd(line.substr(5));
    // A line that starts with an apostrophe is a comment in the Visual Basic family.
    if ((c_.syntax == 1 || c_.syntax == 2) && body.starts_with('\'')) html_.ApostropheComment();

    RtfTokenizer tokens(body);
    char32_t high_surrogate = 0;
    bool after_color = false;  // the writer changes the colour at most once between characters
    for (RtfToken t = tokens.Next(); t.kind != RtfToken::Kind::End; t = tokens.Next()) {
      const bool last = tokens.Position() == body.size();
      const bool is_color = t.kind == RtfToken::Kind::ControlWord && t.word == "cf";
      if (is_color && after_color) return false;
      after_color = is_color;
      // The writer writes a character beyond U+FFFF as two \u, high then low; a high half on
      // its own (a lone surrogate in the text) goes the ordered way.
      if (high_surrogate != 0 && (t.kind != RtfToken::Kind::ControlWord || t.word != "u")) return false;
      switch (t.kind) {
        case RtfToken::Kind::Text: {
          // The whole run of text up to the next control at once.
          const std::size_t from = tokens.Position() - 1;
          std::size_t to = body.find('\\', tokens.Position());
          if (to == std::string_view::npos) to = body.size();
          if (!TextRun(body.substr(from, to - from))) return false;
          tokens.SkipTo(to);
          break;
        }
        case RtfToken::Kind::EscapedChar:
          html_.Escaped(static_cast<char>(t.byte));
          break;
        case RtfToken::Kind::HexChar:
          html_.Reference(FromWindows1252(t.byte));
          break;
        case RtfToken::Kind::Symbol:
        case RtfToken::Kind::End:
          return false;
        case RtfToken::Kind::ControlWord: {
          if (!IsCanonical(t)) return false;
          const bool next_is_backslash = tokens.Position() < body.size() && body[tokens.Position()] == '\\';
          if (t.word == "u") {
            if (!t.has_param) return false;
            // The writer follows \uN with the fallback "?".
            RtfTokenizer ahead = tokens;
            const RtfToken fallback = ahead.Next();
            if (fallback.kind != RtfToken::Kind::Text || fallback.byte != '?') return false;
            tokens = ahead;
            const auto unit = static_cast<char32_t>(t.param < 0 ? t.param + 65536 : t.param) & 0xFFFF;
            if (high_surrogate != 0) {
              if (unit < 0xDC00 || unit > 0xDFFF) return false;
              html_.Reference(0x10000 + ((high_surrogate - 0xD800) << 10) + (unit - 0xDC00));
              high_surrogate = 0;
              break;
            }
            if (unit >= 0xD800 && unit <= 0xDBFF) {
              high_surrogate = unit;
              break;
            }
            html_.Reference(unit);
            break;
          }
          // The writer delimits a control word with a blank unless a backslash follows; only
          // the last one of the line may have lost its blank to the trimming.
          if (!t.delimiter && !next_is_backslash && !last) return false;
          if (t.word == "cf") {
            if (!t.has_param || t.param < 0) return false;
            html_.Color(t.param, t.delimiter);
          } else if (t.word == "tab" && !t.has_param) {
            html_.Tab();
          } else if ((t.word == "b" || t.word == "i" || t.word == "ul") && !t.has_param) {
            if (!t.delimiter && !last) return false;  // style words always take their blank
            if (OnlyStyleOnsFollow(tokens)) break;     // it belongs to the paragraph mark
            html_.Style(StyleOf(t.word), true);
          } else if (((t.word == "b" || t.word == "i") && t.has_param && t.param == 0) ||
                     (t.word == "ulnone" && !t.has_param)) {
            if (!t.delimiter && !last) return false;
            html_.Style(StyleOf(t.word), false);
          } else {
            return false;
          }
          break;
        }
      }
    }
    if (high_surrogate != 0) return false;
    html_.Finish();
    return true;
  }

 private:
  // Characters written as themselves; false at one the writer never writes as text.
  bool TextRun(std::string_view run) {
    std::size_t plain = 0;
    for (std::size_t k = 0; k < run.size(); ++k) {
      const auto b = static_cast<unsigned char>(run[k]);
      if (LineHtmlBuilder::kTextBytes[b] == LineHtmlBuilder::kAsItIs) continue;
      if (LineHtmlBuilder::kTextBytes[b] == LineHtmlBuilder::kNotText) return false;
      html_.AsItIs(run.data() + plain, k - plain);
      html_.Text(static_cast<char>(b));
      plain = k + 1;
    }
    html_.AsItIs(run.data() + plain, run.size() - plain);
    return true;
  }

  const ConverterContext& c_;
  LineHtmlBuilder html_;
};

}  // namespace

bool OnePassApplies(const ConverterContext& c) {
  if (!c.traits.sharp_comment_steps || c.traits.apostrophe_rule_always ||
      c.traits.trim_before_entities || c.traits.css_drop_closing_brace_line) {
    return false;
  }
  const std::string tags[] = {c.keyword_tag, c.comment_tag, c.string_tag, FontOpenTag(c, 5)};
  for (int a = 0; a < 4; ++a) {
    for (int b = a + 1; b < 4; ++b) {
      if (tags[a] == tags[b]) return false;
    }
  }
  return true;
}

bool ConvertLineOnePass(std::string_view line, const ConverterContext& context,
                        HtmlDialect dialect, std::string& out) {
  return OnePass(context, dialect, out).Run(line);
}

}  // namespace tessaline
