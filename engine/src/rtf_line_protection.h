#pragma once
// Before the converters' textual steps run, the parts of an RTF line that those steps would
// misread are turned into marks that no step touches:
// - an escaped backslash "\\" (a path in a string literal) becomes kEscapedBackslash, so
//   "\\tab", "\\par" or "\\'e4" in the code are never read as control words;
// - "\tab" with its delimiting blank becomes kTabMark, so a tab is always exactly four blanks;
// - "\cfN" above 5 becomes kColorMark N kColorMark (an index past the table: "\cf0");
// - bold, italic or underline switched on with nothing of the line after it (it belongs to the
//   paragraph mark) is dropped, so no raw "\b" is left at the end of a line;
// - "\'hh" and "\uN?" become a character reference whose "&" is kReferenceAmp, restored after
//   the entity table has escaped the real ampersands.
// The marks are control characters that the RTF writer never writes raw.

#include <cstddef>
#include <string>
#include <string_view>

namespace tessaline {

inline constexpr char kEscapedBackslash = '\x01';
inline constexpr char kTabMark = '\x02';
inline constexpr char kColorMark = '\x03';
inline constexpr char kReferenceAmp = '\x05';
// A brace of the text ("\}" in the RTF) while the add-in's span converter looks for the RTF's
// own closing brace (css_line_steps.cpp).
inline constexpr char kTextBraceMark = '\x04';

// `color_count` is the number of entries of the RTF colour table, entry 0 included.
std::string ProtectRtfLine(std::string_view line, std::size_t color_count);

std::string ColorMark(std::size_t index);

}  // namespace tessaline
