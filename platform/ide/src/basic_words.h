#pragma once
// Small pieces of reading Visual Basic statements: blanks, words, comments, names.

#include <string>
#include <string_view>
#include <vector>

namespace tessaline::ide {

using Words = std::vector<std::string_view>;

// Without the blanks and tabs at both ends.
std::string_view TrimBlanks(std::string_view text);
// Whether the line (trimmed) ends with a line continuation: a "_" alone or after a blank.
bool EndsWithContinuation(std::string_view trimmed);
// The line up to its comment ("'" outside a string literal, or a leading "Rem"), trimmed.
std::string_view WithoutComment(std::string_view line);
// The words separated by blanks and tabs (views into `text`).
Words SplitWords(std::string_view text);
// The parts between the separators that lie outside parentheses and string literals.
std::vector<std::string_view> SplitTopLevel(std::string_view text, char separator);
// ASCII letters compared without their case.
bool EqualsNoCase(std::string_view a, std::string_view b);
// The name a word begins with: up to "(" or a blank, without a type-declaration character
// ($ % & ! # @) at its end.
std::string NameOf(std::string_view word);

}  // namespace tessaline::ide
