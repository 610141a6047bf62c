#pragma once

#include <string_view>

#include "token_list.h"

namespace tessaline {

// Scans the upper-cased 8-bit analysis copy of a Perl text (lines ending in CR) into word,
// comment and string-literal tokens. Token texts point into `bytes`, which must outlive the
// list.
void ScanPerl(std::string_view bytes, TokenList& tokens);

}  // namespace tessaline
