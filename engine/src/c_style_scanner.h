#pragma once

#include <string_view>

#include "tessaline/keyword_tables.h"
#include "token_list.h"

namespace tessaline {

// The scanner shared by C/C++, C#, Java, PHP and T-SQL (`language` is one of those five).
// Token texts point into `bytes`, which must outlive the list.
void ScanCStyle(std::string_view bytes, Language language, TokenList& tokens);

}  // namespace tessaline
