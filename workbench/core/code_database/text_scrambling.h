#pragma once
// The scrambling of the module texts a code database stores: each character's Windows-1252
// code XOR the integer part of 256 times the next value of the classic Visual Basic generator,
// restarted with the negated seed for every text. Applying it again gives the text back. A
// character that Windows-1252 lacks is written as it stands (it still takes its value from
// the generator, so the characters after it scramble as they did on the original platform).

#include <string>
#include <string_view>

namespace tessaline::workbench::code_database {

inline constexpr float kScrambleSeed = 3859.0F;

// `text` is UTF-8 (bytes that are not are read as Windows-1252, see ModuleCharacters); the
// result is UTF-8.
std::string ScrambleText(std::string_view text, float seed = kScrambleSeed);
std::u32string ScrambleCharacters(std::u32string_view text, float seed = kScrambleSeed);

// The characters of a module's text: UTF-8 as the IDE model hands it, anything else read as
// Windows-1252, so that no byte is lost.
std::u32string ModuleCharacters(std::string_view text);

}  // namespace tessaline::workbench::code_database
