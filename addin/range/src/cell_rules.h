#pragma once
// The small rules the range writers share: sizes in pixels, colours in hexadecimal, escaping,
// the tests for numbers and dates, and the line heights of font sizes.

#include <cstdint>
#include <string>
#include <string_view>

namespace tessaline::range {

// A value converted to a 16-bit integer, halves to the even neighbour; RangeError beyond
// -32768…32767.
int ToInteger16(double value);
// Points to pixels: × 1.3, then ToInteger16.
int PixelsOf(double points);
// RRGGBB of a 0x00BBGGRR colour, without "#".
std::string HexOf(std::int32_t color);
// The decimal text of a number: "10", "10.5", "0.1" (shortest form that reads back the same).
std::string NumberText(double value);

// The decimal digits of an integer, appended (the writers' hot path makes no string for them).
void AppendInteger(std::string& out, int value);
void AppendEscapedText(std::string& out, std::string_view text);       // & < >
void AppendEscapedAttribute(std::string& out, std::string_view text);  // & < > "
std::string EscapedText(std::string_view text);

std::string_view TrimBlanks(std::string_view text);
std::string_view TrimLeadingBlanks(std::string_view text);

// Whether a text reads as a number: an optional sign, digits with "." or "," among them, an
// optional exponent (surrounding blanks ignored).
bool IsNumericText(std::string_view text);
// Whether a text reads as a date or a time: d.m.yyyy, yyyy-mm-dd, m/d/yyyy, hh:mm[:ss], or a
// date and a time.
bool IsDateText(std::string_view text);

// Pixels of a line of a font size in points; 0 for sizes outside the table (also fractions).
int LineHeight(double points);

// The number of characters (not bytes) of a UTF-8 text, and its first `count` characters.
std::size_t CharacterCount(std::string_view utf8);
std::string_view FirstCharacters(std::string_view utf8, std::size_t count);

}  // namespace tessaline::range
