#pragma once
// The converters' line writer: each line's HTML (by the ordered steps, or the one pass where it
// applies), made self-contained and ended, into the whole output or piece by piece into a
// sink. Shared by the RTF route and the document route.

#include <concepts>
#include <string>
#include <string_view>

#include "converter_steps.h"
#include "fast_line_conversion.h"
#include "line_steps.h"
#include "rtf_line_protection.h"
#include "self_contained_lines.h"
#include "tessaline/csyntaxparser.h"

namespace tessaline {

// One RTF line of the body through the ordered steps.
inline std::string ConvertLine(std::string_view line, const LineSteps& steps, std::size_t color_count) {
  std::string converted = ProtectRtfLine(line, color_count);
  ApplyLineSteps(converted, steps);
  return converted;
}

// The ordered steps, or (with `one_pass_allowed`) the one pass that gives the same for the
// writer's own lines.
class LineConverter {
 public:
  LineConverter(const ConverterContext& context, const LineSteps& steps, HtmlDialect dialect, bool one_pass_allowed)
      : context_(context),
        steps_(steps),
        dialect_(dialect),
        one_pass_(one_pass_allowed && OnePassApplies(context)) {}

  // The converted line; valid until the next call (which also refills it if it was moved from).
  std::string& operator()(std::string_view line) {
    if (!(one_pass_ && ConvertLineOnePass(line, context_, dialect_, buffer_))) {
      buffer_ = ConvertLine(line, steps_, context_.rtf_colors.size());
    }
    return buffer_;
  }

 private:
  const ConverterContext& context_;
  const LineSteps& steps_;
  HtmlDialect dialect_;
  bool one_pass_;
  std::string buffer_;
};

// Where converted HTML goes: into `output` whole, or (with a sink) in pieces of about
// kPiece bytes, `output` then being the buffer of the next piece.
struct HtmlOutput {
  static constexpr std::size_t kPiece = 128 << 10;
  // Room for a piece and the line that takes it past kPiece (a longer line regrows the
  // buffer; one that stands on its own goes out without it).
  static constexpr std::size_t kPieceRoom = kPiece + (16 << 10);
  std::string& output;
  const CSyntaxparser::HtmlSink* sink = nullptr;

  void LineDone() {
    if (output.size() >= kPiece) Flush();
  }
  void Flush() {
    if (sink == nullptr || output.empty()) return;
    (*sink)(output);
    output.clear();
  }
};

// What is known of a long line's HTML before it is written in pieces: its first bytes (the
// check that it stands on its own reads no more of it when its tags nest), whether it is
// empty, whether its tags nest.
struct LongLineSurvey {
  static constexpr std::size_t kHead = 256;
  std::string head;
  bool empty = true;
  bool nests = false;
  void Saw(std::string_view piece) {
    if (piece.empty()) return;
    empty = false;
    if (head.size() < kHead) head += piece.substr(0, kHead - head.size());
  }
};

// Lines that can write a long line in pieces (the document's own lines).
template <class Lines>
concept SpillingLines = requires(Lines& lines, std::size_t i, HtmlDialect dialect, LongLineSurvey& survey,
                                 const CSyntaxparser::HtmlSink& sink) {
  { lines.IsLong(i) } -> std::same_as<bool>;
  { lines.Survey(i, dialect, survey) } -> std::same_as<bool>;
  lines.WriteLong(i, dialect, sink);
};

// Lines after the last one with any HTML (by the FONT conversion) are dropped: how many stay,
// and the FONT HTML of the last that stays. A line's HTML depends on its RTF alone, so of the
// empty lines that change no format (the RTF "\par " each) one is converted: a text of blank
// lines is not converted line by line, backwards, on one thread.
template <class Lines>
std::size_t KeptLines(Lines& lines, std::string& last_font) {
  std::size_t kept = lines.size();
  bool bare_mark_converted = false;
  while (kept > 0) {
    const bool bare_mark = lines.IsBareParagraphMark(kept - 1);
    if (bare_mark && bare_mark_converted) {  // its HTML was empty
      --kept;
      continue;
    }
    if constexpr (SpillingLines<Lines>) {
      // A long line is not held whole to see whether it is empty; the writer converts it.
      LongLineSurvey survey;
      if (lines.IsLong(kept - 1) && lines.Survey(kept - 1, HtmlDialect::Font, survey)) {
        if (!survey.empty) break;
        --kept;
        continue;
      }
    }
    last_font = lines.Take(kept - 1, HtmlDialect::Font);  // one line may be most of the text
    if (!last_font.empty()) break;
    bare_mark_converted = bare_mark_converted || bare_mark;
    --kept;
  }
  return kept;
}

// Writes converted lines, each completed and ended, into an output.
template <class Lines>
class LineWriter {
 public:
  LineWriter(Lines& lines, const ConverterContext& context, HtmlDialect dialect, std::size_t kept,
             const std::string& last_font)
      : lines_(lines),
        dialect_(dialect),
        kept_(kept),
        last_font_(last_font),
        tags_(dialect == HtmlDialect::Css ? kCssTags : kFontTags),
        line_end_(dialect == HtmlDialect::Css ? "<br />\r\n" : "<BR>\r\n"),
        self_contained_(context.traits.self_contained_lines),
        cached_(dialect == HtmlDialect::Css ? context.css_open_tags : context.font_open_tags) {}

