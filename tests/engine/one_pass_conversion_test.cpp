// The one-pass line conversion against the ordered steps it stands for: every line of many
// generated documents, and mutated lines, must convert the same (or be handed to the steps).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <stdexcept>
#include <tuple>

#include "converter_steps.h"
#include "engine_tuning.h"
#include "every_schema.h"
#include "fast_line_conversion.h"
#include "html_document_conversion.h"
#include "line_steps.h"
#include "rtf_line_protection.h"
#include "source_generator.h"
#include "tessaline/csyntaxparser.h"
#include "tessaline/text_encoding.h"
#include "test_workers.h"

namespace tessaline {
namespace {

std::vector<Color> ColorTableOf(const std::string& rtf) {
  std::vector<Color> colors{0};
  const std::size_t begin = rtf.find("{\\colortbl ;");
  const std::size_t end = rtf.find('}', begin);
  std::size_t from = begin + 12;
  while (from < end) {
    const std::size_t semi = rtf.find(';', from);
    auto part = [&](const char* name) {
      const std::size_t at = rtf.find(name, from);
      return static_cast<std::uint8_t>(std::stoi(rtf.substr(at + std::strlen(name))));
    };
    colors.push_back(MakeColor(part("\\red"), part("\\green"), part("\\blue")));
    from = semi + 1;
  }
  return colors;
}

// The workbench converters' context for `syntax`, with the engine's tags and `colors`.
ConverterContext WorkbenchContext(const CSyntaxparser& engine, int syntax, std::vector<Color> colors) {
  ConverterContext context;
  context.traits = TraitsOf(EngineVariant::Workbench);
  context.syntax = syntax;
  context.keyword_tag = engine.KeywordTag();
  context.comment_tag = engine.CommentTag();
  context.string_tag = engine.StringTag();
  context.rtf_colors = std::move(colors);
  CacheOpenTags(context);
  return context;
}

// The primed colour table of a highlighted document.
const std::vector<Color> kPrimedColors = {0, 0xFF0000, 0, 0x008000, 0x0000C0, 0xC0C0C0};

std::string Oracle(std::string_view line, const ConverterContext& context, HtmlDialect dialect) {
  const LineSteps steps = dialect == HtmlDialect::Font ? FontLineSteps(context) : CssLineSteps(context);
  std::string out = ProtectRtfLine(line, context.rtf_colors.size());
  ApplyLineSteps(out, steps);
  return out;
}

// A document of random text with random colours and styles, primed as a highlighter would;
// with `narrow`, held narrow when its characters allow.
RichTextDocument RandomDocument(std::mt19937& random, const CSyntaxparser& engine, bool narrow = false) {
  static const char* pieces[] = {"Dim", "If", " ", "  ", "\t", "'", "\"", "x", "_", " _", "\r\n",
                                 "{", "}", "\\", "\\par", "\\tab", "\\b0", "&", "<", ">", "~", "~x~x~",
                                 "\xC3\xA4", "\xE2\x82\xAC", "\xD0\x96", "\xF0\x9F\x98\x80", "///",
                                 "&nbsp;", "\x01", "?", "0", "Then", "SELECT"};
  std::string text;
  const int count = 1 + static_cast<int>(random() % 60);
  for (int k = 0; k < count; ++k) text += pieces[random() % std::size(pieces)];
  RichTextDocument doc;
  const std::u32string wide = U32(text) + U"\r\n";
  if (narrow && RichTextDocument::FitsNarrow(wide)) {
    doc.SetPairedNarrowText(std::string(wide.begin(), wide.end()));
  } else {
    doc.SetText(wide);
  }
  const Color colors[] = {engine.ColorKeyword(), engine.ColorComment(), engine.ColorString(),
                          engine.ColorNormal(), CSyntaxparser::ColorSharpComment, 0xFF00FF, 0x123456};
  const int ranges = static_cast<int>(random() % 12);
  for (int k = 0; k < ranges; ++k) {
    const std::size_t start = random() % (doc.Length() + 1);
    const std::size_t length = random() % 12;
    switch (random() % 5) {
      case 0: doc.SetBold(start, length, random() % 2 == 0); break;
      case 1: doc.SetItalic(start, length, random() % 2 == 0); break;
      case 2: doc.SetUnderline(start, length, random() % 2 == 0); break;
      default: doc.ColorRange(start, length, colors[random() % std::size(colors)]);
    }
  }
  engine.PrimeColorTable(doc);
  return doc;
}

std::string RandomRtf(std::mt19937& random, const CSyntaxparser& engine) {
  return RandomDocument(random, engine).Rtf();
}

TEST(OnePassConversion, EqualsTheOrderedStepsOnGeneratedAndMutatedLines) {
  CSyntaxparser engine;
  std::mt19937 random(11);
  for (int round = 0; round < 4000; ++round) {
    const std::string rtf = RandomRtf(random, engine);
    // Syntax 1, 2 (the apostrophe rule), 3, 4 and 5 (C#, its documentation comments).
    const ConverterContext context =
        WorkbenchContext(engine, static_cast<int>(1 + random() % 5), ColorTableOf(rtf));
    ASSERT_TRUE(OnePassApplies(context));
    std::string body = rtf.substr(rtf.find("\\par "));
    for (std::size_t from = 0; from < body.size();) {
      std::size_t end = body.find("\r\n", from);
      if (end == std::string::npos) end = body.size();
      std::string line = body.substr(from, end - from);
      from = end + 2;
      for (int variant = 0; variant < 3; ++variant) {
        if (variant > 0 && !line.empty()) {  // a mutation: a byte changed, added or removed
          const char bytes[] = {'\\', ' ', '{', '}', '\'', '"', 'b', '0', '1', 'c', 'f', 'x'};
          const std::size_t at = random() % line.size();
          switch (random() % 3) {
            case 0: line[at] = bytes[random() % std::size(bytes)]; break;
            case 1: line.insert(at, 1, bytes[random() % std::size(bytes)]); break;
            default: line.erase(at, 1);
          }
        }
        for (HtmlDialect dialect : {HtmlDialect::Font, HtmlDialect::Css}) {
          std::string fast;
          const bool took = ConvertLineOnePass(line, context, dialect, fast);
          if (variant == 0 && line.find('}') == std::string::npos) {
            EXPECT_TRUE(took) << "writer line refused: " << line;
          }
          if (!took) continue;
          ASSERT_EQ(fast, Oracle(line, context, dialect))
              << "line: " << line << "\nsyntax " << context.syntax;
        }
      }
    }
  }
}

TEST(OnePassConversion, TwoColourChangesInARowGoTheOrderedWay) {
  // Found by the fuzzer: the writer never changes the colour twice between two characters,
  // and the ordered steps fold two comment tags into one.
  CSyntaxparser engine;
  const ConverterContext context = WorkbenchContext(engine, 4, kPrimedColors);
  const std::string line = "\\par \\cf3 \\cf3 'no 'no ";
  std::string fast;
  for (HtmlDialect dialect : {HtmlDialect::Font, HtmlDialect::Css}) {
    if (ConvertLineOnePass(line, context, dialect, fast)) {
      EXPECT_EQ(fast, Oracle(line, context, dialect));
    }
  }
  EXPECT_FALSE(ConvertLineOnePass(line, context, HtmlDialect::Font, fast));

  // Also found by the fuzzer: after two keyword runs were merged, a later keyword tag one blank
  // after some text was merged too, as if a run had just closed there.
  const std::string merged = "\\par \\cf1 As\\cf0  \\cf1 x As\\cf0  \\cf1 Str1ff \\cf1 As\\cf0  a";
  for (HtmlDialect dialect : {HtmlDialect::Font, HtmlDialect::Css}) {
    if (ConvertLineOnePass(merged, context, dialect, fast)) {
      EXPECT_EQ(fast, Oracle(merged, context, dialect));
    }
  }
}

TEST(OnePassConversion, ALoneHighSurrogateGoesTheOrderedWay) {
  // Found by the fuzzer: a high surrogate with no low one after it (a lone surrogate in the
  // text) converts to nothing, and the ordered steps then trim the blanks before it.
  CSyntaxparser engine;
  const ConverterContext context = WorkbenchContext(engine, 4, kPrimedColors);
  for (const std::string line : {",  \\u-9364?", "a\\u-9364?b", "\\u-10179?\\u-10179?\\u-8704?"}) {
    std::string fast;
    EXPECT_FALSE(ConvertLineOnePass("\\par " + line, context, HtmlDialect::Font, fast)) << line;
  }
  // A pair, as the writer writes a character beyond U+FFFF, is taken.
  std::string fast;
  ASSERT_TRUE(ConvertLineOnePass("\\par \\u-10179?\\u-8704? x", context, HtmlDialect::Font, fast));
  EXPECT_EQ(fast, "&#128512;&nbsp;x");
  EXPECT_EQ(fast, Oracle("\\par \\u-10179?\\u-8704? x", context, HtmlDialect::Font));
}

TEST(OnePassConversion, AKeywordRunOpenedAfterAQuoteMergesWithTheNextKeyword) {
  // Found by the fuzzer: the keyword after a coloured literal keeps its own run, and that run
  // is a keyword run like any other, so the keyword one blank after it joins it (the ordered
  // steps had hidden its opening tag while protecting the quote).
  CSyntaxparser engine;
  engine.SetTextHighlighting(true);
  RichTextDocument editor, scratch;
  engine.SourceToVB(editor, scratch, U"If x = \"a\" And Not y Then");
  RichTextDocument css = editor;
  const std::string font = engine.HtmlOf(editor);
  EXPECT_NE(font.find("\"a\"</FONT>&nbsp;<FONT COLOR=#0000FF>And Not</FONT>&nbsp;y"), std::string::npos) << font;
  const std::string span = engine.CssOf(css);
  EXPECT_NE(span.find("\"a\"</span> <span id=\"key\">And Not</span> y"), std::string::npos) << span;
  // The ordered steps agree on the line the writer wrote.
  const ConverterContext context = WorkbenchContext(engine, 3, kPrimedColors);
  const std::string line = "\\par =\"\\cf0  \\cf1 cf1 As\\cf0  \\cf1 sA  LLLLLLtrin0";
  for (HtmlDialect dialect : {HtmlDialect::Font, HtmlDialect::Css}) {
    std::string fast;
    ASSERT_TRUE(ConvertLineOnePass(line, context, dialect, fast));
    EXPECT_EQ(fast, Oracle(line, context, dialect));
  }
}

TEST(DirectConversion, EveryRouteEqualsTheOrderedSteps) {
  std::mt19937 random(29);
  for (int round = 0; round < 3000; ++round) {
    CSyntaxparser engine;
    engine.SetSyntax(static_cast<int>(1 + random() % 5));
    std::mt19937 twin = random;  // the same document held narrow where it can be
    const RichTextDocument doc = RandomDocument(random, engine);
    const RichTextDocument narrow = RandomDocument(twin, engine, true);
    for (HtmlDialect dialect : {HtmlDialect::Font, HtmlDialect::Css}) {
      const std::string oracle = DocumentHtml(engine, doc, dialect, ConversionRoute::OrderedSteps);
      ASSERT_EQ(DocumentHtml(engine, doc, dialect, ConversionRoute::Direct), oracle)
          << "document: " << doc.Rtf() << "\nsyntax " << engine.Syntax();
      ASSERT_EQ(DocumentHtml(engine, doc, dialect, ConversionRoute::ThroughRtf), oracle)
          << "document: " << doc.Rtf() << "\nsyntax " << engine.Syntax();
      ASSERT_EQ(DocumentHtml(engine, narrow, dialect, ConversionRoute::Direct), oracle)
          << "narrow document: " << doc.Rtf() << "\nsyntax " << engine.Syntax();
    }
  }
}

TEST(DirectConversion, HighlightedSourceOfEverySchemaConvertsAsTheOrderedSteps) {
  // Text and SQL highlighting on, so that every colour of the primed table is in use.
  const std::u32string source =
      U"' comment\r\nDim s As String = \"SELECT a FROM t WHERE x = 'y'\" & _\r\n  \"z\"\r\n"
      U"/* block\r\n still */ int main() { return 0; } // tail\r\n\t\tx = 1;   \r\n"
      U"#define A \"a\\\"b\" {x}\r\n  /// <summary>doc</summary>\r\n\t///x ///y\r\n$v = 'q'; # perl\r\n\u00e4\u20ac\U0001F600 \r\n\r\n   \r\n";
  using Highlighter = void (CSyntaxparser::*)(RichTextDocument&, RichTextDocument&,
                                              std::optional<std::u32string_view>);
  const std::pair<int, Highlighter> schemas[] = {
      {1, &CSyntaxparser::SourceToVB},     {2, &CSyntaxparser::SourceToVBNet},
      {3, &CSyntaxparser::SourceToDelphi}, {4, &CSyntaxparser::SourceToC},
      {5, &CSyntaxparser::SourceToCSharp}, {6, &CSyntaxparser::SourceToPerl},   {7, &CSyntaxparser::SourceToTSQL},
      {8, &CSyntaxparser::SourceToJava},   {9, &CSyntaxparser::SourceToPHP}};
  for (const auto& [syntax, highlight] : schemas) {
    CSyntaxparser engine;
    engine.SetSyntax(syntax);
    engine.SetTextHighlighting(true);
    engine.SetSQLHighlighting(true);
    RichTextDocument doc, scratch;
    (engine.*highlight)(doc, scratch, source);
    for (HtmlDialect dialect : {HtmlDialect::Font, HtmlDialect::Css}) {
      const std::string oracle = DocumentHtml(engine, doc, dialect, ConversionRoute::OrderedSteps);
      EXPECT_EQ(DocumentHtml(engine, doc, dialect, ConversionRoute::Direct), oracle) << "syntax " << syntax;
      EXPECT_EQ(DocumentHtml(engine, doc, dialect, ConversionRoute::ThroughRtf), oracle) << "syntax " << syntax;
    }
  }
}

TEST(DirectConversion, ALongLineMeasuredBeforeItIsWrittenConvertsAsTheOrderedSteps) {
  // One line far past the length from which its HTML is measured first: tabs alone (their
  // HTML is then written right up to the reserved room), tags on top of the measure, and a
  // wide text.
  const std::u32string_view pieces[] = {U"\tx\t=\t1\t", U"Dim a\t~&<> ' ", U"Gr\u00fc\u00dfe \u20ac\t"};
  for (std::size_t k = 0; k < std::size(pieces); ++k) {
    std::u32string source;
    while (source.size() < (std::size_t{200} << 10)) source += pieces[k];
    CSyntaxparser engine;
    engine.SetWorkerPool(&TestWorkers());
    engine.SetMaxTokens(10000000);
    engine.SetSyntax(1);
    RichTextDocument doc, scratch;
    engine.SourceToVB(doc, scratch, source);
    for (HtmlDialect dialect : {HtmlDialect::Font, HtmlDialect::Css}) {
      EXPECT_TRUE(DocumentHtml(engine, doc, dialect, ConversionRoute::Direct) ==
                  DocumentHtml(engine, doc, dialect, ConversionRoute::OrderedSteps))
          << "piece " << k << (dialect == HtmlDialect::Css ? " css" : " font");
    }
  }
}

TEST(DirectConversion, LongLinesWrittenInPiecesConvertAsTheOrderedSteps) {
  // Lines far past the (lowered) length from which a line goes into the sink in pieces:
  // tabs, keywords sharing a run across the pieces' borders, a comment to the line's end, a
  // wide text, CSS without a tab (no "&nbsp;" to turn into blanks); kept whole: doubled
  // closing tags and C# "///" blanks, which the line's end may still change anywhere. Between
  // short lines, one that starts by closing the run the line before left open. A line written
  // in pieces goes out in small ones.
  using Highlighter = void (CSyntaxparser::*)(RichTextDocument&, RichTextDocument&,
                                              std::optional<std::u32string_view>);
  const struct {
    int syntax;
    Highlighter highlight;
    std::u32string_view piece;
    bool font_whole, css_whole;
  } cases[] = {
      {1, &CSyntaxparser::SourceToVB, U"\tx\t=\t1\t", false, false},
      {1, &CSyntaxparser::SourceToVB, U"If a Then b Else c End If ", false, false},
      {1, &CSyntaxparser::SourceToVB, U"Dim a\t~&<> ' ", false, false},
      {1, &CSyntaxparser::SourceToVB, U"Gr\u00fc\u00dfe \u20ac\t", false, false},
      {1, &CSyntaxparser::SourceToVB, U"x = \"s\" & y\u00a0", false, false},
      {4, &CSyntaxparser::SourceToC, U"int a; return \"s\";\t{x} ", false, false},
      {4, &CSyntaxparser::SourceToC, U"int a; /* c */ return \"s\";\t{x} ", true, true},
      {5, &CSyntaxparser::SourceToCSharp, U"int a; /// doc\t", true, true},
  };
  for (std::size_t k = 0; k < std::size(cases); ++k) {
    const auto& [syntax, highlight, piece, font_whole, css_whole] = cases[k];
    std::u32string line;
    while (line.size() < (std::size_t{24} << 10)) line += piece;
    const std::u32string source = U"' open\r\n" + line + U"\r\nDim b\r\n" + line + U"\r\n" + line;
    CSyntaxparser engine;
    engine.SetWorkerPool(&TestWorkers());
    engine.SetMaxTokens(10000000);
    engine.SetSyntax(syntax);
    EngineTuning tuning = engine.Tuning();
    tuning.long_line_characters = 1000;
    tuning.line_piece_bytes = 1000;
    engine.SetTuning(tuning);
    RichTextDocument doc, scratch;
    (engine.*highlight)(doc, scratch, source);
    for (HtmlDialect dialect : {HtmlDialect::Font, HtmlDialect::Css}) {
      const std::string oracle = DocumentHtml(engine, doc, dialect, ConversionRoute::OrderedSteps);
      RichTextDocument spent = doc;
      std::string streamed;
      std::size_t largest = 0;
      const auto sink = [&](std::string_view html) {
        streamed += html;
        largest = std::max(largest, html.size());
      };
      if (dialect == HtmlDialect::Css) {
        engine.StreamCss(std::move(spent), sink);
      } else {
        engine.StreamHtml(std::move(spent), sink);
      }
      const bool css = dialect == HtmlDialect::Css;
      const std::string where = "case " + std::to_string(k) + (css ? " css" : " font");
      EXPECT_TRUE(streamed == oracle) << where;
      EXPECT_EQ(largest > (16u << 10), css ? css_whole : font_whole) << where << ": largest piece " << largest;
    }
  }
}

TEST(DirectConversion, ALargeDocumentConvertedInBlocksIsTheSame) {
  // Large enough to be divided into blocks of lines for the workers, with a block comment and
  // styles that carry over the blocks' borders.
  std::u32string source;
  for (int i = 0; i < 12000; ++i) {
    source += U"int f() { /* open\r\n still */ return \"s\"; } // tail " +
              std::u32string(static_cast<std::size_t>(i % 7), U'x') + U"\r\n";
    if (i % 3000 == 0) source += U"/*\r\n" + std::u32string(70000, U'c') + U"\r\n*/\r\n";
  }
  CSyntaxparser engine;
  engine.SetWorkerPool(&TestWorkers());
  engine.SetMaxTokens(10000000);
  engine.SetSyntax(4);
  RichTextDocument doc, scratch;
  engine.SourceToC(doc, scratch, source);
  doc.SetBold(100000, 300000, true);
  doc.SetUnderline(250000, 200000, true);
  ASSERT_GT(doc.Length(), 4u << 16);
  for (HtmlDialect dialect : {HtmlDialect::Font, HtmlDialect::Css}) {
    const std::string oracle = DocumentHtml(engine, doc, dialect, ConversionRoute::OrderedSteps);
    EXPECT_TRUE(DocumentHtml(engine, doc, dialect, ConversionRoute::Direct) == oracle);
    EXPECT_TRUE(DocumentHtml(engine, doc, dialect, ConversionRoute::ThroughRtf) == oracle);
  }
  // A line end that is no CR LF pair, in either half of the text, sends the whole document
  // the RTF's way.
  for (const std::size_t at : {doc.Length() / 4, doc.Length() * 3 / 4}) {
    RichTextDocument split = doc;
    const std::size_t cr = split.Text().find(U"\r\n", at);
    ASSERT_NE(cr, std::u32string::npos);
    split.InsertText(cr + 1, U"x");  // between the CR and its LF
    EXPECT_TRUE(DocumentHtml(engine, split, HtmlDialect::Font, ConversionRoute::Direct) ==
                DocumentHtml(engine, split, HtmlDialect::Font, ConversionRoute::OrderedSteps));
  }
}

TEST(DirectConversion, EverySchemaWhereTheBlocksStartConvertsAsTheOrderedSteps) {
  // Just past the size from which a document is converted in blocks on the workers, and a
  // little below it: the schemas' typical code, strings and SQL words coloured too.
  for (const auto& [name, syntax, highlight] : kEverySchema) {
    for (const std::size_t bytes : {std::size_t{120} << 10, std::size_t{136} << 10}) {
      CSyntaxparser engine;
      engine.SetWorkerPool(&TestWorkers());
      engine.SetSyntax(syntax);
      engine.SetTextHighlighting(true);
      engine.SetSQLHighlighting(true);
      engine.SetMaxTokens(10000000);
      RichTextDocument doc, scratch;
      (engine.*highlight)(doc, scratch, bench::Generate(bytes, bench::BlockOf(name)));
      for (HtmlDialect dialect : {HtmlDialect::Font, HtmlDialect::Css}) {
        const std::string oracle = DocumentHtml(engine, doc, dialect, ConversionRoute::OrderedSteps);
        EXPECT_TRUE(DocumentHtml(engine, doc, dialect, ConversionRoute::Direct) == oracle) << name << " " << bytes;
        RichTextDocument spent = doc;
        std::string streamed;
        const auto sink = [&streamed](std::string_view piece) { streamed += piece; };
        if (dialect == HtmlDialect::Css) {
          engine.StreamCss(std::move(spent), sink);
        } else {
          engine.StreamHtml(std::move(spent), sink);
        }
        EXPECT_TRUE(streamed == oracle) << name << " " << bytes << " streamed";
      }
    }
  }
}

TEST(StreamedConversion, PiecesMakeTheSameHtmlAndTheDocumentIsSpent) {
  // Large enough for several pieces, with lines that carry a colour across (a block comment)
  // so that the pieces' borders fall inside coloured runs.
  std::u32string source;
  for (int i = 0; i < 20000; ++i) {
    source += U"int f" + std::u32string(1, U'0' + static_cast<char32_t>(i % 10)) +
              U"() { /* open\r\n still comment */ return \"s\"; } // tail\r\n";
  }
  // Lines longer than a piece: one that carries the comment's colour over (it is completed)
  // and two that stand on their own (they go out as they are), the last one last.
  std::u32string long_line;
  for (int i = 0; i < 30000; ++i) long_line += U"int x = 1; ";
  source += U"/* open\r\n" + long_line + U"*/\r\n" + long_line + U"\r\n" + long_line;
  for (const bool css : {false, true}) {
    CSyntaxparser engine;
    engine.SetWorkerPool(&TestWorkers());
    engine.SetMaxTokens(1000000);
    RichTextDocument editor, scratch;
    engine.SourceToC(editor, scratch, source);
    RichTextDocument copy = editor;
    const std::string whole = css ? engine.CssOf(copy) : engine.HtmlOf(copy);
    EXPECT_TRUE(whole == DocumentHtml(engine, editor, css ? HtmlDialect::Css : HtmlDialect::Font,
                                      ConversionRoute::OrderedSteps));
    std::string streamed;
    int pieces = 0;
    const auto sink = [&](std::string_view piece) {
      streamed += piece;
      ++pieces;
    };
    if (css) {
      engine.StreamCss(std::move(editor), sink);
    } else {
      engine.StreamHtml(std::move(editor), sink);
    }
    EXPECT_GT(pieces, 2) << css;
    EXPECT_TRUE(streamed == whole) << css;
    EXPECT_EQ(editor.Length(), 0u);  // NOLINT(bugprone-use-after-move): spent on purpose
  }
}

TEST(StreamedConversion, ASinkThatFailsEndsTheConversion) {
  // Large enough for the two threads, either of which may be writing when the sink fails.
  std::u32string source;
  for (int i = 0; i < 20000; ++i) source += U"int f() { return 1; } // tail\r\n";
  for (const int failing : {1, 2, 4}) {
    CSyntaxparser engine;
    engine.SetWorkerPool(&TestWorkers());
    engine.SetMaxTokens(1000000);
    RichTextDocument editor, scratch;
    engine.SourceToC(editor, scratch, source);
    int pieces = 0;
    const auto sink = [&](std::string_view) {
      if (++pieces == failing) throw std::runtime_error("disk full");
    };
    EXPECT_THROW(engine.StreamHtml(std::move(editor), sink), std::runtime_error) << failing;
    EXPECT_EQ(pieces, failing);
  }
}

}  // namespace
}  // namespace tessaline
