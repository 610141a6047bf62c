// SourceToDelphi and SourceToPerl: which characters each colours (tagged text; brace comments
// are also italic, shown as ",i"), and the calls' effects on the two documents.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "colour_render.h"
#include "tessaline/csyntaxparser.h"
#include "tessaline/engine_error.h"
#include "tessaline/text_encoding.h"

namespace tessaline {
namespace {

enum class Lang { Delphi, Perl };

void Highlight(CSyntaxparser& engine, RichTextDocument& doc, RichTextDocument& scratch,
               Lang lang, std::string_view source) {
  const std::u32string text = U32(source);
  if (lang == Lang::Delphi) {
    engine.SourceToDelphi(doc, scratch, text);
  } else {
    engine.SourceToPerl(doc, scratch, text);
  }
}

std::string Colouring(Lang lang, std::string_view source, bool text_highlighting) {
  CSyntaxparser engine;
  engine.SetTextHighlighting(text_highlighting);
  RichTextDocument doc, scratch;
  Highlight(engine, doc, scratch, lang, source);
  return Render(engine, doc);
}

struct Case {
  const char* source;
  const char* expected;
};

// Neither language has a string pass, so TextHighlighting must not change anything.
void Check(Lang lang, const Case& c) {
  SCOPED_TRACE(c.source);
  EXPECT_EQ(Colouring(lang, c.source, false), c.expected);
  EXPECT_EQ(Colouring(lang, c.source, true), c.expected) << "with TextHighlighting";
}

TEST(DelphiHighlighter, BraceComments) {
  const Case cases[] = {
      // The comment takes in the character after "}"; the code after it is scanned as usual.
      {"{ note } begin x end",
       "<comment,i>{ note } </comment,i><key>begin</key> x <key>end</key>"},
      {"x{a}do", "x<comment,i>{a}</comment,i><key,i>d</key,i><key>o</key>"},
      // Unclosed on its line: the comment goes on up to the "}"...
      {"{ one\r\ntwo }x\r\nbegin",
       "<comment,i>{ one</comment,i>\n<comment,i>two }x</comment,i>\n<key>begin</key>"},
      // ...or up to a line that holds fewer than two characters with its LF: an empty line.
      {"{ one\r\n\r\nbegin end",
       "<comment,i>{ one</comment,i>\n\n<key>begin</key> <key>end</key>"},
      // A line of one character is long enough (its LF counts).
      {"{ a\r\nb\r\nend",
       "<comment,i>{ a</comment,i>\n<comment,i>b</comment,i>\n<comment,i>end</comment,i>"},
      // A "{" alone on its line is such a short segment too.
      {"{\r\nbegin", "<comment,i>{</comment,i>\n<key>begin</key>"},
      // The text ends inside the comment.
      {"begin {unclosed", "<key>begin</key> <comment,i>{unclosed</comment,i>"},
      {"begin {unclosed\r\nend",
       "<key>begin</key> <comment,i>{unclosed</comment,i>\n<comment,i>end</comment,i>"},
  };
  for (const Case& c : cases) Check(Lang::Delphi, c);
}

TEST(DelphiHighlighter, LineCommentsKeywordsAndLiterals) {
  const Case cases[] = {
      {"x := 1; // begin note\r\nend", "x := 1; <comment>// begin note</comment>\n<key>end</key>"},
      {"a / b div c", "a / b <key>div</key> c"},
      {"x //", "x <comment>//</comment>"},
      // Exact case; digits and "_" belong to the word.
      {"begin BEGIN Begin end", "<key>begin</key> BEGIN Begin <key>end</key>"},
      {"begin2 x_end end", "begin2 x_end <key>end</key>"},
      // A word right after a double quote is a word of its own.
      {"x\"begin", "x\"<key>begin</key>"},
      // Inside a literal "{" and "//" start nothing, but keywords are still coloured...
      {"s := '{ x } // y';\r\nbegin", "s := '{ x } // y';\n<key>begin</key>"},
      {"s := 'if x then y';", "s := '<key>if</key> x <key>then</key> y';"},
      {"s := 'it''s {';{c}", "s := 'it''s {';<comment,i>{c}</comment,i>"},
      // ...except a word that ends at the closing apostrophe: the apostrophe is no token
      // boundary, so the word is read one character late ("nd'").
      {"s := 'end';", "s := 'end';"},
  };
  for (const Case& c : cases) Check(Lang::Delphi, c);
}

TEST(PerlHighlighter, CommentsVariablesAndKeywords) {
  const Case cases[] = {
      {"print $#list; # last", "<key>print</key> $#list; <comment># last</comment>"},
      {"# note\r\nmy $x = 1;", "<comment># note</comment>\n<key>my</key> $x = 1;"},
      {"x #", "x <comment>#</comment>"},
      // Any case; variable names are never keywords; "_" belongs to the word.
      {"Print PRINT print Foreach",
       "<key>Print</key> <key>PRINT</key> <key>print</key> <key>Foreach</key>"},
      {"return $if;", "<key>return</key> $if;"},
      {"print_if(1);", "print_if(1);"},
  };
  for (const Case& c : cases) Check(Lang::Perl, c);
}

TEST(PerlHighlighter, Literals) {
  const Case cases[] = {
      {"print \"a \\\"b\\\" c\" if $x;",
       "<key>print</key> <string>\"a \\\"b\\\" c\"</string> <key>if</key> $x;"},
      {"print \"c:\\\\\" . \"d\";",
       "<key>print</key> <string>\"c:\\\\\"</string> . <string>\"d\"</string>;"},
      {"print \"#x\" # y", "<key>print</key> <string>\"#x\"</string> <comment># y</comment>"},
      // Without its closing quote on the line a literal stays plain, and the rest of its line
      // is skipped (open is a keyword).
      {"print \"open\r\nmy $x = \"y\";",
       "<key>print</key> \"open\n<key>my</key> $x = <string>\"y\"</string>;"},
      {"print \"a\\", "<key>print</key> \"a\\"},
      // Single-quoted literals run across lines and know no escapes.
      {"print 'a\r\nb';\r\nmy",
       "<key>print</key> <string>'a</string>\n<string>b'</string>;\n<key>my</key>"},
      {"print 'a\\' if 'b';",
       "<key>print</key> <string>'a\\'</string> <key>if</key> <string>'b'</string>;"},
      // Without a closing apostrophe the scan ends there.
      {"print 'if", "<key>print</key> 'if"},
  };
  for (const Case& c : cases) Check(Lang::Perl, c);
}

TEST(PerlHighlighter, AngleBrackets) {
  const Case cases[] = {
      {"my $line = <STDIN>; # read", "<key>my</key> $line = <STDIN>; <comment># read</comment>"},
      // Between "<" and ">" neither a double quote nor "#" starts anything, over line ends
      // too; an apostrophe still does.
      {"if ($n < 3) { print \"x\"; } # no\r\nprint \"y\"; # z 'q'\r\n$h->{a}; # c",
       "<key>if</key> ($n < 3) { <key>print</key> \"x\"; } # no\n"
       "<key>print</key> \"y\"; # z <string>'q'</string>\n"
       "$h->{a}; <comment># c</comment>"},
  };
  for (const Case& c : cases) Check(Lang::Perl, c);
}

TEST(PerlHighlighter, LiteralsTakeThePerlStringColour) {
  CSyntaxparser engine;
  engine.SetColorString(0x00AA00);
  engine.SetColorSQL(0xFF00FF);  // by default the same colour as ColorPerlString
  RichTextDocument doc, scratch;
  Highlight(engine, doc, scratch, Lang::Perl, "print 'a', \"b\";");
  const std::string perl = "?" + CSyntaxparser::HexColor(CSyntaxparser::ColorPerlString);
  const auto literal = [&](std::string_view text) {
    return "<" + perl + ">" + std::string(text) + "</" + perl + ">";
  };
  EXPECT_EQ(Render(engine, doc),
            "<key>print</key> " + literal("'a'") + ", " + literal("\"b\"") + ";");
}

TEST(DelphiPerlHighlighter, SecondDocumentReceivesACopy) {
  for (Lang lang : {Lang::Delphi, Lang::Perl}) {
    CSyntaxparser engine;
    RichTextDocument doc, scratch;
    scratch.SetText(U"old");
    Highlight(engine, doc, scratch, lang, lang == Lang::Delphi ? "begin {c}" : "print 'x'; # c");
    EXPECT_EQ(doc.Text(), scratch.Text());
    EXPECT_EQ(doc.Rtf(), scratch.Rtf());
    EXPECT_EQ(doc.Caret(), 0u);
    EXPECT_TRUE(doc.Visible());
  }
}

TEST(DelphiPerlHighlighter, TooManyTokensFailAndLeaveTheDocumentShowingItsText) {
  std::string source = "x";
  for (int i = 0; i < 20; ++i) source += " x";
  for (Lang lang : {Lang::Delphi, Lang::Perl}) {
    CSyntaxparser engine;
    engine.SetMaxTokens(10);
    RichTextDocument doc, scratch;
    EXPECT_THROW(Highlight(engine, doc, scratch, lang, source), TokenLimitError);
    EXPECT_TRUE(doc.Visible());
    EXPECT_EQ(doc.Text(), std::u32string(kPrimingLine) + U32(source) + U"\r\n");
  }
}

}  // namespace
}  // namespace tessaline
