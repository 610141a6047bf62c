#pragma once

#include <string_view>

#include "token_list.h"

namespace tessaline {

enum class VbDialect { Classic, Net };

// Scans the upper-cased 8-bit analysis copy of a Visual Basic or VB.Net text into tokens.
// Token texts point into `bytes`, which must outlive the list.
void ScanVisualBasicFamily(std::string_view bytes, VbDialect dialect, TokenList& tokens);

// The analysis copy: ASCII upper-cased, " REM " and LF + "REM " turned into an apostrophe and
// four blanks (same length, so byte positions stay document positions).
std::string VisualBasicAnalysisCopy(std::u32string_view text);

}  // namespace tessaline
