#pragma once
// The word lists behind the keyword tables, each in its own file in stored order and case.

#include <array>
#include <string_view>

namespace tessaline::keyword_data {

extern const std::array<std::string_view, 137> kVisualBasicKeywords;
extern const std::array<std::string_view, 197> kVBNetKeywords;
extern const std::array<std::string_view, 121> kCKeywords;
extern const std::array<std::string_view, 90> kCSharpKeywords;
extern const std::array<std::string_view, 104> kDelphiKeywords;
extern const std::array<std::string_view, 45> kPerlKeywords;
extern const std::array<std::string_view, 239> kTSQLKeywords;
extern const std::array<std::string_view, 53> kJavaKeywords;
extern const std::array<std::string_view, 56> kPHPKeywords;
extern const std::array<std::string_view, 195> kSqlWords;
extern const std::array<std::string_view, 9> kSpecialVisualBasicWords;

}  // namespace tessaline::keyword_data
