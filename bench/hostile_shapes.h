#pragma once
// Inputs built to expose work that grows faster than the input: one unit repeated, either on
// short lines or all on one line. Each schema gets the marks its scanner reacts to (comment
// openers and closers, quotes, braces, backslashes), plus Latin-1 text, tabs and empty lines.

#include <string>
#include <string_view>
#include <vector>

namespace tessaline::bench {

inline const std::vector<std::string_view>& HostileShapes() {
  static const std::vector<std::string_view> shapes = {
      "punctuation", "comment-marks", "closed-comments", "quotes", "braces",
      "backslashes", "latin1", "tabs", "empty-lines"};
  return shapes;
}

// The unit a shape repeats for a schema; empty for an unknown shape.
inline std::string HostileUnit(std::string_view shape, std::string_view schema) {
  const bool vb = schema == "vb" || schema == "vbnet";
  const bool c_family = schema == "c" || schema == "csharp" || schema == "java";
  if (shape == "punctuation") return "a(b)=c;d.e,f:g+h-i*j/k<l>m&n|o!p?q%r^s~t@u ";
  if (shape == "comment-marks") {
    if (vb) return "' x Rem y _ ";
    if (schema == "delphi") return "{ x } (* y *) // z ";
    if (schema == "perl") return "# x ";
    if (schema == "tsql") return "-- x /* y */ ";
    if (schema == "php") return "# x // y /* z */ ?> <?php ";
    return "// x /* y */ ";
  }
  if (shape == "closed-comments") {
    if (vb) return "' _";
    if (schema == "delphi") return "{ a } x := 1; ";
    if (schema == "perl") return "=pod ";
    if (schema == "tsql") return "/* a */ x = 1; ";
    if (c_family || schema == "php") return "/* a */ x = 1; /*";
    return "/* ";
  }
  if (shape == "quotes") return vb || schema == "tsql" || schema == "delphi" ? "\"a\"\"b\" 'c''d' " : "\"a\\\"b\" 'c' \" ";
  if (shape == "braces") return "{x}{{y}} [z] (w) ";
  if (shape == "backslashes") return "\\x\\\\ \\\" \\' \\n ";
  if (shape == "latin1") return "Gr\xFC\xDF" "e aus K\xF6ln, ";
  if (shape == "tabs") return "\tx\t=\t1\t";
  if (shape == "empty-lines") return "\r\n";
  return {};
}

// `unit` repeated up to `bytes` (whole units), on lines of about 60 bytes (CR LF) unless
// `one_line`; empty lines are lines by themselves either way.
inline std::string RepeatHostile(std::string_view unit, std::size_t bytes, bool one_line) {
  std::string out;
  out.reserve(bytes + unit.size() + 2);
  std::size_t line = 0;
  while (out.size() + unit.size() <= bytes) {
    out += unit;
    line += unit.size();
    if (!one_line && line >= 60 && unit != "\r\n") {
      out += "\r\n";
      line = 0;
    }
  }
  return out;
}

}  // namespace tessaline::bench
