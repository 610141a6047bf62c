/*
 * Trims and cuts UTF-8 property text without splitting a character, and starts path and template
 * at one folder.
 */
#include "code_database/code_library_object.h"

namespace tessaline::workbench::code_database {

std::string TrimBlanks(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

std::string FirstCharacters(std::string_view text, std::size_t characters) {
  std::size_t i = 0;
  // For "aéb" and 2, i goes 0, 1, 3, giving the three bytes of "aé".
  for (std::size_t taken = 0; i < text.size() && taken < characters; ++taken) {
    ++i;  // a character's lead byte, then its continuation bytes
    while (i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) ++i;
  }
  return std::string(text.substr(0, i));
}

// Members initialise in declaration order, so path_ reads the folder before template_ moves from
// it.
CodeLibraryObject::CodeLibraryObject(std::filesystem::path default_folder)
    : path_(default_folder.string()), template_(std::move(default_folder).string()) {}

}  // namespace tessaline::workbench::code_database
