/*
 * Decodes a module's text to characters and masks each one with a value from VbRandom;
 * ScrambleText joins both steps for UTF-8 text.
 */
#include "code_database/text_scrambling.h"

#include <optional>

#include "code_database/vb_random.h"
#include "tessaline/text_encoding.h"

namespace tessaline::workbench::code_database {

std::u32string ModuleCharacters(std::string_view text) {
  std::optional<std::u32string> decoded = DecodeUtf8(text);
  return decoded ? std::move(*decoded) : DecodeWindows1252(text);
}

std::u32string ScrambleCharacters(std::u32string_view text, float seed) {
  VbRandom random;
  random.Rnd(-seed);  // restarts the sequence; its own value is not used
  std::u32string scrambled;
  scrambled.reserve(text.size());
  for (const char32_t c : text) {
    // Rnd stays below 1, so the mask lies in 0 to 255. A value of 0.5 gives 128, which turns "A"
    // (65) into 193, "Á", and 193 back into 65.
    const auto mask = static_cast<unsigned>(random.Rnd() * 256.0);
    const std::optional<unsigned char> code = ToWindows1252(c);
    scrambled += code ? FromWindows1252(static_cast<unsigned char>(*code ^ mask)) : c;
  }
  return scrambled;
}

std::string ScrambleText(std::string_view text, float seed) {
  return EncodeUtf8(ScrambleCharacters(ModuleCharacters(text), seed));
}

}  // namespace tessaline::workbench::code_database
