/*
 * Checks that a connection to the development environment hands out components, code and members,
 * and raises the right error for bad arguments, against an environment held in memory. The fixture
 * fills one project, shows a code pane and connects the add-in, which puts the connection into the
 * shared state that the tests read through C(). Failing calls go through RaisedBy, which turns two
 * exception types into one comparable value, so a table can hold the expected number and source.
 * Components and module lines are counted from 1.
 */
#include "tessaline/connector/cvb_connection.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "tessaline/connector/dsr_bridgeway.h"
#include "tessaline/ide/automation_error.h"
#include "tessaline/ide/memory_ide.h"

namespace tessaline::connector {
namespace {

// The module of the edge cases: a method closed by an indented line, one whose lower-case
// closer is no closer, a property, a function without a closer at the end.
constexpr const char* kModul =
    "Option Explicit\r\n"                    // 1
    "Dim mWert As Long\r\n"                  // 2
    "' über Eins\r\n"                        // 3
    "Public Sub Eins()\r\n"                  // 4
    "    mWert = 1\r\n"                      // 5
    "    End Sub\r\n"                        // 6
    "Sub Zwei()\r\n"                         // 7
    "  end sub\r\n"                          // 8
    "End Sub\r\n"                            // 9
    "Property Get Wert() As Long\r\n"        // 10
    "    Wert = mWert\r\n"                   // 11
    "End Property\r\n"                       // 12
    "Function Offen()\r\n"                   // 13
    "  Offen = 1\r\n";                       // 14

// The components are found by position as well as by name: Modul1 is 1, Nur is 2 and Kaputt is 3.
// Adding or reordering one shifts the indices in the tests, and the "count + 1" cases rely on 4
// being the first index out of range.
class CVBConnectionTest : public ::testing::Test {
 protected:
  CVBConnectionTest() : vbe_("Microsoft Visual Basic"), addin_(state_) {
    ide::MemoryProject& project = vbe_.OpenProject("Projekt1", "/p/Projekt1.vbp");
    project.AddComponent("Modul1", kModul);
    project.AddComponent("Nur", "Option Explicit\r\nPublic Const A = 1\r\nPublic Event E()\r\n");
    project.AddBrokenComponent("Kaputt", ide::IdeError(ide::kFileNotFound, "Kaputt: cannot read k.bas"));
    // The pane shows Nur, not the first component, so a call that wrongly took component 1 for the
    // active module would be noticed.
    vbe_.ShowCodePane(project.VBComponents().Item(2));
    addin_.AddinInstance_OnConnection(vbe_);
  }
  // Valid only while the add-in is connected: disconnecting resets state_.connection to null, and
  // this dereferences it without a check.
  CVBConnection& C() { return *state_.connection; }

