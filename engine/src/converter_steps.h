#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "line_steps.h"
#include "tessaline/color.h"
#include "tessaline/engine_variant.h"

namespace tessaline {

class WorkerPool;

// What a converter's step table depends on; the tables are built once per conversion.
struct ConverterContext {
  EngineTraits traits;
  int syntax = 0;
  std::string keyword_tag, comment_tag, string_tag;  // the FONT tags of the engine
  std::vector<Color> rtf_colors;                    // the RTF colour table, entry 0 included
  // FontOpenTag and CssOpenTag of the indexes of rtf_colors, made once per document by the
  // converters (empty: made when needed).
  std::vector<std::string> font_open_tags, css_open_tags;
  // The same tags padded to a fixed size, for a copy of that size (a tag longer than it is
  // taken from the string), with whether each opens a colour run the converters know.
  struct PaddedTag {
    static constexpr std::size_t kBytes = 32;
    std::array<char, kBytes> bytes{};
    std::uint8_t length = 0;
    bool fits = false;
    bool opens_color = false;
  };
  std::vector<PaddedTag> font_padded_tags, css_padded_tags;
  // The threads a large document is converted with; none: on the caller's alone.
  WorkerPool* workers = nullptr;
  // A line of this many characters and more goes into the output's sink in pieces of about
  // line_piece_bytes as it is converted (EngineTuning).
  std::size_t long_line_characters = 1 << 20;
  std::size_t line_piece_bytes = 4 << 20;
};

LineSteps FontLineSteps(const ConverterContext& context);
LineSteps CssLineSteps(const ConverterContext& context);

// The steps both converters start with: the protected line's entity table.
void AppendEntitySteps(LineSteps& steps);

// The tag that opens a colour-table index, "" for the normal colours (0 and 2) and for an
// index the converter leaves alone.
std::string FontOpenTag(const ConverterContext& context, long index);
std::string CssOpenTag(const ConverterContext& context, long index);
// Fills the context's tag caches for its colour table.
void CacheOpenTags(ConverterContext& context);

inline constexpr const char* kKeySpan = "<span id=\"key\">";
inline constexpr const char* kCommentSpan = "<span id=\"comment\">";
inline constexpr const char* kLiteralSpan = "<span id=\"literal\">";
inline constexpr const char* kSharpCommentSpan = "<span id=\"sharpcomment\">";

}  // namespace tessaline
