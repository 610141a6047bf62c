/*
 * Prepares module source text for display. CodeAsShown first brings the line ends to CR LF with
 * WithCrLf, which lets it split on that pair alone, and then drops the lines that IsAttributeLine
 * recognises.
 */
#include "tessaline/ide/ovba/module_source.h"

#include <algorithm>
#include <cctype>

namespace tessaline::ide::ovba {

std::string WithCrLf(std::string_view text) {
  std::string out;
  out.reserve(text.size() + text.size() / 16);
  for (std::size_t k = 0; k < text.size(); ++k) {
    const char c = text[k];
    if (c == '\r' || c == '\n') {
      out += "\r\n";
      // Skips the LF of a pair, so CR LF counts as one break: "a\r\nb\rc" becomes "a\r\nb\r\nc".
      if (c == '\r' && k + 1 < text.size() && text[k + 1] == '\n') ++k;
    } else {
      out += c;
    }
  }
  return out;
}

bool IsAttributeLine(std::string_view line) {
  constexpr std::string_view kKeyword = "attribute";
  // std::equal below reads nine characters of the line, and one more must follow as the separator.
  if (line.size() <= kKeyword.size()) return false;
  const bool keyword = std::equal(kKeyword.begin(), kKeyword.end(), line.begin(), [](char k, char c) {
    return k == std::tolower(static_cast<unsigned char>(c));
  });
  return keyword && (line[kKeyword.size()] == ' ' || line[kKeyword.size()] == '\t');
}

std::string CodeAsShown(std::string_view source) {
  const std::string text = WithCrLf(source);
  std::string shown;
  shown.reserve(text.size());
  std::string_view rest = text;
  while (!rest.empty()) {
    const std::size_t end = rest.find("\r\n");
    const std::string_view line = rest.substr(0, end);
    rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 2);
    if (IsAttributeLine(line)) continue;
    shown.append(line);
    shown += "\r\n";
  }
  // Removes the break added after the last line, so "a" and "a\r\n" both give "a".
  if (shown.ends_with("\r\n")) shown.resize(shown.size() - 2);
  return shown;
}

}  // namespace tessaline::ide::ovba
