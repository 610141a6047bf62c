/*
 * Checks a connection to a VBA development environment against one kept in memory: how a module's
 * text is cut into procedures, which names, counts and texts come back, and which failures raise
 * an error and which end in an empty result. The fixture builds one project whose components have
 * fixed positions, and the tests reach them by 1-based index or by name. A scan started with
 * GetComponentModules both returns its procedures and leaves them behind for Procedures(), so
 * calls on the same connection affect each other. The expected line numbers are those written
 * beside the lines of the sample module.
 */
#include "ide_access/cvba_connection.h"

#include <gtest/gtest.h>

#include <tuple>

#include "ide_access/procedure_scan.h"
#include "tessaline/ide/automation_error.h"
#include "tessaline/ide/memory_ide.h"

namespace tessaline::workbench {
namespace {

// The scan's edge cases in one module: a Declare and a Static function (no header), a
// statement inside a function that starts with "Sub" (a sub's header, read on to the next
// End Sub, which swallows the real sub below it), properties Get and Let, a sub whose body is
// empty, an indented closing line, umlauts.
constexpr const char* kModul =
    "Option Explicit\r\n"                                            // 1
    "Private Declare Function GetTickCount Lib \"kernel32\" () As Long\r\n"  // 2
    "Dim Zähler As Long\r\n"                                         // 3
    "Public Function Summe(a As Long, b As Long) As Long\r\n"        // 4
    "    Subtotal = Summe2(a)\r\n"                                   // 5
    "    Summe = a + b\r\n"                                          // 6
    "End Function\r\n"                                               // 7
    "Private Sub Zähle()\r\n"                                        // 8
    "    Zähler = Zähler + 1\r\n"                                    // 9
    "End Sub\r\n"                                                    // 10
    "Public Static Function Statisch() As Long\r\n"                  // 11
    "    Statisch = 1\r\n"                                           // 12
    "End Function\r\n"                                               // 13
    "Property Get Wert() As Long\r\n"                                // 14
    "    Wert = Zähler\r\n"                                          // 15
    "End Property\r\n"                                               // 16
    "Public Property Let Wert(v As Long)\r\n"                        // 17
    "    Zähler = v\r\n"                                             // 18
    "End Property\r\n"                                               // 19
    "Sub Leer()\r\n"                                                 // 20
    "End Sub\r\n"                                                    // 21
    "Friend Function Größe(x)\r\n"                                   // 22
    "  Größe = x\r\n"                                                // 23
    "  End Function\r\n";                                            // 24

// A fresh environment and connection for each test. The order of the components is part of the
// tests: Modul1 is 1, Tabelle1 2, Offen 3, Ohne 4 and Kaputt 5, so 0 and 6 are the nearest invalid
// indexes. Adding or moving a component changes the counts and indexes expected below.
class CVBAConnectionTest : public ::testing::Test {
 protected:
  CVBAConnectionTest() : vbe_("Microsoft Excel") {
    ide::MemoryProject& project = vbe_.OpenProject("VBAProject");
    project.AddComponent("Modul1", kModul);
    project.AddComponent("Tabelle1", "");
    project.AddComponent("Offen", "Sub Anfang()\r\n  x = 1\r\n");
    project.AddComponent("Ohne", "Sub Main\r\nEnd Sub\r\n");
    // This component exists and has a name, but reading it raises the stored error. It separates
    // "no such component" from "component that can't be read".
    project.AddBrokenComponent("Kaputt", ide::IdeError(ide::kFileNotFound, "cannot read"));
    // Makes Modul1 the active code pane; the test of GetActiveCodeModule expects its text.
    vbe_.ShowCodePane(project.VBComponents().Item(1));
    connection_.SetVBE(vbe_);
  }

