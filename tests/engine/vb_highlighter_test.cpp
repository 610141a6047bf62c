// SourceToVB and SourceToVBNet: which characters of the source each colours, shown as tagged
// text, and the calls' effects on the two documents.
#include <gtest/gtest.h>

#include <iterator>
#include <map>
#include <random>
#include <optional>
#include <string>
#include <string_view>

#include "engine_tuning.h"
#include "tessaline/csyntaxparser.h"
#include "tessaline/engine_error.h"
#include "tessaline/text_encoding.h"
#include "colour_render.h"
#include "vb_family_scanner.h"
#include "test_workers.h"

namespace tessaline {
namespace {

constexpr Color kSqlColor = 0xFF00FF;  // apart from the string colour, so the two can be told apart

enum class Dialect { VB, VBNet };

struct Options {
  bool text = false;  // TextHighlighting
  bool sql = false;   // SQLHighlighting
};

void Highlight(CSyntaxparser& engine, RichTextDocument& doc, RichTextDocument& scratch,
               Dialect dialect, std::string_view source) {
  const std::u32string text = U32(source);
  if (dialect == Dialect::VB) {
    engine.SourceToVB(doc, scratch, text);
  } else {
    engine.SourceToVBNet(doc, scratch, text);
  }
}

std::string Colouring(Dialect dialect, std::string_view source, Options options = {}) {
  CSyntaxparser engine;
  engine.SetColorSQL(kSqlColor);
  engine.SetTextHighlighting(options.text);
  engine.SetSQLHighlighting(options.sql);
  RichTextDocument doc, scratch;
  Highlight(engine, doc, scratch, dialect, source);
  EXPECT_EQ(doc.Text().substr(0, kPrimingLine.size()), kPrimingLine);
  return Render(engine, doc);
}

struct Case {
  const char* source;
  const char* vb;     // expected colouring by SourceToVB, nullptr: not checked
  const char* vbnet;  // expected colouring by SourceToVBNet, nullptr: not checked
  Options options = {};
};

void Check(const Case& c) {
  SCOPED_TRACE(c.source);
  if (c.vb) {
    EXPECT_EQ(Colouring(Dialect::VB, c.source, c.options), c.vb) << "SourceToVB";
  }
  if (c.vbnet) {
    EXPECT_EQ(Colouring(Dialect::VBNet, c.source, c.options), c.vbnet) << "SourceToVBNet";
  }
}

TEST(VbHighlighter, KeywordsAndTheirContextRules) {
  const Case cases[] = {
      {"Dim s As String", "<key>Dim</key> s <key>As</key> <key>String</key>",
       "<key>Dim</key> s <key>As</key> <key>String</key>"},
      {"dIM s aS sTrInG", "<key>dIM</key> s <key>aS</key> <key>sTrInG</key>",
       "<key>dIM</key> s <key>aS</key> <key>sTrInG</key>"},
      // Classic: String not after As stays plain. VB.Net has no such rule, and the digit after
      // the parenthesis leaves no paren token behind String, so VB.Net colours it.
      {"x = String(3, c)", "x = String(3, c)", "x = <key>String</key>(3, c)"},
      // A letter after the parenthesis leaves a paren token: Len and String stay plain.
      {"n = Len(x)", "n = Len(x)", "n = Len(x)"},
      {"s = String(c, 3)", "s = String(c, 3)", "s = String(c, 3)"},
      {"Dim d As Date", "<key>Dim</key> d <key>As</key> <key>Date</key>",
       "<key>Dim</key> d <key>As</key> <key>Date</key>"},
      {"d = Date", "d = Date", nullptr},
      {"Dim d\r\nd = Date", "<key>Dim</key> d\nd = Date", "<key>Dim</key> d\nd = Date"},
      {"Line Input #1, s", "<key>Line</key> <key>Input</key> #1, s",
       "<key>Line</key> <key>Input</key> #1, s"},
      {"Me.Line", "Me.Line", "Me.Line"},
      // After a dot only Print is coloured; VB.Net never colours a word before a dot.
      {"Debug.Print x", "<key>Debug</key>.<key>Print</key> x", "Debug.<key>Print</key> x"},
      {"rs.Open", "rs.Open", "rs.Open"},
      {"f.Close", "f.Close", "f.Close"},
      // Name is no VB.Net keyword.
      {"Name a As b", "<key>Name</key> a <key>As</key> b", "Name a <key>As</key> b"},
      {"Name = 1", "Name = 1", "Name = 1"},
      {"Dim Name As String", "<key>Dim</key> Name <key>As</key> <key>String</key>",
       "<key>Dim</key> Name <key>As</key> <key>String</key>"},
      // Ten letters are still looked up by the classic highlighter.
      {"RaiseEvent Done", "<key>RaiseEvent</key> Done", "<key>RaiseEvent</key> Done"},
      {"Public MustOverride Sub Run()", "<key>Public</key> MustOverride <key>Sub</key> Run()",
       "<key>Public</key> <key>MustOverride</key> <key>Sub</key> Run()"},
      {"NotInheritable Class C", "NotInheritable Class C",
       "<key>NotInheritable</key> <key>Class</key> C"},
      // One character per position whatever its encoding.
      {"x = \"\xC3\xA4\xF0\x9F\x98\x80\" Or y", "x = \"\xC3\xA4\xF0\x9F\x98\x80\" <key>Or</key> y",
       "x = \"\xC3\xA4\xF0\x9F\x98\x80\" <key>Or</key> y"},
  };
  for (const Case& c : cases) Check(c);
}

TEST(VbHighlighter, CommentsAndRem) {
  const Case cases[] = {
      // " REM " becomes the comment's apostrophe at the blank before REM.
      {"x = 1: REM note", "x = 1:<comment> REM note</comment>",
       "x = 1:<comment> REM note</comment>"},
      {"Rem note", "<comment>Rem note</comment>", "<comment>Rem note</comment>"},
      {"Dim a\r\nrem note\r\nDim b",
       "<key>Dim</key> a\n<comment>rem note</comment>\n<key>Dim</key> b",
       "<key>Dim</key> a\n<comment>rem note</comment>\n<key>Dim</key> b"},
      {"Remark = 1", "Remark = 1", "Remark = 1"},
      {"' note\r\nDim a", "<comment>' note</comment>\n<key>Dim</key> a",
       "<comment>' note</comment>\n<key>Dim</key> a"},
      {"' a _\r\nDim x\r\nDim y",
       "<comment>' a _</comment>\n<comment>Dim x</comment>\n<key>Dim</key> y",
       "<comment>' a _</comment>\n<comment>Dim x</comment>\n<key>Dim</key> y"},
      {"' a _\r\nb _\r\nDim x\r\nDim y",
       "<comment>' a _</comment>\n<comment>b _</comment>\n<comment>Dim x</comment>\n<key>Dim</key> y",
       "<comment>' a _</comment>\n<comment>b _</comment>\n<comment>Dim x</comment>\n<key>Dim</key> y"},
      // "_" without the blank before it does not continue a comment.
      {"' a_\r\nDim x", "<comment>' a_</comment>\n<key>Dim</key> x",
       "<comment>' a_</comment>\n<key>Dim</key> x"},
      {"x = \"it's\" Or y", "x = \"it's\" <key>Or</key> y", "x = \"it's\" <key>Or</key> y"},
      {"Dim s ' As String", "<key>Dim</key> s <comment>' As String</comment>",
       "<key>Dim</key> s <comment>' As String</comment>"},
  };
  for (const Case& c : cases) Check(c);
}

TEST(VbHighlighter, RemIsBlankedOutWhereverItStands) {
  // The analysis copy turns " REM " and line-start "REM " into an apostrophe and blanks, the
  // blanks first, left to right, matches not overlapping; the search goes block-wise, so the
  // words stand at every place around a block's border.
  const auto plain = [](std::string s) {
    for (const char before : {' ', '\n'}) {
      std::size_t free_from = 0;
      for (std::size_t at = s.find("REM ", 1); at != std::string::npos; at = s.find("REM ", at + 1)) {
        if (s[at - 1] != before || at - 1 < free_from) continue;
        s.replace(at - 1, 5, "'    ");
        free_from = at + 4;
      }
    }
    return s;
  };
  for (const std::string words : {" rem x", "\nREM REM ", " REM REM REM ", "xREM ", "\n REM\nREM "}) {
    for (std::size_t at = 0; at <= 40; ++at) {
      const std::string source = std::string(at, 'r') + words + std::string(40 - at, 'e');
      std::string upper = source;
      for (char& c : upper) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
      EXPECT_EQ(VisualBasicAnalysisCopy(U32(source)), plain(upper)) << at << " " << words;
    }
  }
  // Made in parts apart at line starts (two: the first after the middle): REM's on both sides
  // of the line ends between them, right before them and at the start of the lines after them.
  for (const std::string around : {"x REM \nREM REM a", " REM\nREM ", "REM \n REM ", "rem \n\nrem x", "\nREM "}) {
    for (std::size_t at = 0; at <= 8; ++at) {
      const std::string front = std::string(20 + at, 'x') + (at % 2 == 0 ? " " : "\n");
      const std::string source = front + around + std::string(front.size() - around.size(), 'y');
      for (const std::size_t parts : {2, 8}) {
        EXPECT_EQ(VisualBasicAnalysisCopy(U32(source), parts), VisualBasicAnalysisCopy(U32(source))) << at << " " << around;
      }
    }
  }
}

// A scan that copies its pieces one at a time ends them where the whole copy would have a line
// end that starts afresh, which it tells from the text itself: a line that begins "REM " turns
// the LF before it into an apostrophe, but not when " REM " follows at once (its blank went
// first); a CR LF after "_" continues a comment.
TEST(VbHighlighter, PieceEndsReadFromTheTextAreThoseOfTheCopy) {
  const char* const pieces[] = {"\r\n", "\n", "REM ", "rem", " ", "_", "x", "Rem "};
  std::mt19937 random(11);
  for (int round = 0; round < 3000; ++round) {
    std::string text;
    const int count = 1 + static_cast<int>(random() % 14);
    for (int i = 0; i < count; ++i) text += pieces[random() % std::size(pieces)];
    const std::string copy = VisualBasicAnalysisCopy(text);
    for (std::size_t at = 0; at <= text.size(); ++at) {
      ASSERT_EQ(VisualBasicPieceEndInText(text, at, text.size()), VisualBasicPieceEnd(copy, at, text.size()))
          << at << " in \"" << text << "\"";
    }
  }
}

TEST(VbHighlighter, StringLiterals) {
  const Options text{.text = true};
  const Case cases[] = {
      {"s = \"Dim x As String\"", "s = \"Dim x As String\"", "s = \"Dim x As String\""},
      {"s = \"Dim x\" & y", "s = <string>\"Dim x\"</string> & y",
       "s = <string>\"Dim x\"</string> & y", text},
      {"s = \"a\"\"b\" & \"c\"", "s = <string>\"a\"\"b\"</string> & <string>\"c\"</string>",
       "s = <string>\"a\"\"b\"</string> & <string>\"c\"</string>", text},
      {"s = \"it's\" ' note \"x\"",
       "s = <string>\"it's\"</string> <comment>' note \"x\"</comment>",
       "s = <string>\"it's\"</string> <comment>' note \"x\"</comment>", text},
      // The classic string pass ends a comment at every line end; VB.Net keeps a comment
      // continued with " _" going.
      {"' a _\r\nx = \"s\"", "<comment>' a _</comment>\n<comment>x = </comment><string>\"s\"</string>",
       "<comment>' a _</comment>\n<comment>x = \"s\"</comment>", text},
      // A closing quote followed by c, a dot or a parenthesis: keywords on later lines keep
      // their colour.
      {"s = x.Split(\",\"c)\r\nDim y As Integer",
       "s = x.Split(\",\"c)\n<key>Dim</key> y <key>As</key> <key>Integer</key>",
       "s = x.Split(\",\"c)\n<key>Dim</key> y <key>As</key> <key>Integer</key>"},
      {"n = \"a\".Length\r\nDim y", "n = \"a\".Length\n<key>Dim</key> y",
       "n = \"a\".Length\n<key>Dim</key> y"},
      {"If x = \"(\" Then y", "<key>If</key> x = \"(\" <key>Then</key> y",
       "<key>If</key> x = \"(\" <key>Then</key> y"},
  };
  for (const Case& c : cases) Check(c);
}

TEST(VbHighlighter, SqlWords) {
  const Options sql{.sql = true};
  const Case cases[] = {
      {"s = \"SELECT * FROM t\"", "s = \"<sql>SELECT</sql> * <sql>FROM</sql> t\"",
       "s = \"<sql>SELECT</sql> * <sql>FROM</sql> t\"", sql},
      {"s = \"select * from t\"", "s = \"select * from t\"", "s = \"select * from t\"", sql},
      // VB.Net colours SQL words whatever SQLHighlighting says.
      {"s = \"SELECT * FROM t\"", "s = \"SELECT * FROM t\"",
       "s = \"<sql>SELECT</sql> * <sql>FROM</sql> t\""},
      // Only between a character below "#" and one below ")".
      {"s = \"(SELECT COUNT(x) FROM t)\"", "s = \"(SELECT <sql>COUNT</sql>(x) <sql>FROM</sql> t)\"",
       nullptr, sql},
      {"s = \"CURRENT_DATE x.FROM SELECTED\"", "s = \"<sql>CURRENT_DATE</sql> x.FROM SELECTED\"",
       nullptr, sql},
      // Upper-case SQL words win over the keyword and comment colours.
      {"IF x THEN y", "<sql>IF</sql> x <sql>THEN</sql> y", "<sql>IF</sql> x <sql>THEN</sql> y", sql},
      {"IF x THEN y", "<key>IF</key> x <key>THEN</key> y", nullptr},
      {"' SELECT x", "<comment>' </comment><sql>SELECT</sql><comment> x</comment>",
       "<comment>' </comment><sql>SELECT</sql><comment> x</comment>", sql},
  };
  for (const Case& c : cases) Check(c);
}

TEST(VbHighlighter, DocumentTextAfterTheCall) {
  struct TextCase {
    Dialect dialect;
    std::optional<std::string_view> source;  // nothing: colour the document's own text
    const char32_t* expected;
  };
  const TextCase cases[] = {
      {Dialect::VB, "", U"     \r\n\r\n"},
      {Dialect::VBNet, "", U"     \r\n\r\n"},
      {Dialect::VB, "   ", U"     \r\n\r\n"},
      // Only the classic highlighter trims leading blanks.
      {Dialect::VB, "   Dim x", U"     \r\nDim x\r\n"},
      {Dialect::VBNet, "   Dim x", U"     \r\n   Dim x\r\n"},
      {Dialect::VB, "a\nb", U"     \r\na\r\nb\r\n"},
      {Dialect::VB, std::nullopt, U"     \r\nDim old\r\n"},
      {Dialect::VBNet, std::nullopt, U"     \r\n\r\n"},
  };
  for (const TextCase& c : cases) {
    SCOPED_TRACE(c.source ? std::string(*c.source) : std::string("(document text)"));
    CSyntaxparser engine;
    RichTextDocument doc, scratch;
    doc.SetText(U"Dim old");
    doc.SetCaret(3);
    if (c.dialect == Dialect::VB) {
      engine.SourceToVB(doc, scratch, c.source ? std::optional(U32(*c.source)) : std::nullopt);
    } else {
      engine.SourceToVBNet(doc, scratch, c.source ? std::optional(U32(*c.source)) : std::nullopt);
    }
    EXPECT_EQ(doc.Text(), std::u32string(c.expected));
    EXPECT_TRUE(doc.Visible());
    EXPECT_TRUE(doc.Updating());
    EXPECT_EQ(doc.Caret(), 0u);
  }

  // Colouring the document's own text.
  CSyntaxparser engine;
  RichTextDocument doc, scratch;
  doc.SetText(U"Dim old");
  engine.SourceToVB(doc, scratch);
  EXPECT_EQ(Render(engine, doc), "<key>Dim</key> old");
}

TEST(VbHighlighter, PrimingLineColoursTheFiveBlanks) {
  for (Dialect dialect : {Dialect::VB, Dialect::VBNet}) {
    CSyntaxparser engine;
    engine.SetColorNormal(0x010101);
    RichTextDocument doc, scratch;
    Highlight(engine, doc, scratch, dialect, "x");
    const Color expected[5] = {engine.ColorKeyword(), engine.ColorNormal(), engine.ColorComment(),
                               engine.ColorString(), CSyntaxparser::ColorSharpComment};
    for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(doc.FormatAt(i).color, expected[i]) << i;
    EXPECT_EQ(doc.Rtf().find("\\cf6"), std::string::npos);
  }
}

TEST(VbHighlighter, OnlyVBNetCopiesTheDocumentIntoTheSecond) {
  CSyntaxparser engine;
  RichTextDocument doc, scratch;
  scratch.SetText(U"keep");
  const std::string untouched = scratch.Rtf();
  engine.SourceToVB(doc, scratch, U32("Dim x ' c"));
  EXPECT_EQ(scratch.Text(), U"keep");
  EXPECT_EQ(scratch.Rtf(), untouched);

  engine.SourceToVBNet(doc, scratch, U32("Dim x ' c"));
  EXPECT_EQ(scratch.Rtf(), doc.Rtf());
  EXPECT_EQ(scratch.Text(), doc.Text());
}

// n one-letter words on one line: one token each.
std::string Words(std::size_t n) {
  std::string s;
  for (std::size_t i = 0; i < n; ++i) s += i == 0 ? "x" : " x";
  return s;
}

TEST(VbHighlighter, TooManyTokensFailAndLeaveTheDocumentShowingItsText) {
  for (Dialect dialect : {Dialect::VB, Dialect::VBNet}) {
    CSyntaxparser engine;
    engine.SetMaxTokens(10);
    RichTextDocument doc, scratch;
    const std::string source = "Dim a As String\r\n" + Words(20);
    try {
      Highlight(engine, doc, scratch, dialect, source);
      ADD_FAILURE() << "no TokenLimitError";
    } catch (const TokenLimitError& e) {
      EXPECT_EQ(e.Limit(), 10u);
    }
    EXPECT_TRUE(doc.Visible());
    EXPECT_TRUE(doc.Updating());
    const std::u32string with_line_end = U32(source) + U"\r\n";
    ASSERT_GE(doc.Text().size(), with_line_end.size());
    EXPECT_EQ(doc.Text().substr(doc.Text().size() - with_line_end.size()), with_line_end);
  }
}

TEST(VbHighlighter, DefaultTokenLimitIs50001) {
  CSyntaxparser engine;
  EXPECT_EQ(engine.MaxTokens(), 50001u);
  RichTextDocument doc, scratch;
  EXPECT_NO_THROW(Highlight(engine, doc, scratch, Dialect::VB, Words(50001)));
  EXPECT_THROW(Highlight(engine, doc, scratch, Dialect::VB, Words(50002)), TokenLimitError);
  EXPECT_THROW(Highlight(engine, doc, scratch, Dialect::VBNet, Words(50002)), TokenLimitError);
  engine.SetMaxTokens(60000);
  EXPECT_NO_THROW(Highlight(engine, doc, scratch, Dialect::VB, Words(50002)));
  EXPECT_NO_THROW(Highlight(engine, doc, scratch, Dialect::VBNet, Words(50002)));
}

TEST(VbHighlighter, UnclosedLiteralEndsThePassesSafely) {
  for (Dialect dialect : {Dialect::VB, Dialect::VBNet}) {
    CSyntaxparser engine;
    engine.SetTextHighlighting(true);
    engine.SetSQLHighlighting(true);
    RichTextDocument doc, scratch;
    ASSERT_NO_THROW(Highlight(engine, doc, scratch, dialect, "Dim s\r\ns = \"abc"));
    EXPECT_EQ(doc.Text(), U"     \r\nDim s\r\ns = \"abc\r\n");
    // How far the literal is coloured is open; what comes before it is not.
    EXPECT_TRUE(Render(engine, doc).starts_with("<key>Dim</key> s\ns = ")) << Render(engine, doc);
  }
}

// Every lone CR or LF made a CR LF pair.
std::string PairedLineEnds(std::string_view text) {
  std::string paired;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
      paired += "\r\n";
      ++i;
    } else if (text[i] == '\r' || text[i] == '\n') {
      paired += "\r\n";
    } else {
      paired += text[i];
    }
  }
  return paired;
}

