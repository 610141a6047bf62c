// dlgSettings over real widgets (offscreen): what a fresh user sees, what OK stores.
#include "qt/dlg_settings.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace tintpress {
namespace {

// Every dialog in a test works on the same `settings_`, so a second dialog shows what the first
// one stored. The stores are in memory and start empty for each test.
class DlgSettingsTest : public ::testing::Test {
 protected:
  template <class Widget>
  Widget* Find(dlgSettings& dialog, const char* name) {
    auto* widget = dialog.findChild<Widget*>(QLatin1String(name));
    // An `EXPECT` and not an `ASSERT`, because GoogleTest's fatal assertions need a function that
    // returns void. The name is printed to show which control is missing.
    EXPECT_NE(widget, nullptr) << name;
    return widget;
  }
  // Empty when the key was never written, which the tests tell apart from a stored empty string.
  std::optional<std::string> Stored(const char* key) { return store_.Read("Settings", key); }

  tessaline::platform::MemorySettings store_, workbench_;
  // Declared after both stores because members are initialised in declaration order and this one
  // is built from them.
  QuorlixSettings settings_{store_, workbench_};
};

TEST_F(DlgSettingsTest, AFreshUserSeesTheDefaults) {
  dlgSettings dialog(settings_);
  EXPECT_EQ(dialog.windowTitle(), " Einstellungen");
  EXPECT_TRUE(Find<QRadioButton>(dialog, "Option3")->isChecked());
  EXPECT_EQ(Find<QRadioButton>(dialog, "Option3")->text(), "&Keinen");
  // Text1 holds the custom title and can be edited only while Option1 is chosen.
  EXPECT_FALSE(Find<QLineEdit>(dialog, "Text1")->isEnabled());
  EXPECT_EQ(Find<QLineEdit>(dialog, "Text2")->text(), "100000");
  EXPECT_EQ(Find<QLineEdit>(dialog, "Text3")->text(), ";");
  // Cell tracking is off, so its Xor factor is too.
  EXPECT_FALSE(Find<QLineEdit>(dialog, "Text2")->isEnabled());
  EXPECT_FALSE(Find<QLabel>(dialog, "Label1")->isEnabled());
  const std::set<QString> checked_by_default = {"Check3", "Check4", "Check6", "Check8"};
  int boxes = 0;
  for (QCheckBox* box : dialog.findChildren<QCheckBox*>()) {
    ++boxes;
    // Checks both directions: the four listed boxes must be ticked and the others must not be.
    EXPECT_EQ(box->isChecked(), checked_by_default.count(box->objectName()) == 1) << box->objectName().toStdString();
  }
  // Fixes the number of boxes, so an added or removed one is noticed even if its default is off.
  EXPECT_EQ(boxes, 13);
  EXPECT_EQ(Find<QCheckBox>(dialog, "Check1")->toolTip(), QString::fromUtf8("Fügt Links zur MSDN in den Quellcode ein"));
  EXPECT_EQ(Find<QCheckBox>(dialog, "Check3")->text(), QString::fromUtf8("&Zeilen- und Spaltenüberschriften"));
  EXPECT_EQ(Find<QLineEdit>(dialog, "Text3")->toolTip(), QString::fromUtf8("Das Trennzeichen für CSV-Dateien"));
  EXPECT_EQ(Find<QPushButton>(dialog, "CancelButton")->text(), "&Abbrechen");
  QStringList frames;
  for (QGroupBox* frame : dialog.findChildren<QGroupBox*>()) frames << frame->title();
  // Sorted so that the comparison does not depend on the order in which the frames were created.
  frames.sort();
  EXPECT_EQ(frames, QStringList({"Drucken/Header", "Quellcodedarstellung VBA", "Tabellendarstellung Excel"}));
}

TEST_F(DlgSettingsTest, EnablingFollowsTheChoices) {
  dlgSettings dialog(settings_);
  // `click()` behaves like a user's click and emits the signals, which is what the enabling of the
  // other controls is tested through.
  Find<QRadioButton>(dialog, "Option1")->click();
  EXPECT_TRUE(Find<QLineEdit>(dialog, "Text1")->isEnabled());
  Find<QRadioButton>(dialog, "Option2")->click();
  EXPECT_FALSE(Find<QLineEdit>(dialog, "Text1")->isEnabled());
  // Check2 is off for a fresh user, so one click turns it on and enables the factor and its label
  // together.
  Find<QCheckBox>(dialog, "Check2")->click();
  EXPECT_TRUE(Find<QLineEdit>(dialog, "Text2")->isEnabled());
  EXPECT_TRUE(Find<QLabel>(dialog, "Label1")->isEnabled());
}

TEST_F(DlgSettingsTest, OkStoresEveryControlAndCancelNothing) {
  {
    dlgSettings dialog(settings_);
    // The same kind of edits are made here and then cancelled, so the checks after the block show
    // that changing a control writes nothing by itself.
    Find<QCheckBox>(dialog, "Check1")->click();
    Find<QLineEdit>(dialog, "Text2")->setText(" 12x ");
    Find<QLineEdit>(dialog, "Text3")->setText("");
    Find<QPushButton>(dialog, "CancelButton")->click();
  }
  EXPECT_FALSE(Stored("MSDNLink"));
  EXPECT_FALSE(Stored("XorFaktor"));

  dlgSettings dialog(settings_);
  Find<QCheckBox>(dialog, "Check1")->click();
  // Check3 starts out ticked, so this click clears it and "Headers" is stored as "0". Check1
  // starts out clear and goes the other way.
  Find<QCheckBox>(dialog, "Check3")->click();
  Find<QLineEdit>(dialog, "Text2")->setText(" 12x ");
  Find<QLineEdit>(dialog, "Text3")->setText("");
  Find<QLineEdit>(dialog, "Text4")->setText("  Tabelle 1  ");
  Find<QLineEdit>(dialog, "Text6")->setText("   ");
  Find<QRadioButton>(dialog, "Option2")->click();
  Find<QPushButton>(dialog, "OKButton")->click();
  // The stored number does not follow the button's name: Option3 is "0", Option2 is "1" and
  // Option1 is "2".
  EXPECT_EQ(Stored("HeaderState"), "1");
  EXPECT_EQ(Stored("MSDNLink"), "1");
  EXPECT_EQ(Stored("Headers"), "0");
  // The test never touches this setting, yet it is stored, because OK writes unchanged values as
  // well.
  EXPECT_EQ(Stored("Grid"), "1");
  EXPECT_EQ(Stored("Reflection"), "0");
  EXPECT_EQ(Stored("XorFaktor"), " 12x ");  // as typed: nothing is checked
  EXPECT_EQ(Stored("Delimiter"), "");
  // Unlike the factor, the title loses its outer spaces before it is stored.
  EXPECT_EQ(Stored("TitleText"), "Tabelle 1");
  EXPECT_EQ(Stored("FormulaText"), "");
  // An empty optional is not equal to "", so this also proves that the key was written.
  EXPECT_EQ(Stored("ArrayFormulaText"), "");
}

TEST_F(DlgSettingsTest, ACustomTitleIsKeptUnderKeinen) {
  {
    dlgSettings dialog(settings_);
    // Option1 comes first because the title can be edited only under it. The switch to Option3
    // then checks that the text survives being disabled.
    Find<QRadioButton>(dialog, "Option1")->click();
    Find<QLineEdit>(dialog, "Text1")->setText("Mein Projekt ");
    Find<QRadioButton>(dialog, "Option3")->click();
    Find<QPushButton>(dialog, "OKButton")->click();
  }
  EXPECT_EQ(Stored("HeaderState"), "0");
  // The trailing space stays, so this title is not trimmed as "TitleText" is.
  EXPECT_EQ(Stored("HeaderText"), "Mein Projekt ");
  {
    // Reopened under "Keinen", then "Benutzerdefiniert": the title is there, and stays.
    dlgSettings dialog(settings_);
    EXPECT_TRUE(Find<QRadioButton>(dialog, "Option3")->isChecked());
    Find<QRadioButton>(dialog, "Option1")->click();
    EXPECT_EQ(Find<QLineEdit>(dialog, "Text1")->text(), "Mein Projekt ");
    Find<QPushButton>(dialog, "OKButton")->click();
  }
  EXPECT_EQ(Stored("HeaderState"), "2");
  EXPECT_EQ(Stored("HeaderText"), "Mein Projekt ");
  dlgSettings dialog(settings_);
  // State "2" alone must bring back both the choice and the enabled title field, without a click.
  EXPECT_TRUE(Find<QRadioButton>(dialog, "Option1")->isChecked());
  EXPECT_TRUE(Find<QLineEdit>(dialog, "Text1")->isEnabled());
}

}  // namespace
}  // namespace tintpress
