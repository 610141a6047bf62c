/*
 * Checks the IDE model that lives in memory: code modules made from text, a project with its
 * components, and the active project and code pane that follow opening, showing and closing.
 * Failures arrive as IdeError with a number, which NumberOf turns into a value to compare. The
 * last test covers AutomationError, whose one-line text must parse back into the same number,
 * source and description.
 */
#include "tessaline/ide/memory_ide.h"

#include <gtest/gtest.h>

#include "tessaline/ide/automation_error.h"

namespace tessaline::ide {
namespace {

// Runs the call and returns the number of the IdeError it throws, or 0 if it throws nothing, so a
// missing error fails the comparison. Exceptions of other types pass through and fail the test.
int NumberOf(auto&& call) {
  try {
    call();
  } catch (const IdeError& error) {
    return error.Number();
  }
  return 0;
}

TEST(TextCodeModule, LinesAreJoinedByCrLfWithoutALastLineEnd) {
  const TextCodeModule module("a\nb\r\nc\r\n");
  EXPECT_EQ(module.CountOfLines(), 3);
  // Mixed LF and CRLF input comes back joined by CRLF, and the line end after c opens no fourth
  // line.
  EXPECT_EQ(module.Lines(1, 3), "a\r\nb\r\nc");
  EXPECT_EQ(module.Lines(2, 1), "b");
  // A count that reaches past the end is cut at the last line; only the start line must exist.
  EXPECT_EQ(module.Lines(3, 10), "c");
  EXPECT_EQ(module.Lines(1, 0), "");
  EXPECT_EQ(NumberOf([&] { module.Lines(0, 1); }), kSubscriptOutOfRange);
  EXPECT_EQ(NumberOf([&] { module.Lines(4, 1); }), kSubscriptOutOfRange);
  EXPECT_EQ(NumberOf([&] { module.Lines(1, -1); }), kInvalidCallOrArgument);
  const TextCodeModule empty("");
  EXPECT_EQ(empty.CountOfLines(), 0);
  EXPECT_EQ(empty.Lines(1, empty.CountOfLines()), "");
}

TEST(MemoryVbe, ComponentsByIndexAndByNameAndTheirErrors) {
  MemoryVbe vbe("Microsoft Visual Basic");
  EXPECT_EQ(vbe.ActiveVBProject(), nullptr);
  EXPECT_EQ(vbe.ActiveCodePane(), nullptr);
  EXPECT_EQ(vbe.CommandBars(), nullptr);
  MemoryProject& project = vbe.OpenProject("Projekt1", "/tmp/p/Projekt1.vbp");
  project.AddComponent("Module1", "Option Explicit\r\nSub A()\r\nEnd Sub\r\n");
  // The component is counted and found by name like the others; its stored error comes out only
  // when its code module is asked for.
  project.AddBrokenComponent("Form1", IdeError(kFileNotFound, "Form1: cannot read Form1.frm"));
  ASSERT_EQ(vbe.ActiveVBProject(), &project);
  VBComponents& components = project.VBComponents();
  EXPECT_EQ(components.Count(), 2);
  EXPECT_EQ(components.Item(1).Name(), "Module1");
  // Comparing addresses shows that a lookup by name ignores case and gives the very same object as
  // the lookup by index.
  EXPECT_EQ(&components.Item("MODULE1"), &components.Item(1));
  EXPECT_EQ(components.Item(1).CodeModule().CountOfDeclarationLines(), 1);
  EXPECT_EQ(NumberOf([&] { components.Item(0); }), kSubscriptOutOfRange);
  EXPECT_EQ(NumberOf([&] { components.Item(3); }), kSubscriptOutOfRange);
  EXPECT_EQ(NumberOf([&] { components.Item("Module2"); }), kSubscriptOutOfRange);
  EXPECT_EQ(NumberOf([&] { components.Item("Form1").CodeModule(); }), kFileNotFound);

  // The four numbers are start line, start column, end line and end column.
  MemoryCodePane& pane = vbe.ShowCodePane(components.Item(1), {2, 1, 3, 8});
  EXPECT_EQ(vbe.ActiveCodePane(), &pane);
  EXPECT_EQ(pane.CodeModule().Lines(1, 1), "Option Explicit");
  EXPECT_EQ(pane.GetSelection(), (Selection{2, 1, 3, 8}));
  int start_line = 0, start_column = 0, end_line = 0, end_column = 0;
  pane.GetSelection(start_line, start_column, end_line, end_column);
  EXPECT_EQ((Selection{start_line, start_column, end_line, end_column}), (Selection{2, 1, 3, 8}));
  vbe.CloseProject();
  // Closing the project clears the active code pane along with it.
  EXPECT_EQ(vbe.ActiveVBProject(), nullptr);
  EXPECT_EQ(vbe.ActiveCodePane(), nullptr);
}

TEST(AutomationError, TextIsNumberSourceAndDescriptionAndReadsBack) {
  const AutomationError error(kModuleError, "Bridgeway.CVBConnection", std::string(kModuleDescription));
  EXPECT_EQ(error.Text(), "0x800403EB Bridgeway.CVBConnection: Modul nicht gefunden.");
  const auto back = AutomationError::FromText(error.Text());
  ASSERT_TRUE(back);
  // The value lies above 0x7FFFFFFF, so reading the hexadecimal digits back must cope with the top
  // bit being set.
  EXPECT_EQ(back->Number(), kModuleError);
  EXPECT_EQ(back->Source(), "Bridgeway.CVBConnection");
  EXPECT_EQ(back->Description(), "Modul nicht gefunden.");
  // Small numbers are written without leading zeros.
  EXPECT_EQ(AutomationError(9, "VBIDE", "Subscript out of range").Text(), "0x9 VBIDE: Subscript out of range");
  // In order: nothing at all, no digits, nothing after the number, digits that are not
  // hexadecimal, no 0x prefix, no colon after the source, and an empty source.
  for (const char* text : {"", "0x", "0x12", "0xZZ a: b", "800403EB a: b", "0x1 a b", "0x1 : b"}) {
    EXPECT_FALSE(AutomationError::FromText(text)) << text;
  }
}

}  // namespace
}  // namespace tessaline::ide
