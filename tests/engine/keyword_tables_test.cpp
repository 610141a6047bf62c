// The keyword tables, the keyword lookup and the colour helpers the converters use.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>
#include <string>
#include <string_view>

#include "tessaline/csyntaxparser.h"
#include "tessaline/keyword_tables.h"
#include "tessaline/text_encoding.h"

namespace tessaline {
namespace {

// The cast to unsigned char is needed because std::toupper is undefined for negative values, which
// a plain char above 0x7F can be. Digits and "_" come through unchanged, so "include_once" becomes
// "INCLUDE_ONCE".
std::string Upper(std::string_view word) {
  std::string out(word);
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

// Only ASCII letters count here and in HasUpper, so a word's digits and underscores never break
// the stored-case checks: "__asm" has no upper-case letter and passes as Lower.
bool HasLower(std::string_view word) {
  return std::any_of(word.begin(), word.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}
bool HasUpper(std::string_view word) {
  return std::any_of(word.begin(), word.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
}

// The word with the case of its first letter flipped ("string" -> "String").
std::string FlipFirstLetter(std::string_view word) {
  std::string out(word);
  for (char& c : out) {
    const auto u = static_cast<unsigned char>(c);
    // Looks for the first letter, not the first character: "__asm" becomes "__Asm". A word without
    // a letter comes back unchanged, which callers have to allow for.
    if (std::isalpha(u)) {
      c = static_cast<char>(std::islower(u) ? std::toupper(u) : std::tolower(u));
      break;
    }
  }
  return out;
}

// Mixed makes no promise about spelling, so tables marked with it get no case check at all.
enum class StoredCase { Mixed, Upper, Lower };

struct TableCase {
  Language language;
  const char* name;
  // Expected both as the length of the stored list and as the number of distinct words, so adding
  // or removing a keyword means changing this number too.
  std::size_t words;
  StoredCase stored_case;
};

// The table tests loop over this list, so a language left out of it gets no count, duplicate, case
// or near-miss check. The name serves only to label failures.
const TableCase kTables[] = {
    {Language::VisualBasic, "VisualBasic", 137, StoredCase::Mixed},
    {Language::VBNet, "VBNet", 197, StoredCase::Mixed},
    {Language::C, "C", 121, StoredCase::Lower},
    {Language::CSharp, "CSharp", 90, StoredCase::Lower},
    {Language::Delphi, "Delphi", 104, StoredCase::Lower},
    {Language::Perl, "Perl", 45, StoredCase::Upper},
    {Language::TSQL, "TSQL", 239, StoredCase::Upper},
    {Language::Java, "Java", 53, StoredCase::Lower},
    {Language::PHP, "PHP", 56, StoredCase::Lower},
};

// Count, no duplicates (for the case-insensitive tables not even after upper-casing), the
// stored case, and every word found by the lookup in the form the highlighters pass it.
TEST(KeywordTables, EveryTableHasItsWordsOnceInItsCaseAndFindsThemAll) {
  const CSyntaxparser engine;
  for (const TableCase& t : kTables) {
    SCOPED_TRACE(t.name);
    const auto words = StoredKeywords(t.language);
    EXPECT_EQ(words.size(), t.words);

    const bool folded = IsCaseInsensitive(t.language);
    std::set<std::string> distinct;
    // Folding before the insert makes two spellings of one word collide: "Loop" and "loop" would
    // leave one entry, and the size comparison below would then fall short. In an exact table they
    // stay two different words.
    for (std::string_view w : words) distinct.insert(folded ? Upper(w) : std::string(w));
    EXPECT_EQ(distinct.size(), t.words) << "duplicate words";

    for (std::string_view w : words) {
      SCOPED_TRACE(std::string(w));
      EXPECT_FALSE(w.empty());
      if (t.stored_case == StoredCase::Upper) {
        EXPECT_FALSE(HasLower(w));
      } else if (t.stored_case == StoredCase::Lower) {
        EXPECT_FALSE(HasUpper(w));
      }
      if (folded) {
        // The lookup does not fold its argument, so the word is upper-cased here as the caller
        // must do it: a stored "ReDim" is asked for as "REDIM".
        EXPECT_TRUE(engine.IsKeyword(t.language, Upper(w)));
      } else {
        EXPECT_TRUE(engine.IsKeyword(t.language, w));
        // Exact tables match case too.
        const std::string flipped = FlipFirstLetter(w);
        // A word without letters flips to itself and would rightly be found, so it is skipped. For
        // the others the check also demands that no exact table holds two words that differ only
        // in the case of their first letter.
        if (flipped != w) {
          EXPECT_FALSE(engine.IsKeyword(t.language, flipped)) << flipped;
        }
      }
    }
  }
}

// Near misses of every word (one byte shorter, one longer, one byte changed at each place)
// are found exactly when the table holds them too: the lookup tells apart words that share
// their first eight bytes, their length or both.
TEST(KeywordTables, NearMissesAreFoundOnlyWhenTheTableHoldsThem) {
  const CSyntaxparser engine;
  for (const TableCase& t : kTables) {
    SCOPED_TRACE(t.name);
    const bool folded = IsCaseInsensitive(t.language);
    std::set<std::string> table;
    for (std::string_view w : StoredKeywords(t.language)) table.insert(folded ? Upper(w) : std::string(w));
    // The expected answer comes from the std::set, not from a fixed false, because a near miss can
    // itself be a keyword. The set holds the words in the form the lookup expects, upper-cased for
    // the folded languages.
    const auto check = [&](const std::string& word) {
      EXPECT_EQ(engine.IsKeyword(t.language, word), table.count(word) == 1) << word;
    };
    for (const std::string& w : table) {
      // For a one-letter word this asks for the empty string, which must be absent unless the
      // table lists it.
      check(w.substr(0, w.size() - 1));
      check(w + "X");
      // Adding the literal "\0" would append nothing, since a C string ends at its first zero
      // byte; the counted constructor really adds one. A word must not be taken for the same word
      // followed by a zero byte.
      check(w + std::string(1, '\0'));
      for (std::size_t k = 0; k < w.size(); ++k) {
        std::string changed = w;
        // Flipping the lowest bit keeps the length and always gives a different byte: 'D' (0x44)
        // becomes 'E' (0x45), and 'E' becomes 'D'. It never merely switches case, which is bit
        // 0x20. Each round starts from a fresh copy, so exactly one place differs.
        changed[k] = static_cast<char>(changed[k] ^ 0x01);
        check(changed);
      }
    }
  }
}

// With folding, the five entries shrink to LOOP, DECLARATION and DECLARATIONS, hence 3; without it
// "Loop" and "loop" both stay and only the repeated "Loop" goes, hence 4.
TEST(KeywordTables, AWordListedTwiceIsHeldOnceAndLongWordsDifferAfterTheirHead) {
  const std::string_view words[] = {"Loop", "loop", "Declaration", "Declarations", "Loop"};
  const KeywordSet folded(words, true);
  EXPECT_EQ(folded.Size(), 3u);
  for (const char* w : {"LOOP", "DECLARATION", "DECLARATIONS"}) EXPECT_TRUE(folded.Contains(w)) << w;
  // "Loop" fails because Contains compares its argument as given, even in a folded set. The next
  // two match a member in length and in the first eight bytes, "DECLARAT", and differ only in the
  // last byte.
  for (const char* w : {"Loop", "DECLARATIOM", "DECLARATIONZ", ""}) EXPECT_FALSE(folded.Contains(w)) << w;
  const KeywordSet exact(words, false);
  EXPECT_EQ(exact.Size(), 4u);
  EXPECT_TRUE(exact.Contains("loop"));
  EXPECT_FALSE(exact.Contains("LOOP"));
}

// The other table tests ask IsCaseInsensitive which rule to apply and would follow a wrong answer,
// so the four folded languages are spelled out here independently.
TEST(KeywordTables, CaseInsensitiveLanguagesAreTheBasicFamilyPerlAndTSql) {
  for (const TableCase& t : kTables) {
    const bool expected = t.language == Language::VisualBasic || t.language == Language::VBNet ||
                          t.language == Language::Perl || t.language == Language::TSQL;
    EXPECT_EQ(IsCaseInsensitive(t.language), expected) << t.name;
  }
}

TEST(KeywordTables, SqlAndSpecialWordsAreUpperCaseAndDistinct) {
  struct {
    const char* name;
    std::span<const std::string_view> words;
    std::size_t count;
  } const lists[] = {{"SQL", SqlWords(), 195}, {"special", SpecialVisualBasicWords(), 9}};
  for (const auto& list : lists) {
    SCOPED_TRACE(list.name);
    EXPECT_EQ(list.words.size(), list.count);
    // The set holds views into the lists' own characters, not copies, and compares them by
    // content, so a word listed twice counts once.
    const std::set<std::string_view> distinct(list.words.begin(), list.words.end());
    EXPECT_EQ(distinct.size(), list.count);
    for (std::string_view w : list.words) EXPECT_FALSE(HasLower(w)) << w;
  }
  // The two iterators come from separate calls, which is valid only while both calls return a view
  // of the same storage.
  const std::set<std::string_view> special(SpecialVisualBasicWords().begin(),
                                           SpecialVisualBasicWords().end());
  // Sets compare in sorted order, so the order of the stored list does not matter. The extra
  // parentheses keep the macro from splitting the braced list at its commas.
  EXPECT_EQ(special, (std::set<std::string_view>{"AS", "DATE", "INPUT", "LEN", "LINE", "NAME",
                                                 "OPEN", "PRINT", "STRING"}));
}

TEST(KeywordTables, IsKeywordMatchesWholeWordsWithTheLanguagesCaseRule) {
  struct Case {
    Language language;
    const char* word;  // as the highlighter passes it (upper-cased for the folded languages)
    bool member;
  };
  const Case cases[] = {
      // Visual Basic: both sides upper-cased, so any source spelling matches once upper-cased;
      // the table itself holds no lower-case form.
      {Language::VisualBasic, "DATE", true},
      {Language::VisualBasic, "INTEGER", true},
      {Language::VisualBasic, "REDIM", true},
      {Language::VisualBasic, "ADDRESSOF", true},
      {Language::VisualBasic, "ReDim", false},
      {Language::VisualBasic, "date", false},
      {Language::VBNet, "MUSTOVERRIDE", true},
      {Language::VBNet, "NOTINHERITABLE", true},
      {Language::VisualBasic, "MUSTOVERRIDE", false},
      // C# is exact.
      {Language::CSharp, "string", true},
      {Language::CSharp, "String", false},
      {Language::CSharp, "STRING", false},
      // PHP: both forms of include and require.
      {Language::PHP, "include", true},
      {Language::PHP, "include_once", true},
      {Language::PHP, "require", true},
      {Language::PHP, "require_once", true},
      {Language::PHP, "Include", false},
      // Delphi, exact.
      {Language::Delphi, "case", true},
      {Language::Delphi, "div", true},
      {Language::Delphi, "dispid", true},
      {Language::Delphi, "package", true},
      {Language::Delphi, "label", true},
      {Language::Delphi, "library", true},
      {Language::Delphi, "message", true},
      {Language::Delphi, "mod", true},
      {Language::Delphi, "Case", false},
      {Language::TSQL, "SYSNAME", true},
      {Language::Perl, "PRINT", true},
      {Language::Perl, "print", false},
      // Java keeps the table's own spelling.
      {Language::Java, "syncronized", true},
      {Language::Java, "synchronized", false},
      // Prefixes and extensions of members are not members.
      {Language::VisualBasic, "REDI", false},
      {Language::VisualBasic, "DATES", false},
      {Language::PHP, "inc", false},
      {Language::PHP, "include_", false},
      {Language::PHP, "require_onc", false},
      {Language::PHP, "include_onces", false},
      {Language::Delphi, "packag", false},
      {Language::Delphi, "di", false},
      {Language::TSQL, "SYSNAM", false},
      {Language::Java, "syncronize", false},
      {Language::C, "__as", false},
      {Language::C, "__asm", true},
      {Language::CSharp, "", false},
      {Language::VisualBasic, "", false},
  };
  const CSyntaxparser engine;
  for (const Case& c : cases) {
    // The word goes in untouched, with no upper-casing on the way, which is why "date" is no
    // member for Visual Basic while "DATE" is.
    EXPECT_EQ(engine.IsKeyword(c.language, c.word), c.member)
        << "language " << static_cast<int>(c.language) << " word \"" << c.word << "\"";
  }
}

TEST(KeywordTables, HexColorWritesRedGreenBlueInUpperCase) {
  struct Case {
    Color color;
    const char* hex;
  };
  // A Color keeps red in its lowest byte and blue in its highest, so the text reads the bytes in
  // reverse: 0x0A0B0C has red 0C, green 0B and blue 0A. Small values keep their leading zeros, so
  // there are always six digits.
  const Case cases[] = {
      {0x0000C0, "C00000"}, {0xFF0000, "0000FF"}, {0x00FF00, "00FF00"}, {0x0A0B0C, "0C0B0A"},
      {0x000000, "000000"}, {0xFFFFFF, "FFFFFF"}, {0xABCDEF, "EFCDAB"}, {0x010203, "030201"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CSyntaxparser::HexColor(c.color), c.hex) << std::hex << c.color;
  }
}

TEST(KeywordTables, FontTagsFollowTheColoursAtEachConversion) {
  CSyntaxparser engine;
  engine.SetSyntax(1);
  // The tags are already filled at this point, before any call to BuildFontTags, and carry the
  // default colours.
  EXPECT_EQ(engine.KeywordTag(), "<FONT COLOR=#0000FF>");
  EXPECT_EQ(engine.CommentTag(), "<FONT COLOR=#008000>");
  EXPECT_EQ(engine.StringTag(), "<FONT COLOR=#C00000>");

  // Three different colours, so a tag built from the wrong one would show. Two of them also change
  // when their bytes are reversed, which would reveal a red and blue mix-up.
  engine.SetColorKeyword(0x0A0B0C);
  engine.SetColorComment(0x00FF00);
  engine.SetColorString(0xABCDEF);
  engine.BuildFontTags();
  EXPECT_EQ(engine.KeywordTag(), "<FONT COLOR=#0C0B0A>");
  EXPECT_EQ(engine.CommentTag(), "<FONT COLOR=#00FF00>");
  EXPECT_EQ(engine.StringTag(), "<FONT COLOR=#EFCDAB>");

  // A conversion rebuilds the tags itself: a colour changed after the highlight (with no
  // BuildFontTags call) is what the next conversion writes.
  const auto keyword_html = [&engine](Color keyword) {
    // The documents are new on each call but the engine is shared, so the second call highlights
    // with the colour the first one left behind and changes it only afterwards.
    RichTextDocument doc, scratch;
    engine.SourceToVB(doc, scratch, U32("Dim x"));
    // Has to stay between the highlight and the conversion: set any earlier, the colour would
    // already be in place for the highlight and the test would no longer show that the conversion
    // reads it afresh.
    engine.SetColorKeyword(keyword);
    engine.SourceToHTML(doc);
    return EncodeUtf8(doc.Text());
  };
  const std::string first = keyword_html(0x0000C0);
  EXPECT_NE(first.find("<FONT COLOR=#C00000>Dim</FONT>"), std::string::npos) << first;
  // The engine still holds tags from the first conversion, with C00000; finding 00FF00 here proves
  // they were replaced and not reused.
  const std::string second = keyword_html(0x00FF00);
  EXPECT_NE(second.find("<FONT COLOR=#00FF00>Dim</FONT>"), std::string::npos) << second;
}

}  // namespace
}  // namespace tessaline
