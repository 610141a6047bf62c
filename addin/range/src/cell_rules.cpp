#include "cell_rules.h"

#include <charconv>
#include <cmath>
#include <cctype>

#include "tessaline/color.h"
#include "tessaline/range/range.h"

namespace tessaline::range {

int ToInteger16(double value) {
  const double rounded = std::nearbyint(value);  // the default rounding: halves to even
  if (!(rounded >= -32768 && rounded <= 32767)) {
    throw RangeError("Überlauf: " + NumberText(value) + " passt in keine 16-Bit-Zahl");
  }
  return static_cast<int>(rounded);
}

int PixelsOf(double points) { return ToInteger16(points * 1.3); }

std::string HexOf(std::int32_t color) { return HexColor(static_cast<Color>(color)); }

std::string NumberText(double value) {
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

namespace {

template <bool kAttribute>
void AppendEscaped(std::string& out, std::string_view text) {
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char* entity = nullptr;
    switch (text[i]) {
      case '&': entity = "&amp;"; break;
      case '<': entity = "&lt;"; break;
      case '>': entity = "&gt;"; break;
      case '"': if (kAttribute) entity = "&quot;"; break;
      default: break;
    }
    if (entity == nullptr) continue;
    out.append(text, start, i - start);
    out += entity;
    start = i + 1;
  }
  out.append(text, start, text.size() - start);
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Digits from `i`; how many.
std::size_t Digits(std::string_view text, std::size_t& i) {
  const std::size_t start = i;
  while (i < text.size() && IsDigit(text[i])) ++i;
  return i - start;
}

bool IsTime(std::string_view t) {
  std::size_t i = 0;
  const std::size_t hours = Digits(t, i);
  if (hours < 1 || hours > 2 || i >= t.size() || t[i] != ':') return false;
  ++i;
  if (Digits(t, i) != 2) return false;
  if (i < t.size() && t[i] == ':') {
    ++i;
    if (Digits(t, i) != 2) return false;
  }
  return i == t.size();
}

bool IsDate(std::string_view t) {
  std::size_t i = 0;
  const std::size_t first = Digits(t, i);
  if (first == 0 || i >= t.size()) return false;
  const char separator = t[i];
  if (separator != '.' && separator != '-' && separator != '/') return false;
  ++i;
  const std::size_t second = Digits(t, i);
  if (second < 1 || second > 2 || i >= t.size() || t[i] != separator) return false;
  ++i;
  const std::size_t third = Digits(t, i);
  if (i != t.size()) return false;
  if (separator == '-') return first == 4 && third >= 1 && third <= 2;
  return first <= 2 && (third == 2 || third == 4);
}

}  // namespace

void AppendInteger(std::string& out, int value) {
  char buffer[16];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  out.append(buffer, result.ptr);
}

void AppendEscapedText(std::string& out, std::string_view text) { AppendEscaped<false>(out, text); }
void AppendEscapedAttribute(std::string& out, std::string_view text) { AppendEscaped<true>(out, text); }
std::string EscapedText(std::string_view text) {
  std::string out;
  AppendEscapedText(out, text);
  return out;
}

std::string_view TrimBlanks(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::string_view TrimLeadingBlanks(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  return first == std::string_view::npos ? std::string_view{} : text.substr(first);
}

bool IsNumericText(std::string_view text) {
  text = TrimBlanks(text);
  std::size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  std::size_t digits = 0;
  while (i < text.size() && (IsDigit(text[i]) || text[i] == '.' || text[i] == ',')) {
    digits += IsDigit(text[i]) ? 1 : 0;
    ++i;
  }
  if (digits == 0) return false;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    if (Digits(text, i) == 0) return false;
  }
  return i == text.size();
}

bool IsDateText(std::string_view text) {
  text = TrimBlanks(text);
  if (IsDate(text) || IsTime(text)) return true;
  const auto blank = text.find(' ');
  return blank != std::string_view::npos && IsDate(text.substr(0, blank)) &&
         IsTime(TrimBlanks(text.substr(blank + 1)));
}

int LineHeight(double points) {
  if (points != std::floor(points)) return 0;
  switch (static_cast<int>(points)) {
    case 8: return 10;
    case 9: return 13;
    case 10: case 11: case 12: return 14;
    case 13: case 14: case 15: return 16;
    case 16: case 17: return 21;
    case 18: return 23;
    case 19: return 24;
    case 20: return 26;
    default: return 0;
  }
}

std::size_t CharacterCount(std::string_view utf8) {
  std::size_t count = 0;
  for (const char c : utf8) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
  return count;
}

std::string_view FirstCharacters(std::string_view utf8, std::size_t count) {
  std::size_t seen = 0;
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    if ((static_cast<unsigned char>(utf8[i]) & 0xC0) != 0x80) {
      if (seen == count) return utf8.substr(0, i);
      ++seen;
    }
  }
  return utf8;
}

}  // namespace tessaline::range
