#pragma once
// A test writer that shows which ranges of a highlighted document got which colour.

#include <map>
#include <string>
#include <string_view>

#include "tessaline/csyntaxparser.h"
#include "tessaline/text_encoding.h"

namespace tessaline {

inline constexpr std::u32string_view kPrimingLine = U"     \r\n";

// The coloured document after the priming line, without the line end the highlighter appends:
// each run of one colour becomes <key>, <comment>, <string> or <sql>; a tag closes at a line
// end and opens again on the next line; the line ends themselves show as "\n" whatever their
// colour; a colour of none of the four shows as <?RRGGBB>. Italic text adds ",i" to its tag
// (<comment,i>), or shows as <i> when it has no colour.
inline std::string Render(const CSyntaxparser& engine, const RichTextDocument& doc) {
  const std::map<Color, std::string> names = {{engine.ColorKeyword(), "key"},
                                              {engine.ColorComment(), "comment"},
                                              {engine.ColorString(), "string"},
                                              {engine.ColorSQL(), "sql"}};
  const std::u32string& text = doc.Text();
  std::size_t end = text.size();
  if (end >= 2 && text.compare(end - 2, 2, U"\r\n") == 0) end -= 2;

  std::string out;
  std::string open;  // the tag open now, empty for none
  const auto close = [&] {
    if (!open.empty()) out += "</" + open + ">";
    open.clear();
  };
  for (std::size_t i = kPrimingLine.size(); i < end; ++i) {
    if (text[i] == U'\r' && i + 1 < end && text[i + 1] == U'\n') {
      close();
      out += "\n";
      ++i;
      continue;
    }
    std::string tag;
    if (const auto color = doc.FormatAt(i).color; color && *color != engine.ColorNormal()) {
      const auto it = names.find(*color);
      tag = it != names.end() ? it->second : "?" + CSyntaxparser::HexColor(*color);
    }
    if (doc.FormatAt(i).italic) tag += tag.empty() ? "i" : ",i";
    if (tag != open) {
      close();
      if (!tag.empty()) out += "<" + tag + ">";
      open = tag;
    }
    AppendUtf8(out, text[i]);
  }
  close();
  return out;
}

}  // namespace tessaline
