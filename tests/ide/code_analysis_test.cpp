/*
 * Checks, on small VB modules held as vectors of lines, how text is cut into lines, which members
 * a module declares and how long its declaration section is. SplitLines is tested on raw text;
 * ParseMembers and CountDeclarationLines take lines already split, and two tests give both the
 * same lines. Member positions count from 1, and the numbers beside the first listing are those
 * positions.
 */
#include "tessaline/ide/code_analysis.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tessaline::ide {
namespace {

// The braces pick the vector's iterator-range constructor, because a pointer to a const char*
// cannot become a string element.
std::vector<std::string> L(std::initializer_list<const char*> lines) { return {lines.begin(), lines.end()}; }

TEST(SplitLines, EveryKindOfLineEndEndsOneLineAndAFinalOneStartsNone) {
  // Empty text has no lines at all, not one empty line.
  EXPECT_EQ(SplitLines(""), std::vector<std::string>{});
  // CR followed by LF is one line end, so no empty line appears between a and b; a lone CR ends a
  // line as well.
  EXPECT_EQ(SplitLines("a\r\nb\nc\rd"), L({"a", "b", "c", "d"}));
  EXPECT_EQ(SplitLines("a\r\n"), L({"a"}));
  // The second CRLF ends an empty line, which is kept; only the text after the last line end adds
  // nothing.
  EXPECT_EQ(SplitLines("a\r\n\r\n"), L({"a", ""}));
  EXPECT_EQ(SplitLines("\n"), L({""}));
}

TEST(ParseMembers, DeclarationsAndProceduresOfAModule) {
  const auto lines = L({
      "Option Explicit",                                            // 1
      "' counts: a, b",                                             // 2
      "Private mCount As Long, mNames(1 To 3) As String ' x, y",    // 3
      "Public WithEvents Host As Form",                             // 4
      "Dim Größe As Integer",                                       // 5
      "Global Const A = 1, B$ = \"a, b\"",                          // 6
      "Const C=3",                                                  // 7
      "Public Event Changed(ByVal Value As Long)",                  // 8
      "Private Declare Function GetTickCount Lib \"k\" () As Long", // 9
      "Private Type Pair",                                          // 10
      "  Left As Long",                                             // 11
      "End Type",                                                   // 12
      "Enum Kinds",                                                 // 13
      "  First",                                                    // 14
      "End Enum",                                                   // 15
      "Implements IThing",                                          // 16
      "",                                                           // 17
      "' about Main",                                               // 18
      "Public Sub Main()",                                          // 19
      "  Dim local As Long",                                        // 20
      "End Sub",                                                    // 21
      "Private Static Function Twice&(ByVal x As Long)",            // 22
      "End Function",                                               // 23
      "Property Get Value() As Long",                               // 24
      "End Property",                                               // 25
      "Property Let Value(ByVal v As Long)",                        // 26
      "End Property",                                               // 27
      "Friend Property Set Other(ByVal v As Object)",               // 28
      "end property",                                               // 29
  });
  const std::vector<Member> expected = {
      {"mCount", MemberType::Variable, 3}, {"mNames", MemberType::Variable, 3},
      {"Host", MemberType::Variable, 4},   {"Größe", MemberType::Variable, 5},
      {"A", MemberType::Const, 6},         {"B", MemberType::Const, 6},
      {"C", MemberType::Const, 7},         {"Changed", MemberType::Event, 8},
      {"Main", MemberType::Method, 19},    {"Twice", MemberType::Method, 22},
      {"Value", MemberType::Property, 24}, {"Other", MemberType::Property, 28},
  };
  EXPECT_EQ(ParseMembers(lines), expected);
  EXPECT_EQ(CountDeclarationLines(lines), 16);
}

TEST(ParseMembers, AContinuedDeclarationIsOneStatementAtItsFirstLine) {
  const auto lines = L({
      "Private a As Long, _",
      "        b As Long",
      "' a comment continued _",
      "Dim StillTheComment As Long",
      "Sub S(ByVal x As Long, _",
      "      ByVal y As Long)",
      "End Sub",
  });
  const std::vector<Member> expected = {
      {"a", MemberType::Variable, 1}, {"b", MemberType::Variable, 1}, {"S", MemberType::Method, 5}};
  EXPECT_EQ(ParseMembers(lines), expected);
  EXPECT_EQ(CountDeclarationLines(lines), 2);
}

TEST(CountDeclarationLines, CommentsAboveTheFirstProcedureAndModulesWithoutDeclarations) {
  EXPECT_EQ(CountDeclarationLines({}), 0);
  EXPECT_EQ(CountDeclarationLines(L({"' only a comment", "Sub A()", "End Sub"})), 0);
  // A Dim after the first procedure does not extend the section.
  EXPECT_EQ(CountDeclarationLines(L({"Option Explicit", "", "' A", "Sub A()", "End Sub", "Dim late"})), 1);
  // With no procedure the section still ends at the last declaration: the leading comment counts,
  // the trailing one does not.
  EXPECT_EQ(CountDeclarationLines(L({"' head", "Option Explicit", "Dim x", "' tail"})), 3);
}

}  // namespace
}  // namespace tessaline::ide
