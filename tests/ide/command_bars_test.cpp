// The command-bar model: adding before an index, finding by caption, click sinks, deleting,
// and what a control answers once it is gone.
#include "tessaline/ide/command_bars.h"

#include <gtest/gtest.h>

#include "tessaline/ide/ide_error.h"

namespace tessaline::ide {
namespace {

// Bars and controls count from 1. Control and Item throw for an unknown index or name, while
// FindControl answers null, so a caller can test for a caption without catching anything.
TEST(CommandBars, BarsByIndexAndNameControlsByIndexAndCaption) {
  const auto bars = MakeVbaCommandBars();
  EXPECT_EQ(bars->Item(1)->Name(), "Menüleiste");
  EXPECT_EQ(bars->Item("Code Window")->Name(), "Code Window");
  EXPECT_THROW(bars->Item(0), IdeError);
  EXPECT_THROW(bars->Item("Nirgends"), IdeError);
  const auto menu_bar = bars->Item(1);
  EXPECT_EQ(menu_bar->Control("E&xtras")->Index(), 8);
  EXPECT_EQ(menu_bar->FindControl("Extras"), nullptr);  // captions match exactly
  EXPECT_THROW(menu_bar->Control("Extras"), IdeError);
  EXPECT_THROW(menu_bar->Control(menu_bar->Count() + 1), IdeError);
  // With this caption passed to MakeVbaCommandBars, the menu bar has no such control.
  EXPECT_EQ(MakeVbaCommandBars("E&xtras")->Item(1)->FindControl("E&xtras"), nullptr);
}

TEST(CommandBars, AddBeforeAnIndexAndAtTheEnd) {
  CommandBars bars;
  const auto bar = bars.Add("Leiste");
  bar->Add(ControlType::Button)->SetCaption("a");
  bar->Add(ControlType::Button)->SetCaption("c");
  // Going in before index 2 moves c from place 2 to 3. The last argument is what Temporary()
  // answers below.
  const auto b = bar->Add(ControlType::Popup, 2, true);
  b->SetCaption("b");
  b->SetBeginGroup(true);
  b->CommandBar()->Add(ControlType::Button)->SetCaption("b1");
  // Each line holds depth, caption, group mark and type, parted by tabs. The contents of a popup
  // follow it directly, one level deeper, before the next control of the outer bar.
  EXPECT_EQ(MenuTree(*bar), "1\ta\t-\tbutton\n1\tb\tgroup\tpopup\n2\tb1\t-\tbutton\n1\tc\t-\tbutton\n");
  EXPECT_EQ(b->Index(), 2);
  EXPECT_TRUE(b->Temporary());
  // The bar holds three controls, so 5 lies beyond even the place after the last one.
  EXPECT_THROW(bar->Add(ControlType::Button, 5), IdeError);
  EXPECT_THROW(bar->Control("a")->CommandBar(), IdeError);  // a button has no bar
}

TEST(CommandBars, ClickSinksRunInOrderUnlessDisabledOrDisconnected) {
  CommandBars bars;
  const auto button = bars.Add("Leiste")->Add(ControlType::Button);
  std::string clicks;
  const int first = button->AddClickHandler([&](CommandBarControl&, bool&, bool&) { clicks += "1"; });
  button->AddClickHandler([&](CommandBarControl&, bool&, bool& cancel) {
    clicks += "2";
    cancel = true;
  });
  // The result stays true although the second sink sets cancel.
  EXPECT_TRUE(button->Execute());
  button->RemoveClickHandler(first);
  button->Execute();
  button->SetEnabled(false);
  EXPECT_FALSE(button->Execute());
  // The first Execute adds 12, the second only 2 because the first sink is gone, and the disabled
  // button adds nothing.
  EXPECT_EQ(clicks, "122");
}

TEST(CommandBars, ADeletedControlAndEverythingInItAnswerWithAnError) {
  CommandBars bars;
  const auto bar = bars.Add("Leiste");
  const auto popup = bar->Add(ControlType::Popup);
  popup->SetCaption("p");
  const auto inner_bar = popup->CommandBar();
  const auto inner = inner_bar->Add(ControlType::Button);
  int clicks = 0;
  inner->AddClickHandler([&](CommandBarControl& control, bool&, bool&) {
    ++clicks;
    control.Delete();  // a sink may delete its own control
  });
  // The sink deletes the control while Execute is still running on it, so Execute must get through
  // that. The handle held here stays usable afterwards, but only to learn that the control is
  // gone.
  inner->Execute();
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(inner->Deleted());
  EXPECT_THROW(inner->Execute(), IdeError);
  // The popup's bar outlives its last control and simply becomes empty.
  EXPECT_EQ(inner_bar->Count(), 0);
  // Deleting a popup's bar deletes the popup; a bar of its own stays.
  inner_bar->Delete();
  EXPECT_TRUE(popup->Deleted());
  // The deleted popup has also left the outer bar, which itself goes on answering.
  EXPECT_EQ(bar->Count(), 0);
  // Deleting a second time is an error, not a silent no-op.
  EXPECT_THROW(popup->Delete(), IdeError);
  EXPECT_THROW(inner_bar->Count(), IdeError);
  EXPECT_THROW(bar->Delete(), IdeError);
}

}  // namespace
}  // namespace tessaline::ide