  void Write(std::size_t i, HtmlOutput& out) {
    const LineCarry carry = lines_.Carry(i);
    // (An empty one: the last line was long, and is converted here.)
    const bool last_font = dialect_ == HtmlDialect::Font && i + 1 == kept_ && !last_font_.empty();
    if (!last_font && WrittenInPieces(i, carry, out)) {
      out.output += line_end_;
      out.LineDone();
      return;
    }
    const std::string_view html = last_font ? std::string_view(last_font_) : lines_.Convert(i, dialect_);
    const bool nests = !last_font && lines_.LastNests();
    const std::string_view color_tag = ColorTag(carry);
    if (self_contained_ && !IsSelfContained(html, carry, color_tag, tags_, nests)) {
      AppendSelfContained(out.output, html, carry, color_tag, tags_);
    } else if (out.sink != nullptr && html.size() >= HtmlOutput::kPiece) {
      // A long line that stands on its own goes out as it is, not through another copy.
      out.Flush();
      (*out.sink)(html);
    } else {
      out.output += html;
    }
    out.output += line_end_;
    out.LineDone();
  }

 private:
  // A long line that stands on its own goes into the sink as it is converted; false (nothing
  // written) for any other line.
  bool WrittenInPieces(std::size_t i, const LineCarry& carry, HtmlOutput& out) {
    if constexpr (SpillingLines<Lines>) {
      if (out.sink == nullptr || !lines_.IsLong(i)) return false;
      LongLineSurvey survey;
      if (!lines_.Survey(i, dialect_, survey)) return false;
      if (self_contained_ && !(survey.nests && IsSelfContained(survey.head, carry, ColorTag(carry), tags_, true))) {
        return false;
      }
      out.Flush();
      lines_.WriteLong(i, dialect_, *out.sink);
      return true;
    }
    return false;
  }

  // The cache holds the tag of every index that has one; past it there is none.
  std::string_view ColorTag(const LineCarry& carry) const {
    const auto index = static_cast<std::size_t>(carry.in.color);
    const bool colored = carry.in.color != 0 && carry.color_kept && index < cached_.size();
    return colored ? std::string_view(cached_[index]) : "";
  }

  Lines& lines_;
  HtmlDialect dialect_;
  std::size_t kept_;
  const std::string& last_font_;
  const TagSet& tags_;
  std::string_view line_end_;
  bool self_contained_;
  const std::vector<std::string>& cached_;
};

// The HTML of a converter's lines; `context` already holds the colour table and its tags.
template <class Lines>
void ConvertLines(Lines& lines, const ConverterContext& context, HtmlDialect dialect, HtmlOutput out,
                  std::size_t reserve) {
  std::string last_font;
  const std::size_t kept = KeptLines(lines, last_font);
  // Only the FONT conversion writes the last line from it: a CSS one does not hold a long
  // line's HTML twice.
  if (dialect != HtmlDialect::Font) std::string().swap(last_font);
  // A whole output gets generous room (a regrowth copies everything); a piece, its own.
  out.output.reserve(out.sink != nullptr ? HtmlOutput::kPieceRoom : reserve);
  LineWriter<Lines> writer(lines, context, dialect, kept, last_font);
  for (std::size_t i = 0; i < kept; ++i) writer.Write(i, out);
  out.Flush();
}

}  // namespace tessaline
