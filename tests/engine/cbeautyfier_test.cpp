// The code indenter: small programs per layout with their expected lines (indent width 2 so
// the depths are easy to count), the line splitting, the state kept between calls, and whole
// files under tests/data/indent/.
#include "tessaline/cbeautyfier.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <array>
#include <sstream>
#include <string>
#include <vector>

#include "tessaline/text_encoding.h"

namespace tessaline {
namespace {

using Lines = std::vector<std::string>;

// Puts LF between the lines and none after the last, because a final line end would count as one
// more, empty line. No lines at all give an empty text.
std::string Join(const Lines& lines) {
  std::string text;
  for (size_t i = 0; i < lines.size(); ++i) text += (i ? "\n" : "") + lines[i];
  return text;
}

// Runs the lines through `b` and splits the result at CR LF, which must end it.
Lines Indent(CBeautyfier& b, const Lines& in) {
  // The engine is not reset here, so `b` starts at the depth its previous call left.
  const std::string out = EncodeUtf8(b.Beautyfy(U32(Join(in))));
  Lines lines;
  size_t start = 0;
  // Each round takes the text up to the next CR LF and moves `start` behind it. Anything left
  // after the last CR LF is not added to the lines, but the check below then fails because `start`
  // is short of the size.
  for (size_t end; (end = out.find("\r\n", start)) != std::string::npos; start = end + 2) {
    lines.push_back(out.substr(start, end - start));
  }
  EXPECT_EQ(start, out.size()) << "the result does not end with CR LF";
  return lines;
}

// Uses a new engine for each call, since depth is carried from one text to the next: a case that
// ends inside an open block would otherwise push the following case to the right.
Lines Indent(int mode, const Lines& in) {
  CBeautyfier b;
  b.SetIndentMode(mode);
  b.SetIndentWidth(2);
  return Indent(b, in);
}

// `in` and `out` hold lines without their line ends; trailing blanks count in the comparison.
struct Case {
  const char* name;
  Lines in;
  Lines out;
};

// Goes on after a failing case, so one run shows each case that differs, with its mode and name.
void RunCases(int mode, const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    EXPECT_EQ(Indent(mode, c.in), c.out) << "mode " << mode << ": " << c.name;
  }
}

// Mode 1. A Select takes two levels, one for Case and one for the body: with the outer Select at
// column 2, the nested one stands at 6, its Case at 8 and its statement at 10, and the two End
// Select lines return to 6 and 2. A continuation adds a single level however many lines it runs
// over, so "b + _" and "c" both stand at 4. End Sub goes to column zero even when a block is still
// open, as after the Rem line ending in Then.
TEST(Beautyfier, Classic) {
  RunCases(1, {
      {"procedure body one level in, header and End at column zero",
       {"    Sub A()", "x = 1", "        y = 2   ", "  End Sub"},
       {"Sub A()", "  x = 1", "  y = 2", "End Sub"}},
      {"If block, single-line If, single-line If continued",
       {"Sub A()", "If a Then", "b = 1", "End If", "If a Then b = 1", "If a Then _", "b = 1",
        "c = 1", "End Sub"},
       {"Sub A()", "  If a Then", "    b = 1", "  End If", "  If a Then b = 1", "  If a Then _",
        "    b = 1", "  c = 1", "End Sub"}},
      {"Select Case, and a Select nested in a Case",
       {"Sub A()", "Select Case x", "Case 1", "y = 1", "Case Else", "Select Case z", "Case 2",
        "w = 1", "End Select", "End Select", "End Sub"},
       {"Sub A()", "  Select Case x", "    Case 1", "      y = 1", "    Case Else",
        "      Select Case z", "        Case 2", "          w = 1", "      End Select",
        "  End Select", "End Sub"}},
      {"Else, ElseIf, Else with a statement and #Else one level out",
       {"Sub A()", "If a Then", "b = 1", "ElseIf c Then", "b = 2", "Else", "b = 3", "End If",
        "If a Then", "b = 1", "Else: b = 2", "End If", "#If X Then", "y = 1", "#Else", "y = 2",
        "#End If", "End Sub"},
       {"Sub A()", "  If a Then", "    b = 1", "  ElseIf c Then", "    b = 2", "  Else",
        "    b = 3", "  End If", "  If a Then", "    b = 1", "  Else: b = 2", "  End If",
        "  #If X Then", "    y = 1", "  #Else", "    y = 2", "  #End If", "End Sub"}},
      {"a label is kept exactly as it came",
       {"Sub A()", "On Error GoTo Fail", "x = 1", "   Fail:  ", "y = 2", "End Sub"},
       {"Sub A()", "  On Error GoTo Fail", "  x = 1", "   Fail:  ", "  y = 2", "End Sub"}},
      {"continued statement one level further, continued header at body level",
       {"Sub A(ByVal a As Long, _", "ByVal b As Long)", "x = a + _", "b + _", "c", "y = 1",
        "End Sub"},
       {"Sub A(ByVal a As Long, _", "  ByVal b As Long)", "  x = a + _", "    b + _", "    c",
        "  y = 1", "End Sub"}},
      {"comments: indented like code; Then in a comment opens nothing, a REM line does",
       {"Sub A()", "' note", "If a Then", "      ' inside", "b = 1 ' Then", "End If",
        "Rem check it Then", "c = 1", "End Sub"},
       {"Sub A()", "  ' note", "  If a Then", "    ' inside", "    b = 1 ' Then", "  End If",
        "  Rem check it Then", "    c = 1", "End Sub"}},
      {"an apostrophe in a literal is no comment; words in literals are not tested",
       {"Sub A()", "If s = \"it's\" Then", "Debug.Print \"in a Sub now\"", "End If", "End Sub"},
       {"Sub A()", "  If s = \"it's\" Then", "    Debug.Print \"in a Sub now\"", "  End If",
        "End Sub"}},
      {"a tab becomes blanks, also inside a literal",
       {"Sub A()", "\tx = \"a\tb\"\t", "End Sub"},
       {"Sub A()", "  x = \"a  b\"", "End Sub"}},
      {"closers at depth zero stay at column zero and leave no debt",
       {"End If", "  Loop", "Next", "End Select", "Wend", "End With", "If a Then", "b = 1"},
       {"End If", "Loop", "Next", "End Select", "Wend", "End With", "If a Then", "  b = 1"}},
  });
}

// Mode 2. Procedures nest inside their class, so End Sub returns to the column of its header and
// not to zero. The continued parameter line stands at 4, level with the body, as the header is at
// 2; the continued statement goes on to 6. The attribute line ends in a continuation too, but the
// class header after it must stay at column zero.
TEST(Beautyfier, VbNet) {
  RunCases(2, {
      {"namespace, class, property with Get and Set",
       {"Namespace N", "Public Class C", "Public Property Name() As String", "Get", "Return m",
        "End Get", "Set(ByVal value As String)", "m = value", "End Set", "End Property",
        "End Class", "End Namespace"},
       {"Namespace N", "  Public Class C", "    Public Property Name() As String", "      Get",
        "        Return m", "      End Get", "      Set(ByVal value As String)",
        "        m = value", "      End Set", "    End Property", "  End Class",
        "End Namespace"}},
      {"attribute line, continued header, continued statement",
       {"<Serializable()> _", "Public Class C", "Public Sub New(ByVal a As Integer, _",
        "ByVal b As Integer)", "x = a + _", "b", "End Sub", "End Class"},
       {"<Serializable()> _", "Public Class C", "  Public Sub New(ByVal a As Integer, _",
        "    ByVal b As Integer)", "    x = a + _", "      b", "  End Sub", "End Class"}},
  });
}

// Both brace modes must give the same lines here. An if without a brace lends one level to the
// next line only, and none when its statement is on the same line. A brace that follows on its own
// line replaces that level instead of adding to it: with the if at 2, the braces stand at 2 and
// the body at 4, not 6.
TEST(Beautyfier, Brace) {
  for (int mode : {4, 5}) {
    RunCases(mode, {
        {"an if without brace indents its one statement",
         {"if (a)", "b();", "c();", "if(a) b();", "c();"},
         {"if (a)", "  b();", "c();", "if(a) b();", "c();"}},
        {"else without brace", {"if (a)", "b();", "else", "c();", "d();"},
         {"if (a)", "  b();", "else", "  c();", "d();"}},
        {"} else { keeps the depth, else { opens a block",
         {"if (a) {", "b();", "} else {", "c();", "}", "if (a) {", "b();", "}", "else {", "c();",
          "}"},
         {"if (a) {", "  b();", "} else {", "  c();", "}", "if (a) {", "  b();", "}", "else {",
          "  c();", "}"}},
        {"a brace on its own line takes the place of the if's statement",
         {"void F()", "{", "if (a)", "{", "b();", "}", "}"},
         {"void F()", "{", "  if (a)", "  {", "    b();", "  }", "}"}},
        {"closers at depth zero stay at column zero", {"}", "  }", "x;", "{", "y;"},
         {"}", "}", "x;", "{", "  y;"}},
    });
  }
}

// Lines the rules as first written got wrong.
TEST(Beautyfier, Mends) {
  // The branches must step out to the column of their #If and open again, also outside a
  // procedure. If #ElseIf only opened a level, "x = 2" would stand at 4 and the last line would
  // not return to zero.
  const Lines conditional = {"#If A Then", "x = 1", "#ElseIf B Then", "x = 2",
                             "#Else",      "x = 3", "#End If",        "y = 1"};
  const Lines conditional_out = {"#If A Then", "  x = 1", "#ElseIf B Then", "  x = 2",
                                 "#Else",      "  x = 3", "#End If",        "y = 1"};
  EXPECT_EQ(Indent(1, conditional), conditional_out);
  EXPECT_EQ(Indent(2, conditional), conditional_out);

  // A Declare line contains the word Function but has no body and no End Function. Were it taken
  // for a header, Sub Main and all that follows would stand one level too deep.
  EXPECT_EQ(Indent(2, {"Module M",
                       "Private Declare Function GetTickCount Lib \"kernel32\" () As Long",
                       "Sub Main()", "x = 1", "End Sub", "End Module"}),
            (Lines{"Module M",
                   "  Private Declare Function GetTickCount Lib \"kernel32\" () As Long",
                   "  Sub Main()", "    x = 1", "  End Sub", "End Module"}));

  // Catch, with or without an exception, and Finally both close the branch before them and open
  // their own, so the handlers line up with Try at 2 and their bodies at 4.
  EXPECT_EQ(Indent(2, {"Sub A()", "Try", "x()", "Catch ex As Exception", "y()", "Catch", "y()",
                       "Finally", "z()", "End Try", "End Sub"}),
            (Lines{"Sub A()", "  Try", "    x()", "  Catch ex As Exception", "    y()",
                   "  Catch", "    y()", "  Finally", "    z()", "  End Try", "End Sub"}));
}

// CR LF, a lone CR and a lone LF each count as one line end, and the output has one CR LF more
// than the input has line ends: "\n\r\n" holds two, which makes three empty lines.
TEST(Beautyfier, LineEnds) {
  const std::pair<std::string, std::string> cases[] = {
      {"a\r\nb\rc\nd", "a\r\nb\r\nc\r\nd\r\n"},
      {"a\r\n", "a\r\n\r\n"},
      {"", "\r\n"},
      {"\n\r\n", "\r\n\r\n\r\n"},
  };
  // One engine can serve all the cases because none of the texts opens a block, so the depth
  // carried over stays zero.
  CBeautyfier b;
  b.SetIndentMode(5);
  for (const auto& [in, out] : cases) EXPECT_EQ(EncodeUtf8(b.Beautyfy(U32(in))), out) << in;
}

// A mode without a layout drops the text of the lines but keeps their number: two line ends in,
// three empty lines out.
TEST(Beautyfier, UnknownModeGivesEmptyLines) {
  for (int mode : {-1, 0, 3, 6}) {
    CBeautyfier b;
    b.SetIndentMode(mode);
    EXPECT_EQ(EncodeUtf8(b.Beautyfy(U32("Sub A()\r\nx = 1\nEnd Sub"))), "\r\n\r\n\r\n") << mode;
  }
}

// The first call leaves two blocks open, so the second starts at column 4. A caller can therefore
// feed one source in several calls, but needs a new engine for an unrelated text.
TEST(Beautyfier, SecondCallContinuesFromTheFirst) {
  CBeautyfier b;
  b.SetIndentMode(1);
  b.SetIndentWidth(2);
  EXPECT_EQ(Indent(b, {"Sub A()", "If a Then"}), (Lines{"Sub A()", "  If a Then"}));
  EXPECT_EQ(Indent(b, {"b = 1", "End If", "End Sub"}), (Lines{"    b = 1", "  End If", "End Sub"}));
}

// The leading tab survives in the add-in variant, behind the two blanks of the new indentation,
// while the default engine removes it. The trailing blank is cut in both.
TEST(Beautyfier, AddInKeepsTabsAfterTheIndentation) {
  const Lines in = {"Sub A()", "\tx = 1 ", "End Sub"};
  CBeautyfier add_in(EngineVariant::AddIn);
  add_in.SetIndentMode(1);
  add_in.SetIndentWidth(2);
  EXPECT_EQ(Indent(add_in, in), (Lines{"Sub A()", "  \tx = 1", "End Sub"}));
  EXPECT_EQ(Indent(1, in), (Lines{"Sub A()", "  x = 1", "End Sub"}));
}

// A text held a byte a character (Latin-1) indents as the same text held wide, in every
// layout, width and variant, the counters carried from call to call alike.
TEST(Beautyfier, ByteTextIndentsAsTheWideText) {
  // The pieces are joined without separators, so keywords also run into their neighbours and line
  // ends fall at odd places. CR LF is listed twice to come up more often, and the bytes above 0x7F
  // are there because the two widths could treat them differently.
  static const char* pieces[] = {
      "Sub A()", "End Sub", "If x Then", "End If", "Else", "ElseIf y Then", "Select Case v", "Case 1",
      "End Select", "For i = 1", "Next", "Do", "Loop", "With o", "End With", "Type T", "Class C",
      "End Class", "Try", "Catch", "Namespace N", "#If A Then", "#Else", " _", "L1:", "'", "\"",
      "REM x Then", "if (a)", "{", "}", "} else {", "x;", "else", " ", "\t", "\xE4", "\xA0", "\xFF",
      "\r\n", "\r\n", "\n", "\r", "sub ", " sub ", "THEN"};
  // The fixed seed gives the same texts in each run, so a failure can be repeated.
  std::mt19937 random(41);
  for (int round = 0; round < 600; ++round) {
    // Mode, width and variant repeat after 5, 4 and 3 rounds. These have no common factor, so 60
    // rounds meet each combination once and 600 rounds meet it ten times, each with new text. Mode
    // 0 brings in the case without a layout, and width 0 the one without indentation.
    const int mode = std::array{1, 2, 4, 5, 0}[round % 5];
    const int width = round % 4;
    const EngineVariant variant = round % 3 == 0 ? EngineVariant::AddIn : EngineVariant::Workbench;
    CBeautyfier narrow(variant), wide(variant);
    for (CBeautyfier* b : {&narrow, &wide}) {
      b->SetIndentMode(mode);
      b->SetIndentWidth(width);
    }
    // The second call runs on the same two engines, so a difference in the state they carry shows
    // up even if the first outputs were equal.
    for (int call = 0; call < 2; ++call) {
      std::string text;
      const int count = static_cast<int>(random() % 60);
      for (int k = 0; k < count; ++k) text += pieces[random() % std::size(pieces)];
      std::u32string widened;
      // The cast matters where char is signed: without it the byte E4 would widen to FFFFFFE4
      // instead of the code point E4, and the comparison would fail for a reason outside the
      // engine.
      for (const char c : text) widened += static_cast<unsigned char>(c);
      const std::string bytes = narrow.Beautyfy(text);
      std::u32string bytes_widened;
      for (const char c : bytes) bytes_widened += static_cast<unsigned char>(c);
      ASSERT_EQ(bytes_widened, wide.Beautyfy(widened)) << "mode " << mode << " width " << width << ": " << text;
    }
  }
}

// Handed on in pieces of whole lines, the output is the same; the brace layout's rules take
// Visual Basic's brace-less If lines for statements still waiting for their body, so each one
// goes a level deeper (the output grows with the square of the lines).
TEST(Beautyfier, PiecesOfWholeLinesJoinToTheWholeOutput) {
  std::string text;
  for (int i = 0; i < 400; ++i) text += "If a Then\r\nx = \"\xE4\"\r\n";
  // Three engines, because a second run on one of them would continue at the depth the first had
  // reached. The width is left at its default, which the factor 4 in the checks below depends on.
  CBeautyfier whole, narrow_pieces, wide_pieces;
  for (CBeautyfier* b : {&whole, &narrow_pieces, &wide_pieces}) b->SetIndentMode(4);
  const std::string expected = whole.Beautyfy(text);
  // The 400th If stands behind 399 open ones. The CR LF in front makes the number of blanks exact,
  // since a deeper line would also contain this run of blanks.
  EXPECT_NE(expected.find("\r\n" + std::string(399 * 4, ' ') + "If a Then\r\n"), std::string::npos);
  // The line end that closes the text leaves one more, empty line, which still gets the
  // indentation of all 400 levels.
  EXPECT_TRUE(expected.ends_with("\r\n" + std::string(400 * 4, ' ') + "\r\n"));
  std::string joined;
  int pieces = 0;
  narrow_pieces.Beautyfy(text, [&](std::string_view piece) {
    EXPECT_TRUE(piece.ends_with("\r\n"));
    joined += piece;
    ++pieces;
  });
  // Shows that the output really was divided; a single piece holding everything would pass the
  // other checks. The If lines alone carry 4 * (0 + 1 + ... + 399) = 319200 blanks.
  EXPECT_GT(pieces, 2);
  EXPECT_EQ(joined, expected);
  std::u32string wide, wide_joined, wide_expected;
  for (const char c : text) wide += static_cast<unsigned char>(c);
  for (const char c : expected) wide_expected += static_cast<unsigned char>(c);
  wide_pieces.Beautyfy(wide, [&](std::u32string_view piece) { wide_joined += piece; });
  EXPECT_EQ(wide_joined, wide_expected);
}

// Whole files at the default width; each *.indented file was read line by line against the
// rules. The sources end with a line end, so each result ends with one empty line.
TEST(Beautyfier, Files) {
  namespace fs = std::filesystem;
  // The number is the indent mode for the file's language.
  const std::pair<const char*, int> files[] = {
      {"module.bas", 1}, {"class.vb", 2}, {"program.cs", 5}};
  const fs::path root = fs::path(TESSALINE_TEST_DATA) / "indent";
  // Binary mode keeps the line ends as they are stored. A file that cannot be opened reads as an
  // empty text, but the comparison below still fails if the expected file is absent, because the
  // output has at least one line.
  auto read = [](const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  };
  for (const auto& [name, mode] : files) {
    // A new engine for each file, so no depth left by one reaches the next.
    CBeautyfier b;
    b.SetIndentMode(mode);
    std::string out = EncodeUtf8(b.Beautyfy(U32(read(root / name))));
    // Removes the CR of each CR LF, as the expected files are stored with LF alone. Each round
    // deletes one CR, so the loop ends when no pair is left.
    for (size_t pos; (pos = out.find("\r\n")) != std::string::npos;) out.erase(pos, 1);
    EXPECT_EQ(out, read(root / (std::string(name) + ".indented"))) << name;
  }
}

}  // namespace
}  // namespace tessaline
