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
  std::size_t Size() const { return size_; }

 private:
  // A word's first eight bytes (fewer, zero-filled, for a shorter one): most keywords are
  // told apart by them and their length alone.
  static std::uint64_t Head(std::string_view word);
  static std::size_t Hash(std::string_view word, std::uint64_t head);
  // The slot of `word`, or the empty slot where it would go.
  std::size_t SlotOf(std::string_view word, std::uint64_t head) const;

  struct Slot {
    std::uint64_t head = 0;
    std::uint32_t at = 0;      // where the word's bytes start in bytes_
    std::uint32_t length = 0;  // 0: an empty slot (no table holds an empty word)
  };
  std::string bytes_;  // the words one after another, as looked up (upper-cased or not)
  std::size_t size_ = 0;
  // Open addressing: at most half the slots are used, so a lookup ends after a probe or two.
  std::vector<Slot> slots_;
};

// The table of a language, and that of the SQL words, each built on its first use and then
// kept for the whole process (any thread may ask): a run builds the one table it reads, not
// all ten.
const KeywordSet& KeywordsOf(Language language);
const KeywordSet& SqlWordSet();

}  // namespace tessaline
