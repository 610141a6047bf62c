#include "tessaline/keyword_tables.h"

#include <algorithm>

#include "keyword_data.h"

namespace tessaline {

std::span<const std::string_view> StoredKeywords(Language language) {
  using namespace keyword_data;
  switch (language) {
    case Language::VisualBasic: return kVisualBasicKeywords;
    case Language::VBNet: return kVBNetKeywords;
    case Language::C: return kCKeywords;
    case Language::CSharp: return kCSharpKeywords;
    case Language::Delphi: return kDelphiKeywords;
    case Language::Perl: return kPerlKeywords;
    case Language::TSQL: return kTSQLKeywords;
    case Language::Java: return kJavaKeywords;
    case Language::PHP: return kPHPKeywords;
  }
  return {};
}

bool IsCaseInsensitive(Language language) {
  return language == Language::VisualBasic || language == Language::VBNet ||
         language == Language::Perl || language == Language::TSQL;
}

std::span<const std::string_view> SqlWords() { return keyword_data::kSqlWords; }
std::span<const std::string_view> SpecialVisualBasicWords() {
  return keyword_data::kSpecialVisualBasicWords;
}

KeywordSet::KeywordSet(std::span<const std::string_view> words, bool upper_case) {
  words_.reserve(words.size());
  for (std::string_view w : words) {
    std::string word(w);
    if (upper_case) {
      for (char& c : word) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
      }
    }
    words_.push_back(std::move(word));
  }
  std::sort(words_.begin(), words_.end());
  words_.erase(std::unique(words_.begin(), words_.end()), words_.end());
}

bool KeywordSet::Contains(std::string_view word) const {
  auto it = std::lower_bound(words_.begin(), words_.end(), word,
                             [](const std::string& a, std::string_view b) { return a < b; });
  return it != words_.end() && *it == word;
}

}  // namespace tessaline
