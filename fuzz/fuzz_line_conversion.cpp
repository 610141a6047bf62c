// Any bytes as one line of RTF: the one-pass conversion, where it takes the line, gives
// exactly what the ordered steps give, for both converters.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "converter_steps.h"
#include "fast_line_conversion.h"
#include "line_steps.h"
#include "rtf_line_protection.h"
#include "tessaline/csyntaxparser.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  static const tessaline::CSyntaxparser engine;
  tessaline::ConverterContext context;
  context.traits = tessaline::TraitsOf(tessaline::EngineVariant::Workbench);
  context.syntax = 1 + data[0] % 5;  // 5: C#, with its documentation comment step
  context.keyword_tag = engine.KeywordTag();
  context.comment_tag = engine.CommentTag();
  context.string_tag = engine.StringTag();
  context.rtf_colors = {0, 0xFF0000, 0, 0x008000, 0x0000C0, 0xC0C0C0, 0xFF00FF, 0x123456};
  if (data[0] & 0x10) tessaline::CacheOpenTags(context);  // as the document converters do
  const std::string line = "\\par " + std::string(reinterpret_cast<const char*>(data + 1), size - 1);
  for (auto dialect : {tessaline::HtmlDialect::Font, tessaline::HtmlDialect::Css}) {
    std::string fast;
    if (!tessaline::ConvertLineOnePass(line, context, dialect, fast)) continue;
    std::string ordered = tessaline::ProtectRtfLine(line, context.rtf_colors.size());
    tessaline::ApplyLineSteps(ordered, dialect == tessaline::HtmlDialect::Font
                                           ? tessaline::FontLineSteps(context)
                                           : tessaline::CssLineSteps(context));
    if (fast != ordered) std::abort();
  }
  return 0;
}
