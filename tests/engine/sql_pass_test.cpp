// The SQL pass finds SQL words in one pass over the text; this compares it with the plain
// word-by-word search it stands for, on generated texts full of near misses.
#include <gtest/gtest.h>

#include <random>

#include "engine_tuning.h"
#include "tessaline/csyntaxparser.h"
#include "tessaline/keyword_tables.h"
#include "tessaline/text_encoding.h"
#include "test_workers.h"

namespace tessaline {
namespace {

constexpr Color kSql = 0xFF00FF;

// Every occurrence of every SQL word, case-sensitive, between a character below 35 and one
// below 41, searched word by word in table order.
void ReferenceSqlPass(RichTextDocument& doc) {
  const std::u32string text = doc.Text();
  for (std::string_view word : SqlWords()) {
    const std::u32string w(word.begin(), word.end());
    for (std::size_t at = text.find(w); at != std::u32string::npos; at = text.find(w, at + 1)) {
      const char32_t before = at == 0 ? 0 : text[at - 1];
      const char32_t after = at + w.size() < text.size() ? text[at + w.size()] : 0;
      if (before < 35 && after < 41) doc.ColorRange(at, w.size(), kSql);
    }
  }
}

TEST(SqlPass, MatchesTheWordByWordSearch) {
  const char* pieces[] = {"SELECT", "FROM", "select", "WHERE", "CURRENT_DATE", "CURRENT",
                          "IDENTITY_INSERT", "SELECTED", "_FROM", "X", " ", "  ", "\"", "(",
                          ")", "!", "'", ",", "\r\n", "1", "a", "\xC3\xA4", "#", "*", "=", "$"};
  std::mt19937 random(7);
  for (int round = 0; round < 200; ++round) {
    std::string source;
    const int count = 5 + static_cast<int>(random() % (round % 4 == 0 ? 400 : 40));
    for (int k = 0; k < count; ++k) source += pieces[random() % std::size(pieces)];
    CSyntaxparser engine;
    engine.SetColorSQL(kSql);
    RichTextDocument expected, actual, scratch;
    engine.SourceToVB(expected, scratch, U32(source));
    ReferenceSqlPass(expected);
    engine.SetSQLHighlighting(true);
    engine.SourceToVB(actual, scratch, U32(source));
    ASSERT_EQ(actual.Text(), expected.Text());
    for (std::size_t i = 0; i < actual.Length(); ++i) {
      ASSERT_EQ(actual.FormatAt(i), expected.FormatAt(i)) << "at " << i << " in: " << source;
    }
    // The same text held narrow (searched sixteen bytes at a time), in one part and in two.
    const std::u32string wide = U32(source);
    for (const std::size_t two_parts_from : {std::size_t(-1), std::size_t{1}}) {
      RichTextDocument narrow;
      narrow.SetPairedNarrowText(std::string(wide.begin(), wide.end()));
      engine.SetTuning({.parts_from = two_parts_from});
      engine.SetWorkerPool(&TestWorkers());
      engine.HighlightOwnText(&CSyntaxparser::SourceToVB, narrow, scratch);
      ASSERT_TRUE(narrow.IsNarrow());
      ASSERT_EQ(narrow.Rtf(), actual.Rtf()) << source;
    }
  }
}

}  // namespace
}  // namespace tessaline