  // Declared before the connection, which points to it (GetVBE returns this address). Members are
  // destroyed in reverse order, so the environment outlives the connection.
  ide::MemoryVbe vbe_;
  CVBAConnection connection_;
};

// Builds an expected scan result for comparison with ==. The type is 1 for a function, 2 for a sub
// and 0 for a property; start and end are 1-based lines, both included, and the code has no line
// break after its last line.
CVBAProcedure Procedure(std::int32_t type, std::int32_t start, std::int32_t end, std::string title, std::string code) {
  CVBAProcedure p;
  p.SetProcedureType(type);
  p.SetCodeStartLine(start);
  p.SetCodeEndLine(end);
  p.SetTitle(std::move(title));
  p.SetCode(std::move(code));
  return p;
}

TEST_F(CVBAConnectionTest, ScanFindsFunctionsThenSubsThenPropertiesAsWorkedOutByHand) {
  const std::vector<CVBAProcedure> expected = {
      Procedure(1, 4, 7, "Summe",
                "Public Function Summe(a As Long, b As Long) As Long\r\n    Subtotal = Summe2(a)\r\n"
                "    Summe = a + b\r\nEnd Function"),
      Procedure(1, 22, 24, "Größe", "Friend Function Größe(x)\r\n  Größe = x\r\n  End Function"),
      // "Subtotal = …" starts with "Sub": its title runs from the fifth character to "(", and
      // its text to the next End Sub, so Zähle is never seen.
      Procedure(2, 5, 10, "otal = Summe2",
                "    Subtotal = Summe2(a)\r\n    Summe = a + b\r\nEnd Function\r\nPrivate Sub Zähle()\r\n"
                "    Zähler = Zähler + 1\r\nEnd Sub"),
      Procedure(2, 20, 21, "Leer", "Sub Leer()\r\nEnd Sub"),
      Procedure(0, 14, 16, "Get Wert", "Property Get Wert() As Long\r\n    Wert = Zähler\r\nEnd Property"),
      Procedure(0, 17, 19, "Let Wert", "Public Property Let Wert(v As Long)\r\n    Zähler = v\r\nEnd Property"),
  };
  // The component is named "Modul1": names match regardless of case.
  EXPECT_EQ(connection_.GetComponentModules(std::string("modul1")), expected);
  EXPECT_EQ(connection_.Procedures(), expected);
  // Index 2 is the empty Tabelle1. Its scan must also replace the stored list, or Procedures()
  // would still return those of Modul1.
  EXPECT_TRUE(connection_.GetComponentModules(std::int16_t{2}).empty());
  EXPECT_TRUE(connection_.Procedures().empty());
}

TEST_F(CVBAConnectionTest, HeadersWithoutClosingLineOrParenthesisEndTheScanWithAnError) {
  // The error number matters here, so the exception is caught by hand; EXPECT_THROW would check
  // its type alone.
  try {
    connection_.GetComponentModules(std::string("Offen"));
    FAIL() << "a sub without End Sub was scanned";
  } catch (const ide::IdeError& e) {
    EXPECT_EQ(e.Number(), ide::kSubscriptOutOfRange);
  }
  try {
    // Component 4 is "Ohne", whose header "Sub Main" has no parenthesis to end the title.
    connection_.GetComponentModules(std::int32_t{4});
    FAIL() << "a header without \"(\" was scanned";
  } catch (const ide::IdeError& e) {
    EXPECT_EQ(e.Number(), ide::kInvalidCallOrArgument);
  }
  ide::TextCodeModule before_its_keyword("Function(x)\r\nEnd Function");  // "(" before the title
  EXPECT_THROW(ScanProcedures(before_its_keyword), ide::IdeError);
  // A scan passes on the error of an unreadable or missing component, whereas GetComponentCode
  // turns both into an empty text.
  EXPECT_THROW(connection_.GetComponentModules(std::string("Kaputt")), ide::IdeError);
  EXPECT_THROW(connection_.GetComponentModules(std::string("Nirgends")), ide::IdeError);
}

// Invalid arguments are rejected with an AutomationError. The index errors of the two methods have
// different numbers but share one description, the name error has the same number in both, and the
// source string tells which method raised it.
TEST_F(CVBAConnectionTest, ItemChecksRaiseTheirTableEntriesWithTheirTwoSources) {
  using Call = std::function<void()>;
  const std::tuple<Call, std::int32_t, std::string_view> cases[] = {
      {[&] { connection_.GetComponentCode(std::int32_t{0}); }, ide::kIndexErrorOfCode, "Tessaline.CVBAConnection"},
      {[&] { connection_.GetComponentCode(std::int16_t{6}); }, ide::kIndexErrorOfCode, "Tessaline.CVBAConnection"},
      {[&] { connection_.GetComponentCode(std::string()); }, ide::kNameError, "Tessaline.CVBAConnection"},
      {[&] { connection_.GetComponentModules(std::int16_t{0}); }, ide::kIndexError, "Bridgeway.CVBConnection"},
      {[&] { connection_.GetComponentModules(std::int32_t{6}); }, ide::kIndexError, "Bridgeway.CVBConnection"},
      {[&] { connection_.GetComponentModules(std::string()); }, ide::kNameError, "Bridgeway.CVBConnection"},
  };
  for (const auto& [call, number, source] : cases) {
    try {
      call();
      // Not fatal, unlike FAIL(), so the remaining cases still run.
      ADD_FAILURE() << "no error for " << number;
    } catch (const ide::AutomationError& e) {
      EXPECT_EQ(e.Number(), number);
      EXPECT_EQ(e.Source(), source);
      EXPECT_EQ(e.Description(), number == ide::kNameError ? ide::kNameDescription : ide::kIndexDescription);
    }
  }
}

TEST_F(CVBAConnectionTest, NamesCountsAndCodeWithTheErrorsTheyIgnore) {
  EXPECT_EQ(connection_.GetVBE(), &vbe_);
  EXPECT_EQ(connection_.GetVBEName(), "Microsoft Excel");
  EXPECT_EQ(connection_.GetActiveProject(), "VBAProject");
  EXPECT_EQ(connection_.GetComponents(), 5);
  // The name of the unreadable component is still available, and the component counts among the
  // five.
  EXPECT_EQ(connection_.GetComponentName(5), "Kaputt");
  EXPECT_THROW(connection_.GetComponentName(6), ide::IdeError);
  // The connection returns a module without its final line break, so the last two characters,
  // "\r\n", are cut from the expected text.
  const std::string all = std::string(kModul).substr(0, std::string(kModul).size() - 2);
  EXPECT_EQ(connection_.GetActiveCodeModule(), all);
  EXPECT_EQ(connection_.GetComponentCode(std::int32_t{1}), all);
  // A fractional index is rounded, not truncated: 0.6 becomes 1 and gives Modul1, while truncation
  // would give 0, which is an index error.
  EXPECT_EQ(connection_.GetComponentCode(connector::OtherNumber{0.6}), all);
  // A missing or unreadable component, and an empty one, give an empty text.
  EXPECT_EQ(connection_.GetComponentCode(std::string("Nirgends")), "");
  EXPECT_EQ(connection_.GetComponentCode(std::string("Kaputt")), "");
  EXPECT_EQ(connection_.GetComponentCode(std::string("Tabelle1")), "");

  // Without a project, the name and the count fall back to empty and 0, but asking for the active
  // module raises an error.
  vbe_.CloseProject();
  EXPECT_EQ(connection_.GetActiveProject(), "");
  EXPECT_EQ(connection_.GetComponents(), 0);
  EXPECT_THROW(connection_.GetActiveCodeModule(), ide::IdeError);
  // A connection that was never given an environment raises an error too.
  EXPECT_THROW(CVBAConnection().GetVBEName(), ide::IdeError);
}

TEST(CVBAConnectionDescriptions, AreTheConnectorsTexts) {
  EXPECT_EQ(MemberDescription("GetVBEName"), "Returns the name of the IDE.");
  EXPECT_EQ(MemberDescription("GetActiveProject"), "Returns the name of the active project.");
  EXPECT_EQ(MemberDescription("GetActiveCodeModule"), "Returns the sources of the active module.");
  EXPECT_EQ(MemberDescription("GetComponents"), "Returns the number of the modules in active project.");
  // A member without a description gives nullopt, not an empty text.
  EXPECT_EQ(MemberDescription("GetComponentModules"), std::nullopt);
}

}  // namespace
}  // namespace tessaline::workbench
