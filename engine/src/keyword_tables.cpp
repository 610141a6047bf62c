/*
 * Turns the stored word lists into hash sets that answer whether a word belongs to a language.
 * KeywordsOf builds a set from its StoredKeywords list at the first request and keeps it. Building
 * and lookup share one probe, SlotOf. A set matches bytes exactly: where IsCaseInsensitive holds
 * it contains upper-case words, so the caller must upper-case a word before asking.
 */
#include "tessaline/keyword_tables.h"

#include <bit>
#include <cstring>

#include "keyword_data.h"
#include "tessaline/text_encoding.h"

namespace tessaline {

// A value that is none of the enumerators gives an empty list here, while KeywordsOf falls back to
// Visual Basic.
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

namespace {

template <Language kLanguage>
const KeywordSet& TableOf() {
  // One static per template argument: each language's set is built once, even if threads ask
  // together.
  static const KeywordSet table(StoredKeywords(kLanguage), IsCaseInsensitive(kLanguage));
  return table;
}

}  // namespace

const KeywordSet& KeywordsOf(Language language) {
  switch (language) {
    case Language::VisualBasic: return TableOf<Language::VisualBasic>();
    case Language::VBNet: return TableOf<Language::VBNet>();
    case Language::C: return TableOf<Language::C>();
    case Language::CSharp: return TableOf<Language::CSharp>();
    case Language::Delphi: return TableOf<Language::Delphi>();
    case Language::Perl: return TableOf<Language::Perl>();
    case Language::TSQL: return TableOf<Language::TSQL>();
    case Language::Java: return TableOf<Language::Java>();
    case Language::PHP: return TableOf<Language::PHP>();
  }
  return TableOf<Language::VisualBasic>();
}

const KeywordSet& SqlWordSet() {
  static const KeywordSet table(SqlWords(), false);
  return table;
}
std::span<const std::string_view> SpecialVisualBasicWords() {
  return keyword_data::kSpecialVisualBasicWords;
}

KeywordSet::KeywordSet(std::span<const std::string_view> words, bool upper_case) {
  // Built at every start of the program, so without sorting or a string per word: a word met
  // again (the same word upper-cased, say) is found in the table and left out.
  std::size_t total = 0;
  for (std::string_view w : words) total += w.size();
  bytes_.reserve(total);
  for (std::string_view w : words) bytes_ += w;
  if (upper_case) UpperCaseAscii(bytes_);
  // A power of two, so SlotOf can wrap with a mask, and at least twice the word count, so a free
  // slot is left to end each probe: 121 words need 242 and get 256.
  std::size_t size = 16;
  while (size < words.size() * 2) size *= 2;
  slots_.assign(size, Slot{});
  std::size_t at = 0;
  for (std::string_view w : words) {
    const std::string_view word(bytes_.data() + at, w.size());
    if (!word.empty()) {
      const std::uint64_t head = Head(word);
      Slot& slot = slots_[SlotOf(word, head)];
      if (slot.length == 0) {
        slot = Slot{head, static_cast<std::uint32_t>(at), static_cast<std::uint32_t>(word.size())};
        ++size_;
      }
    }
    // A repeated word's bytes stay in bytes_, so the offset moves on whether or not the word took
    // a slot.
    at += w.size();
  }
}

// Up to eight bytes the head is the whole word, zero-padded. For "break" the loads are "brea" and
// "reak", the second shifted by one byte; the shared bytes coincide, so the OR changes nothing in
// them.
inline std::uint64_t KeywordSet::Head(std::string_view word) {
  static_assert(std::endian::native == std::endian::little, "a head holds the word's bytes in order");
  // Two loads that overlap when the word is shorter than both together: no loop, no call.
  const auto load = [&word](std::size_t at, std::size_t bytes) {
    std::uint64_t v = 0;
    std::memcpy(&v, word.data() + at, bytes);  // a constant size: a single load
    return v;
  };
  const std::size_t n = word.size();
  if (n >= 8) return load(0, 8);
  if (n >= 4) return load(0, 4) | load(n - 4, 4) << (8 * (n - 4));
  if (n >= 2) return load(0, 2) | load(n - 2, 2) << (8 * (n - 2));
  return n == 1 ? load(0, 1) : 0;
}

inline std::size_t KeywordSet::Hash(std::string_view word, std::uint64_t head) {
  std::uint64_t h = head ^ word.size();
  // Long words with a common start share a head, so their last eight bytes are mixed in too.
  if (word.size() > 8) {
    std::uint64_t tail = 0;
    std::memcpy(&tail, word.data() + word.size() - 8, 8);
    h ^= tail * 0xFF51AFD7ED558CCDull;
  }
  h *= 0x9E3779B97F4A7C15ull;
  // The mask keeps the low bits, which the product mixes least; the shift folds high bits into
  // them.
  return static_cast<std::size_t>(h ^ h >> 29);
}

inline std::size_t KeywordSet::SlotOf(std::string_view word, std::uint64_t head) const {
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t slot = Hash(word, head) & mask;; slot = (slot + 1) & mask) {
    const Slot& s = slots_[slot];
    if (s.length == 0) return slot;
    // Equal heads and lengths settle words of up to eight bytes; only longer ones need the rest
    // compared.
    if (s.head == head && s.length == word.size() &&
        (word.size() <= 8 || std::memcmp(bytes_.data() + s.at + 8, word.data() + 8, word.size() - 8) == 0)) {
      return slot;
    }
  }
}

bool KeywordSet::Contains(std::string_view word) const {
  // With no slots the mask in SlotOf would wrap to all ones and the probe would index an empty
  // vector.
  if (slots_.empty()) return false;
  // An empty word ends at an empty slot: no slot holds one.
  return slots_[SlotOf(word, Head(word))].length != 0;
}

}  // namespace tessaline
