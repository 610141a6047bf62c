// SourceToC, SourceToCSharp, SourceToJava, SourceToPHP and SourceToTSQL: the colouring of the
// source as tagged text, each expectation traced by hand through the shared scanner, the
// per-language rules and the string pass.
#include <gtest/gtest.h>

#include <iterator>
#include <random>

#include "engine_tuning.h"
#include "colour_render.h"
#include "tessaline/csyntaxparser.h"
#include "tessaline/engine_error.h"
#include "tessaline/text_encoding.h"
#include "test_workers.h"

namespace tessaline {
namespace {

using Highlighter = void (CSyntaxparser::*)(RichTextDocument&, RichTextDocument&,
                                            std::optional<std::u32string_view>);

struct Case {
  const char* name;
  Highlighter highlighter;
  const char* source;
  bool strings;
  const char* expected;
};

std::string Colouring(Highlighter highlighter, std::string_view source, bool strings) {
  CSyntaxparser engine;
  engine.SetTextHighlighting(strings);
  RichTextDocument doc, scratch;
  (engine.*highlighter)(doc, scratch, U32(source));
  return Render(engine, doc);
}

constexpr Highlighter kC = &CSyntaxparser::SourceToC;
constexpr Highlighter kCSharp = &CSyntaxparser::SourceToCSharp;
constexpr Highlighter kJava = &CSyntaxparser::SourceToJava;
constexpr Highlighter kPHP = &CSyntaxparser::SourceToPHP;
constexpr Highlighter kTSQL = &CSyntaxparser::SourceToTSQL;

TEST(CStyleHighlighters, ColourWhatTheRulesSay) {
  const Case cases[] = {
      {"C hash and include", kC, "#include <stdio.h>", false, "<key>#include</key> <stdio.h>"},
      {"C# directive hash stays plain", kCSharp, "#region Main", false, "#<key>region</key> Main"},
      {"Java word before a dot", kJava, "this.x = 1;", false, "this.x = 1;"},
      {"C# word before a dot", kCSharp, "this.x = 1;", false, "<key>this</key>.x = 1;"},
      {"C word before a dot", kC, "this.x; return x;", false, "this.x; <key>return</key> x;"},
      {"PHP variable name and echo", kPHP, "$this->x; echo $y;", false,
       "$this->x; <key>echo</key> $y;"},
      {"PHP slashes inside a literal", kPHP, "$u = \"http://x\"; echo 1;", false,
       "$u = \"http://x\"; <key>echo</key> 1;"},
      {"C comment starts inside a literal", kC, "s = \"a // b\"; int x;", false,
       "s = \"a <comment>// b\"; int x;</comment>"},
      {"keywords in literals keep their colour", kJava, "s = \"int\";", false,
       "s = \"<key>int</key>\";"},
      {"Java escaped quote", kJava, "s = \"a\\\"b\"; int y;", true,
       "s = <string>\"a\\\"b\"</string>; <key>int</key> y;"},
      {"C literal ends at an escaped quote", kC, "s = \"a\\\"b\"; int y;", true,
       "s = <string>\"a\\\"</string>b<string>\"; int y;</string>"},
      {"C# escaped quote", kCSharp, "s = \"a\\\"b\"; int y;", true,
       "s = <string>\"a\\\"b\"</string>; <key>int</key> y;"},
      {"C# has no character literals", kCSharp, "c = 'a';", true, "c = 'a';"},
      {"C single quotes", kC, "c = 'a';", true, "c = <string>'a'</string>;"},
      {"no literal inside a comment", kC, "// \"x\"\r\nchar c = 'a';", true,
       "<comment>// \"x\"</comment>\n<key>char</key> c = <string>'a'</string>;"},
      {"no literal inside a block comment", kJava, "/* \"x\" */ s = \"y\";", true,
       "<comment>/* \"x\" */ </comment>s = <string>\"y\"</string>;"},
      {"block comment over lines", kC, "a /* one\r\ntwo */ int b;", false,
       "a <comment>/* one</comment>\n<comment>two */ </comment><key>int</key> b;"},
      {"unclosed block comment", kC, "int a; /* never closed\r\nint b;", false,
       "<key>int</key> a; <comment>/* never closed</comment>\n<comment>int b;</comment>"},
      {"unclosed literal", kJava, "s = \"open\r\nint b;", true,
       "s = <string>\"open</string>\n<key>int</key> b;"},
      {"C# documentation comment", kCSharp, "/// <summary>\r\nint x;", false,
       "<?C0C0C0>/// <summary></?C0C0C0>\n<key>int</key> x;"},
      {"T-SQL comment and a-b as one word", kTSQL, "-- note\r\nSELECT a-b FROM t", false,
       "<comment>-- note</comment>\n<key>SELECT</key> a-b <key>FROM</key> t"},
      {"T-SQL is case-insensitive", kTSQL, "select x from t", false,
       "<key>select</key> x <key>from</key> t"},
      {"T-SQL literal, none in its comment", kTSQL, "SELECT 'a' -- 'b'", true,
       "<key>SELECT</key> <string>'a'</string> <comment>-- 'b'</comment>"},
      {"T-SQL hyphens end a block comment for literals", kTSQL, "/* x -- 'b'", true,
       "<comment>/* x -- 'b'</comment>"},
      {"exact case in C", kC, "INT Int int", false, "INT Int <key>int</key>"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Colouring(c.highlighter, c.source, c.strings), c.expected) << c.name;
  }
}

TEST(CStyleHighlighters, SecondDocumentGetsACopyAndLimitsHold) {
  CSyntaxparser engine;
  RichTextDocument doc, scratch;
  engine.SourceToJava(doc, scratch, U"class A { }");
  EXPECT_EQ(scratch.Rtf(), doc.Rtf());
  EXPECT_TRUE(doc.Visible());
  EXPECT_EQ(doc.Caret(), 0u);

  // A caller that never reads the second document can do without the copy; the first is the
  // same either way.
  engine.SetCopiesToSecondDocument(false);
  RichTextDocument without, untouched;
  untouched.SetText(U"as it was");
  engine.SourceToJava(without, untouched, U"class A { }");
  EXPECT_EQ(without.Rtf(), doc.Rtf());
  EXPECT_EQ(untouched.Text(), U"as it was");
  engine.SetCopiesToSecondDocument(true);

  engine.SetMaxTokens(3);
  EXPECT_THROW(engine.SourceToC(doc, scratch, U"a b c d e f"), TokenLimitError);
  EXPECT_TRUE(doc.Visible());
  EXPECT_EQ(doc.Text(), U"     \r\na b c d e f\r\n");
}

// A large text is scanned and coloured in parts side by side, split after lines without "/",
// and piece by piece (each piece's tokens coloured before the next is scanned); the colours
// must be those of one pass over all tokens whatever stands around the splits and the pieces'
// ends: block comments and literals open over them (a later part's guess fails, and the parts
// are scanned again until one ends as guessed), doc comments and comments that end where a line
// begins, too many tokens in a later part alone.
TEST(TwoPartHighlight, CStyleColoursAsOnePassDoes) {
  const char* const pieces[] = {"int ", "x", " = ", "\"", "'", "\\", "/*", "*/", "//", "///", "--",
                                "#", "$", "\r\n", "\n", "return ", "SELECT ", ".", "if", "(", ")", " ", "\t"};
  const Highlighter highlighters[] = {kC, kCSharp, kJava, kPHP, kTSQL};
  // First a comment from the first part to the text's end, over a last line whose doc comment
  // colours the line end the text is given.
  const std::string fixed[] = {"*/)$/*\\'//\n\r\n///--.\n/// \\# ///./// if\\*//*\t.#\nif\\$///\n"};
  std::mt19937 random(9);
  for (int round = 0; round < 500; ++round) {
    std::string source;
    const int count = 1 + static_cast<int>(random() % 60);
    for (int i = 0; i < count; ++i) source += pieces[random() % std::size(pieces)];
    if (static_cast<std::size_t>(round) < std::size(fixed)) source = fixed[round];
    // The two parts from (a text's length), the scan's piece in bytes.
    const std::pair<std::size_t, std::size_t> ways[] = {{1, 0}, {std::size_t(-1), 3}, {1, 3}, {1, 17}, {1, 40}};
    for (const Highlighter highlighter : highlighters) {
      for (std::size_t limit : {std::size_t{100000}, std::size_t{10}}) {
        for (const auto& [two_parts_from, piece_bytes] : ways) {
        CSyntaxparser one, two;
        for (CSyntaxparser* engine : {&one, &two}) {
          engine->SetTextHighlighting(round % 2 == 0);
          engine->SetMaxTokens(limit);
        }
        one.SetTuning({.parts_from = std::size_t(-1), .scan_piece_bytes = 0});
        two.SetTuning({.parts_from = two_parts_from, .scan_piece_bytes = piece_bytes});
        two.SetWorkerPool(&TestWorkers());
        RichTextDocument doc_one, doc_two, scratch;
        bool one_failed = false, two_failed = false;
        try {
          (one.*highlighter)(doc_one, scratch, U32(source));
        } catch (const TokenLimitError&) {
          one_failed = true;
        }
        try {
          (two.*highlighter)(doc_two, scratch, U32(source));
        } catch (const TokenLimitError&) {
          two_failed = true;
        }
        ASSERT_EQ(two_failed, one_failed) << source;
        // One that fails keeps no colour of its scan, however far the parts got.
        ASSERT_EQ(doc_two.Rtf(), doc_one.Rtf()) << source << "\npiece " << piece_bytes;
        }
      }
    }
  }
}

}  // namespace
}  // namespace tessaline
