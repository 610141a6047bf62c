#pragma once

#include <string_view>

#include "tessaline/keyword_tables.h"
#include "token_list.h"

namespace tessaline {

// The scanner shared by C/C++, C#, Java, PHP and T-SQL (`language` is one of those five).
// Token texts point into `bytes`, which must outlive the list.
void ScanCStyle(std::string_view bytes, Language language, TokenList& tokens);

// A line start near the middle of `bytes` after a line without "/" (so that no comment token
// of the lines before reaches past it); 0 when there is none.
std::size_t CStyleSplitPoint(std::string_view bytes);

// The same tokens as ScanCStyle, the part from `split` (a CStyleSplitPoint) scanned on a
// second thread into `later`, which is then appended to `tokens` (when a comment or literal is
// open at the split, the first part's scan goes on over the second instead). Returns how many
// tokens the colouring may take as the first part: tokens that colour nothing past the split,
// and after them only tokens that colour nothing before it.
std::size_t ScanCStyleInParts(std::string_view bytes, Language language, std::size_t split, TokenList& tokens,
                              TokenList& later);

}  // namespace tessaline