  ide::MemoryVbe vbe_;
  // Must stay declared before addin_: members are initialised in the order of declaration, and
  // addin_ is constructed from state_.
  ConnectorState state_;
  dsrBridgeway addin_;
};

TEST_F(CVBConnectionTest, ConnectionAndDisconnectionSetAndClearTheState) {
  EXPECT_EQ(state_.ide, &vbe_);
  ASSERT_NE(state_.connection, nullptr);
  addin_.AddinInstance_OnDisconnection();
  EXPECT_EQ(state_.ide, nullptr);
  EXPECT_EQ(state_.connection, nullptr);
}

TEST_F(CVBConnectionTest, NamesCountsAndCode) {
  EXPECT_EQ(C().GetVBEName(), "Microsoft Visual Basic");
  EXPECT_EQ(C().GetActiveProject(), "Projekt1");
  EXPECT_EQ(C().GetComponents(), 3);
  EXPECT_EQ(C().GetComponentName(3), "Kaputt");
  // The module was added with a CR LF after its last line; the code comes back without it.
  EXPECT_EQ(C().GetActiveCodeModule(), "Option Explicit\r\nPublic Const A = 1\r\nPublic Event E()");
  EXPECT_EQ(C().GetComponentCode(std::int16_t{2}), C().GetActiveCodeModule());
  // The name is found whatever its case. The length less 2 cuts the final CR LF off the expected
  // text.
  EXPECT_EQ(C().GetComponentCode(std::string("modul1")), std::string(kModul, std::strlen(kModul) - 2));
  // A number of another type is converted to an index: 1.4 reaches component 1.
  EXPECT_EQ(C().GetComponentCode(OtherNumber{1.4}), C().GetComponentCode(std::int32_t{1}));
}

TEST_F(CVBConnectionTest, MembersAfterTheDeclarationsAndTheirCode) {
  const std::vector<ide::Member> expected = {{"Eins", ide::MemberType::Method, 4},
                                             {"Zwei", ide::MemberType::Method, 7},
                                             {"Wert", ide::MemberType::Property, 10},
                                             {"Offen", ide::MemberType::Method, 13}};
  EXPECT_EQ(C().GetComponentMembers(std::string("Modul1")), expected);
  // Members() gives the result of the latest GetComponentMembers call, so the order of these lines
  // matters: after component 2, which has only a constant and an event, it is empty too.
  EXPECT_EQ(C().Members(), expected);
  EXPECT_TRUE(C().GetComponentMembers(std::int32_t{2}).empty());
  EXPECT_TRUE(C().Members().empty());

  EXPECT_EQ(C().GetMemberCode(std::int32_t{1}, expected[0]), "Public Sub Eins()\r\n    mWert = 1\r\n    End Sub\r\n");
  EXPECT_EQ(C().GetMemberCode(std::int32_t{1}, expected[1]), "Sub Zwei()\r\n  end sub\r\nEnd Sub\r\n");
  EXPECT_EQ(C().GetMemberCode(std::int32_t{1}, expected[2]), "");
  EXPECT_EQ(C().GetMemberCode(std::int32_t{1}, {"mWert", ide::MemberType::Variable, 2}), "");
  // No closer before the module's end: the environment's error for the line beyond it.
  try {
    C().GetMemberCode(std::int32_t{1}, expected[3]);
    ADD_FAILURE();
  } catch (const ide::IdeError& error) {
    EXPECT_EQ(error.Number(), ide::kSubscriptOutOfRange);
  }
}

// The number and source of the automation error `call` raises, or the number of the IdeError.
struct Raised {
  std::int32_t number = 0;
  std::string source;  // "IDE" for the environment's own error
  // Compares number and source together, so the right number from the wrong source still fails.
  friend bool operator==(const Raised&, const Raised&) = default;
};
// A call that throws neither type of error gives number 0 and an empty source, which equals
// Raised{}. Exceptions of other types pass through and fail the test.
Raised RaisedBy(const std::function<void()>& call) {
  try {
    call();
  } catch (const ide::AutomationError& error) {
    return {error.Number(), error.Source()};
  } catch (const ide::IdeError& error) {
    return {error.Number(), "IDE"};
  }
  return {};
}

TEST_F(CVBConnectionTest, TheErrorTable) {
  const ide::Member eins("Eins", ide::MemberType::Method, 4);
  const std::string code_check(kCodeCheckSource);
  const std::string own(kConnectionSource);
  const struct {
    const char* what;
    std::function<void(CVBConnection&)> call;
    // The same mistake is reported differently by each method. An unknown name becomes
    // kModuleError when code is asked for, but stays the environment's kSubscriptOutOfRange for
    // members. An OtherNumber of 7 also gives kModuleError, not the index error that an integer
    // out of range gets.
    Raised raised;
  } cases[] = {
      {"code of 0", [](CVBConnection& c) { c.GetComponentCode(std::int32_t{0}); }, {ide::kIndexErrorOfCode, code_check}},
      {"code of count + 1", [](CVBConnection& c) { c.GetComponentCode(std::int16_t{4}); }, {ide::kIndexErrorOfCode, code_check}},
      {"code of \"\"", [](CVBConnection& c) { c.GetComponentCode(std::string()); }, {ide::kNameError, code_check}},
      {"code of unknown", [](CVBConnection& c) { c.GetComponentCode(std::string("Modul9")); }, {ide::kModuleError, own}},
      {"code of unreadable", [](CVBConnection& c) { c.GetComponentCode(std::int32_t{3}); }, {ide::kModuleError, own}},
      {"code of 7.0", [](CVBConnection& c) { c.GetComponentCode(OtherNumber{7}); }, {ide::kModuleError, own}},
      {"members of 0", [](CVBConnection& c) { c.GetComponentMembers(std::int32_t{0}); }, {ide::kIndexError, own}},
      {"members of count + 1", [](CVBConnection& c) { c.GetComponentMembers(std::int32_t{4}); }, {ide::kIndexError, own}},
      {"members of \"\"", [](CVBConnection& c) { c.GetComponentMembers(std::string()); }, {ide::kNameError, own}},
      {"members of unknown", [](CVBConnection& c) { c.GetComponentMembers(std::string("Modul9")); }, {ide::kSubscriptOutOfRange, "IDE"}},
      {"members of a flag", [](CVBConnection& c) { c.GetComponentMembers(OtherContent{"a flag"}); }, {ide::kTypeMismatch, "IDE"}},
      {"members of unreadable", [](CVBConnection& c) { c.GetComponentMembers(std::string("Kaputt")); }, {ide::kFileNotFound, "IDE"}},
      {"member code of 0", [&](CVBConnection& c) { c.GetMemberCode(std::int16_t{0}, eins); }, {ide::kIndexError, own}},
      {"member code of count + 1", [&](CVBConnection& c) { c.GetMemberCode(std::int32_t{4}, eins); }, {ide::kIndexError, own}},
      {"member code of \"\"", [&](CVBConnection& c) { c.GetMemberCode(std::string(), eins); }, {ide::kNameError, own}},
      {"member code of unknown", [&](CVBConnection& c) { c.GetMemberCode(std::string("x"), eins); }, {ide::kSubscriptOutOfRange, "IDE"}},
      {"component name of 0", [](CVBConnection& c) { c.GetComponentName(0); }, {ide::kSubscriptOutOfRange, "IDE"}},
  };
  for (const auto& c : cases) EXPECT_EQ(RaisedBy([&] { c.call(C()); }), c.raised) << c.what;
  // 1 and the count are accepted.
  EXPECT_EQ(RaisedBy([&] { C().GetComponentMembers(std::int32_t{1}); }), Raised{});
  EXPECT_EQ(RaisedBy([&] { C().GetComponentMembers(std::int16_t{2}); }), Raised{});

  // Without a project or code pane every call is the environment's error.
  vbe_.CloseProject();
  EXPECT_EQ(RaisedBy([&] { C().GetComponents(); }), (Raised{ide::kObjectNotSet, "IDE"}));
  EXPECT_EQ(RaisedBy([&] { C().GetActiveCodeModule(); }), (Raised{ide::kObjectNotSet, "IDE"}));
  EXPECT_EQ(RaisedBy([&] { C().GetComponentCode(std::int32_t{1}); }), (Raised{ide::kObjectNotSet, "IDE"}));
  // A lookup by name turns the missing project into the connection's own module error, whereas the
  // lookup by index above lets the environment's error through.
  EXPECT_EQ(RaisedBy([&] { C().GetComponentCode(std::string("Modul1")); }), (Raised{ide::kModuleError, own}));
}

}  // namespace
}  // namespace tessaline::connector
