#pragma once
// The nine language keyword tables, the SQL word table and the special Visual Basic words.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tessaline {

enum class Language { VisualBasic, VBNet, C, CSharp, Delphi, Perl, TSQL, Java, PHP };
inline constexpr Language kAllLanguages[] = {
    Language::VisualBasic, Language::VBNet, Language::C,    Language::CSharp, Language::Delphi,
    Language::Perl,        Language::TSQL,  Language::Java, Language::PHP};

// The words of a language's table in stored order and stored case.
std::span<const std::string_view> StoredKeywords(Language language);
// Visual Basic, VB.Net, Perl and T-SQL are matched upper-cased on both sides.
bool IsCaseInsensitive(Language language);
std::span<const std::string_view> SqlWords();
std::span<const std::string_view> SpecialVisualBasicWords();

// Exact whole-word membership on the 8-bit form of a word.
class KeywordSet {
 public:
  KeywordSet() = default;
  // With `upper_case` the words are held upper-cased (the caller upper-cases what it looks up).
  KeywordSet(std::span<const std::string_view> words, bool upper_case);
  bool Contains(std::string_view word) const;
  std::size_t Size() const { return words_.size(); }

 private:
  // A word's first eight bytes (fewer, zero-filled, for a shorter one): most keywords are
  // told apart by them and their length alone.
  static std::uint64_t Head(std::string_view word);
  static std::size_t Hash(std::string_view word, std::uint64_t head);

  struct Slot {
    std::uint64_t head = 0;
    std::uint32_t word = 0;  // k + 1 names words_[k]; 0: an empty slot
    std::uint32_t length = 0;
  };
  std::vector<std::string> words_;  // sorted
  // Open addressing over words_: at most half the slots are used, so a lookup ends after a
  // probe or two.
  std::vector<Slot> slots_;
};

}  // namespace tessaline
