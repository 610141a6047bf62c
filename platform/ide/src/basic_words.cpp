/*
 * Splits Visual Basic source text into the pieces a statement reader needs, by plain scans over
 * characters. Apart from NameOf, which copies, the splitting and trimming functions return views
 * into the text they get, so that text must outlive the results.
 */
#include "basic_words.h"

#include <cstddef>

namespace tessaline::ide {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
// Changes A to Z only and leaves other bytes alone, whatever the locale.
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

bool EndsWithContinuation(std::string_view trimmed) {
  if (trimmed.empty() || trimmed.back() != '_') return false;
  // The blank matters: "x = 1 _" continues, while a name such as "total_" does not.
  return trimmed.size() == 1 || IsBlank(trimmed[trimmed.size() - 2]);
}

std::string_view WithoutComment(std::string_view line) {
  line = TrimBlanks(line);
  // The character after Rem must be a blank or the end, so a name like "Remainder" stays code.
  if (line.size() >= 3 && EqualsNoCase(line.substr(0, 3), "Rem") && (line.size() == 3 || IsBlank(line[3]))) {
    return {};
  }
  bool in_string = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (line[i] == '"') in_string = !in_string;  // a doubled quote toggles twice
    if (line[i] == '\'' && !in_string) return TrimBlanks(line.substr(0, i));
  }
  return line;
}

// The views point into `text` itself, so a caller can work out a word's offset from its data
// pointer.
Words SplitWords(std::string_view text) {
  Words words;
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && IsBlank(text[i])) ++i;
    const std::size_t begin = i;
    while (i < text.size() && !IsBlank(text[i])) ++i;
    if (i > begin) words.push_back(text.substr(begin, i - begin));
  }
  return words;
}

// "a(1, 2), b" split at commas gives "a(1, 2)" and " b"; parts are not trimmed, and empty text
// gives one empty part.
std::vector<std::string_view> SplitTopLevel(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  int depth = 0;
  bool in_string = false;
  std::size_t begin = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '"') in_string = !in_string;
    if (in_string) continue;
    if (c == '(') ++depth;
    // A stray ")" is ignored; a negative depth would hide the separators after it.
    if (c == ')' && depth > 0) --depth;
    if (c == separator && depth == 0) {
      parts.push_back(text.substr(begin, i - begin));
      begin = i + 1;
    }
  }
  parts.push_back(text.substr(begin));
  return parts;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (Lower(a[i]) != Lower(b[i])) return false;
  }
  return true;
}

std::string NameOf(std::string_view word) {
  const std::size_t end = word.find_first_of("( \t=");
  if (end != std::string_view::npos) word = word.substr(0, end);
  // Drops one type character at most, after the cut: "Count%(5)" becomes "Count%" and then
  // "Count".
  if (!word.empty() && std::string_view("$%&!#@").find(word.back()) != std::string_view::npos) {
    word.remove_suffix(1);
  }
  return std::string(word);
}

}  // namespace tessaline::ide
