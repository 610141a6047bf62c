#include "tessaline/keyword_tables.h"

#include <algorithm>

#include "keyword_data.h"
#include "tessaline/text_encoding.h"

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
    if (upper_case) UpperCaseAscii(word);
    words_.push_back(std::move(word));
  }
  std::sort(words_.begin(), words_.end());
  words_.erase(std::unique(words_.begin(), words_.end()), words_.end());
  std::size_t size = 16;
  while (size < words_.size() * 2) size *= 2;
  slots_.assign(size, 0);
  for (std::size_t k = 0; k < words_.size(); ++k) {
    std::size_t slot = Hash(words_[k]) & (size - 1);
    while (slots_[slot] != 0) slot = (slot + 1) & (size - 1);
    slots_[slot] = static_cast<std::uint32_t>(k + 1);
  }
}

std::size_t KeywordSet::Hash(std::string_view word) {
  std::size_t h = 14695981039346656037ull;  // FNV-1a
  for (const char c : word) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
  return h;
}

bool KeywordSet::Contains(std::string_view word) const {
  if (slots_.empty()) return false;
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t slot = Hash(word) & mask;; slot = (slot + 1) & mask) {
    const std::uint32_t k = slots_[slot];
    if (k == 0) return false;
    if (words_[k - 1] == word) return true;
  }
}

}  // namespace tessaline