// A large text is scanned and coloured in parts side by side, split at line starts, and
// piece by piece (each piece's tokens coloured before the next is scanned, a later part's
// first ones once the parts before it are done); the colours must be those of one pass over
// all tokens whatever stands around the splits and the pieces' ends: literals left open over
// them (where a later part's guess fails), comments continued over lines, REM lines, words cut
// by a short line, parts with few tokens or none, too many tokens in a later part alone, long
// lines cut within (between two blanks) as well.
TEST(TwoPartHighlight, ColoursAsOnePassDoes) {
  const char* const pieces[] = {"Dim ", "x", " = ", "\"", "a\"\"b", "' note", " _", "\r\n",
                                "REM ", "If ", "Date", "(", ")", ".", ":", "=", "1", "As ",
                                "Name ", "SELECT * FROM T", "\n", "\r", "Len", "_", "\t", "rem ", "\r\nREM "};
  // In the second round (no string pass, which would colour over it) a part that begins with a
  // comment line and holds fewer than three tokens after its first piece: whether a literal is
  // open after the comment is read once its tokens are there.
  const std::string fixed =
      " = \tAs a\"\"b=a\"\"ba\"\"b\t1)Len(.If REM =1\nSELECT * FROM Ta\"\"b\n\n' note\n:Len_If \"1a\"\"b__a\"\"bDateREM Name ";
  std::mt19937 random(5);
  for (int round = 0; round < 600; ++round) {
    std::string source;
    const int count = 1 + static_cast<int>(random() % 60);
    for (int i = 0; i < count; ++i) source += pieces[random() % std::size(pieces)];
    if (round == 1) source = fixed;
    // The two parts from (a text's length), the scan's piece in bytes.
    const std::pair<std::size_t, std::size_t> ways[] = {{1, 0}, {std::size_t(-1), 3}, {1, 3}, {1, 17}, {1, 40}};
    for (Dialect dialect : {Dialect::VB, Dialect::VBNet}) {
      for (std::size_t limit : {std::size_t{100000}, std::size_t{12}}) {
        for (const auto& [two_parts_from, piece_bytes] : ways) {
        CSyntaxparser one, two;
        for (CSyntaxparser* engine : {&one, &two}) {
          engine->SetTextHighlighting(round % 2 == 0);
          engine->SetSQLHighlighting(round % 3 == 0);
          engine->SetMaxTokens(limit);
        }
        one.SetTuning({.parts_from = std::size_t(-1), .scan_piece_bytes = 0});
        two.SetTuning({.parts_from = two_parts_from,
                       .piece_copies_from = round % 5 == 0 ? std::size_t(-1) : 0,
                       .scan_piece_bytes = piece_bytes,
                       .long_line_scan_piece = round % 3 == 0 ? std::size_t{1 << 20} : 1 + round % 4});
        two.SetWorkerPool(&TestWorkers());
        RichTextDocument doc_one, doc_two, scratch;
        bool one_failed = false, two_failed = false;
        try {
          Highlight(one, doc_one, scratch, dialect, source);
        } catch (const TokenLimitError&) {
          one_failed = true;
        }
        try {
          if ((round / 2) % 2 == 0) {
            // The text held narrow in the document, highlighted in place (as the command line
            // does), its line ends made pairs as the document makes them.
            doc_two.SetPairedNarrowText(PairedLineEnds(source));
            two.HighlightOwnText(dialect == Dialect::VB ? &CSyntaxparser::SourceToVB : &CSyntaxparser::SourceToVBNet,
                                 doc_two, scratch);
          } else {
            Highlight(two, doc_two, scratch, dialect, source);
          }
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

// The workbench highlights what the editor holds by handing the highlighter a view of the
// editor's own text, which the highlighter replaces: short texts (kept inside the string
// object) and long ones must colour as a separate copy does.
TEST(OwnText, AViewOfTheDocumentsOwnTextColoursAsACopyDoes) {
  using Highlighter = void (CSyntaxparser::*)(RichTextDocument&, RichTextDocument&,
                                              std::optional<std::u32string_view>);
  const Highlighter highlighters[] = {&CSyntaxparser::SourceToVB,     &CSyntaxparser::SourceToVBNet,
                                      &CSyntaxparser::SourceToC,      &CSyntaxparser::SourceToCSharp,
                                      &CSyntaxparser::SourceToJava,   &CSyntaxparser::SourceToPHP,
                                      &CSyntaxparser::SourceToTSQL,   &CSyntaxparser::SourceToDelphi,
                                      &CSyntaxparser::SourceToPerl};
  std::u32string long_text;
  for (int i = 0; i < 200; ++i) long_text += U"  If x Then y = \"s\" ' c /* d */ # e\r\n";
  for (const std::u32string& source : {std::u32string(U"Dim"), std::u32string(U" If"), long_text}) {
    for (const Highlighter highlight : highlighters) {
      CSyntaxparser engine;
      RichTextDocument own, scratch;
      own.SetText(source);
      (engine.*highlight)(own, scratch, std::u32string_view(own.Text()).substr(source[0] == U' '));
      RichTextDocument expected;
      (engine.*highlight)(expected, scratch, source.substr(source[0] == U' '));
      EXPECT_EQ(own.Rtf(), expected.Rtf()) << EncodeUtf8(source.substr(0, 8));
      EXPECT_EQ(own.Text(), expected.Text());
    }
  }
}

}  // namespace
}  // namespace tessaline

namespace tessaline {
namespace {

// A source that is a stretch of the document's own text is primed in place; where the
// stretch cuts a CR LF pair, the cut line end is made whole as in a copy of the stretch.
TEST(PrimedText, AStretchOfTheOwnTextReadsAsACopyOfIt) {
  const std::u32string whole = U"a\r\nb\r\n\r\nc d\r\n";
  for (std::size_t from = 0; from < whole.size(); ++from) {
    for (std::size_t length = 1; from + length <= whole.size(); ++length) {
      const std::u32string stretch = whole.substr(from, length);
      CSyntaxparser engine;
      RichTextDocument own, copy, scratch;
      own.SetText(whole);
      engine.SourceToVB(own, scratch, std::u32string_view(own.Text()).substr(from, length));
      copy.SetText(U"x");
      engine.SourceToVB(copy, scratch, stretch);
      EXPECT_EQ(own.Text(), copy.Text()) << from << "+" << length;
      EXPECT_EQ(own.LineEndsPaired(), true);
    }
  }
}

TEST(PrimedText, LineEndsKnownPairedUntilAnInsertSplitsOne) {
  RichTextDocument doc;
  doc.SetText(U"a\rb\nc");
  EXPECT_TRUE(doc.LineEndsPaired());
  doc.InsertText(0, U"x\r\n");
  EXPECT_TRUE(doc.LineEndsPaired());
  doc.InsertText(doc.Text().find(U'\n'), U"y");  // between the CR and the LF of the first pair
  EXPECT_FALSE(doc.LineEndsPaired());
  RichTextDocument copy;
  copy.SetContentFrom(doc);
  EXPECT_FALSE(copy.LineEndsPaired());
  copy.SetRtf("{\\rtf1 a\\par b}");
  EXPECT_FALSE(copy.LineEndsPaired());  // not looked at
}

}  // namespace
}  // namespace tessaline
