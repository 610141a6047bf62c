// The extension's pure pieces: where a copied selection lies in the module, and the settings
// files read without Qt.
#include <gtest/gtest.h>

#include "basic_ide_view.h"
#include "ini_settings.h"

namespace tintpress::office {
namespace {

using tessaline::ide::Selection;

TEST(LocateSelection, WholeLinesWhereverTheCaretStands) {
  const std::vector<std::string> lines{"Sub a()", "x = 1", "x = 1", "End Sub"};
  struct Case {
    std::string selected;
    int caret_line;
    Selection expected;
  } cases[] = {
      {"", 3, {3, 1, 3, 1}},                // nothing selected: the caret only
      {"= 1", 3, {3, 1, 3, 2}},             // inside one line: the line the caret is in
      {"= 1", 2, {2, 1, 2, 2}},             // the same text elsewhere: still the caret's line
      {"1\nx =", 3, {2, 1, 3, 2}},          // made forwards: the caret at its end
      {"1\r\nx =", 2, {2, 1, 3, 2}},        // made backwards: the caret at its start
      {"End", 9, {4, 1, 4, 2}},             // a caret line out of step: found in the module
      {"nirgends", 2, {2, 1, 2, 2}},        // not found: the caret's line
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LocateSelection(lines, c.selected, c.caret_line), c.expected) << c.selected;
  }
}

TEST(IniValue, SectionsKeysAndQuotes) {
  const std::string ini = "[General]\nBeautyfy=1\n[Settings]\r\n Beautyfy = 0 \r\nHeaderText=\"a, \\\"b\\\"\"\nTabLen\n";
  EXPECT_EQ(IniValue(ini, "Settings", "Beautyfy"), "0");
  EXPECT_EQ(IniValue(ini, "General", "Beautyfy"), "1");
  EXPECT_EQ(IniValue(ini, "Settings", "HeaderText"), "a, \"b\"");
  EXPECT_EQ(IniValue(ini, "Settings", "TabLen"), std::nullopt);
  EXPECT_EQ(IniValue(ini, "Colors", "Words"), std::nullopt);
  EXPECT_EQ(IniValue("", "Settings", "x"), std::nullopt);
}

}  // namespace
}  // namespace tintpress::office
