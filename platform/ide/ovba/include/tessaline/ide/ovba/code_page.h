#pragma once
// Texts of a VBA project are stored in the project's Windows code page (names, module
// sources, the PROJECT stream) or as UTF-16LE (the names' Unicode copies). Inside we hold
// UTF-8.

#include <cstdint>
#include <string>
#include <string_view>

namespace tessaline::ide::ovba {

// `bytes` in `code_page` as UTF-8; a byte sequence the code page does not define becomes
// U+FFFD. Throws OvbaError for a code page the system cannot decode.
std::string CodePageToUtf8(std::string_view bytes, std::uint16_t code_page);

// UTF-16LE `bytes` as UTF-8; an unpaired surrogate or an odd last byte becomes U+FFFD.
std::string Utf16LeToUtf8(std::string_view bytes);

}  // namespace tessaline::ide::ovba
