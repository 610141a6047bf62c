#pragma once

#include <string_view>

#include "token_list.h"

namespace tessaline {

// Scans the 8-bit analysis copy of a Delphi text (exact case, lines ending in CR) into word,
// quote, line-comment and brace-comment tokens. Token texts point into `bytes`, which must
// outlive the list.
void ScanDelphi(std::string_view bytes, TokenList& tokens);

}  // namespace tessaline
