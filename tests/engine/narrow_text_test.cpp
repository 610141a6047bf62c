// A text held narrow (one byte a character) must change, highlight and convert exactly as the
// same text held wide, and stay narrow on the way from the reading to the FONT and CSS HTML.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <thread>

#include "engine_tuning.h"
#include "tessaline/csyntaxparser.h"
#include "tessaline/rich_text_document.h"
#include "test_workers.h"

namespace tessaline {
namespace {

std::u32string Widened(std::string_view narrow) {
  std::u32string text;
  for (const char c : narrow) text += static_cast<unsigned char>(c);
  return text;
}

// Source in every language's marks, with characters above ASCII and paired line ends.
std::string RandomNarrowSource(std::mt19937& random) {
  static const char* pieces[] = {
      "Dim ", "If ", "Then", "End If", " ", "  ", "\t", "'", "\"", "x", "_", " _", "\r\n", "\r\n",
      "REM ", "rem x", "SELECT ", "FROM", "Len(", "/*", "*/", "//", "{", "}", "(*", "*)", "#",
      "$v", "\\", "\xE4", "\xA0", "\xFF", "\xE9t\xE9", "begin", "end;", "int ", "return", "<",
      "&", "///", "0x1F", "' c", "@", "GO"};
  std::string text(random() % 4, ' ');  // leading blanks, which Visual Basic leaves out
  const int count = static_cast<int>(random() % 80);
  for (int k = 0; k < count; ++k) text += pieces[random() % std::size(pieces)];
  return text;
}

const std::pair<int, CSyntaxparser::Highlighter> kSchemas[] = {
    {1, &CSyntaxparser::SourceToVB},     {2, &CSyntaxparser::SourceToVBNet},
    {3, &CSyntaxparser::SourceToDelphi}, {4, &CSyntaxparser::SourceToC},
    {5, &CSyntaxparser::SourceToCSharp}, {6, &CSyntaxparser::SourceToPerl},
    {7, &CSyntaxparser::SourceToTSQL},   {8, &CSyntaxparser::SourceToJava},
    {9, &CSyntaxparser::SourceToPHP}};

std::string Streamed(CSyntaxparser& engine, RichTextDocument document, bool css) {
  std::string html;
  const auto sink = [&html](std::string_view piece) { html += piece; };
  if (css) {
    engine.StreamCss(std::move(document), sink);
  } else {
    engine.StreamHtml(std::move(document), sink);
  }
  return html;
}

TEST(NarrowText, HighlightsAndConvertsAsTheWideText) {
  std::mt19937 random(5);
  for (int round = 0; round < 400; ++round) {
    const std::string source = RandomNarrowSource(random);
    for (const auto& [syntax, highlighter] : kSchemas) {
      CSyntaxparser engine;
      engine.SetSyntax(syntax);
      engine.SetMaxTokens(1000000);
      engine.SetTextHighlighting(round % 2 == 0);
      engine.SetSQLHighlighting(round % 3 == 0);
      if (round % 4 == 1) {  // the side-by-side paths too
        engine.SetTuning({.parts_from = 1});
        engine.SetWorkerPool(&TestWorkers());
      }
      RichTextDocument narrow, wide, scratch;
      narrow.SetPairedNarrowText(std::string(source));
      wide.SetText(Widened(source));
      engine.HighlightOwnText(highlighter, narrow, scratch);
      engine.HighlightOwnText(highlighter, wide, scratch);
      ASSERT_TRUE(narrow.IsNarrow()) << syntax;
      ASSERT_EQ(narrow.Rtf(), wide.Rtf()) << "syntax " << syntax << " source: " << source;
      for (const bool css : {false, true}) {
        ASSERT_EQ(Streamed(engine, narrow, css), Streamed(engine, wide, css))
            << "syntax " << syntax << " source: " << source;
      }
    }
  }
}

TEST(NarrowText, ChangesAsTheWideText) {
  const std::string source = "a\tb\xE4\r\nc d\r\n";
  RichTextDocument narrow, wide;
  narrow.SetPairedNarrowText(std::string(source));
  wide.SetText(Widened(source));
  const auto both = [&](auto change) {
    change(narrow);
    change(wide);
    ASSERT_EQ(narrow.Length(), wide.Length());
    EXPECT_EQ(narrow.Rtf(), wide.Rtf());
  };
  both([](RichTextDocument& d) { d.ColorRange(4, 1, 0xFF0000); });  // the CR takes its LF in
  both([](RichTextDocument& d) { d.SetBold(5, 3, true); });          // from the LF: the next line
  both([](RichTextDocument& d) { d.InsertText(2, U"\u00FF\n"); });   // a lone LF becomes a pair
  EXPECT_TRUE(narrow.IsNarrow());
  RichTextDocument copy;
  copy.SetContentFrom(narrow);
  EXPECT_TRUE(copy.IsNarrow());
  EXPECT_EQ(copy.Rtf(), wide.Rtf());
  // A character that does not fit, or a tab to expand, makes the text wide.
  both([](RichTextDocument& d) { d.InsertText(1, U"\u20AC"); });
  EXPECT_FALSE(narrow.IsNarrow());
  RichTextDocument tabs;
  tabs.SetPairedNarrowText(std::string(source));
  tabs.ExpandTabs(3);
  EXPECT_FALSE(tabs.IsNarrow());
  EXPECT_EQ(tabs.Text(), U"a   b\u00E4\r\nc d\r\n");
  // Readers on two threads may widen the text at the same time.
  RichTextDocument shared;
  shared.SetPairedNarrowText(std::string(4000, '\xE4'));
  std::u32string seen[2];
  std::thread other([&] { seen[1] = shared.Text(); });
  seen[0] = shared.Text();
  other.join();
  EXPECT_EQ(seen[0], std::u32string(4000, U'\u00E4'));
  EXPECT_EQ(seen[1], seen[0]);
  EXPECT_EQ(shared.TakeText(), seen[0]);
  EXPECT_EQ(shared.Length(), 0u);
}

TEST(NarrowText, FormatsAByteEachWhileThePaletteFits) {
  const std::string source = std::string(100, 'x') + "\r\n" + std::string(98, 'y');
  RichTextDocument narrow, asked, wide;
  for (RichTextDocument* d : {&narrow, &asked}) d->SetPairedNarrowText(std::string(source));
  wide.SetText(Widened(source));
  ASSERT_TRUE(narrow.HasSmallFormats());
  const auto all = [&](auto change) {
    for (RichTextDocument* d : {&narrow, &asked, &wide}) change(*d);
  };
  // Forty colours: the thirty-second makes the formats wide, with those set before. One
  // document has its formats widened for a reader before (and must keep them in step).
  for (int k = 0; k < 40; ++k) {
    all([k](RichTextDocument& d) {
      d.ColorRange(static_cast<std::size_t>(k) * 5, 6, static_cast<Color>(0x010203 * k + 7));
      d.SetUnderline(static_cast<std::size_t>(k) * 5 + 1, 2, k % 3 == 0);
    });
    if (k == 20) {
      EXPECT_EQ(asked.Rtf(), wide.Rtf());
      all([](RichTextDocument& d) { d.ClearFormatsFrom(90); });
      EXPECT_EQ(asked.Rtf(), wide.Rtf());
    }
    EXPECT_EQ(narrow.HasSmallFormats(), k < 31) << k;
  }
  for (RichTextDocument* d : {&narrow, &asked}) {
    EXPECT_TRUE(d->IsNarrow());
    for (std::size_t i = 0; i < source.size(); ++i) ASSERT_EQ(d->FormatAt(i), wide.FormatAt(i)) << i;
    EXPECT_EQ(d->Rtf(), wide.Rtf());
  }
  narrow.SetPairedNarrowText(std::string(source));
  EXPECT_TRUE(narrow.HasSmallFormats());
}

TEST(NarrowText, ConvertsWithMoreColoursThanAByteHolds) {
  CSyntaxparser engine;
  engine.SetSyntax(1);
  RichTextDocument narrow, wide, scratch;
  std::string source;
  for (int line = 0; line < 30; ++line) source += "Dim x" + std::to_string(line) + " ' note\r\n";
  narrow.SetPairedNarrowText(std::string(source));
  wide.SetText(Widened(source));
  for (RichTextDocument* d : {&narrow, &wide}) {
    engine.HighlightOwnText(&CSyntaxparser::SourceToVB, *d, scratch);
    for (int k = 0; k < 40; ++k) d->ColorRange(12 + static_cast<std::size_t>(k) * 9, 3, static_cast<Color>(0x030201 * k + 9));
  }
  ASSERT_TRUE(narrow.IsNarrow());
  ASSERT_FALSE(narrow.HasSmallFormats());
  for (const bool css : {false, true}) EXPECT_EQ(Streamed(engine, narrow, css), Streamed(engine, wide, css));
}

}  // namespace
}  // namespace tessaline
