/*
 * Checks WorkbenchSettings against an in-memory store: the defaults it answers with when nothing
 * is stored, how it reads stored text as booleans, colours, a folder and a file list, and what
 * text it writes. Each test makes its own store, so no stored value passes from one to another.
 * Several tests write into the store behind the settings object and expect its next answer to
 * follow, so values must be read at each call and not kept from construction.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "core/workbench_settings.h"

namespace tessaline::workbench {
namespace {

namespace key = settings;

TEST(WorkbenchSettings, DefaultsWhenNothingIsStored) {
  platform::MemorySettings store;
  const WorkbenchSettings s(store);
  EXPECT_EQ(s.Integer(key::kTabLen), 4);
  EXPECT_TRUE(s.Bool(key::kLinked));
  EXPECT_FALSE(s.Bool(key::kTexthigh));
  EXPECT_EQ(s.String(key::kFont), "Courier New");
  EXPECT_EQ(s.Integer(key::kSize), 10);
  EXPECT_EQ(s.Integer(key::kSchema), 1);
  EXPECT_EQ(s.Integer(key::kWarning), 1);
  EXPECT_EQ(s.ColorValue(key::kWords), 0xFF0000u);
  EXPECT_EQ(s.ColorValue(key::kComments), 0x008000u);
  EXPECT_EQ(s.ColorValue(key::kStrings), 0x0000C0u);
  EXPECT_EQ(s.ColorValue(key::kSQL), 0xFF00FFu);
  EXPECT_EQ(s.ColorValue(key::kNormal), 0u);
  EXPECT_EQ(s.String(key::kTitel), "Dokumentation");
  EXPECT_FALSE(s.Bool(key::kBorder));
}

TEST(WorkbenchSettings, BooleansReadAsWrittenAndNumbers) {
  platform::MemorySettings store;
  WorkbenchSettings s(store);
  const std::pair<const char*, bool> rows[] = {
      {"True", true}, {"False", false}, {"true", true}, {"FALSE", false},
      {"0", false},   {"1", true},      {"-1", true},   {"7", true},
      {"junk", true},  // unreadable: the default of Linked
  };
  // Words count in any of the cases listed and numbers by being zero or not, so "-1" is true.
  for (const auto& [text, expected] : rows) {
    store.Write("Settings", "Linked", text);
    EXPECT_EQ(s.Bool(key::kLinked), expected) << text;
  }
  s.SetBool(key::kTexthigh, true);
  EXPECT_EQ(store.Read("Settings", "Texthigh"), "True");
  s.SetBool(key::kTexthigh, false);
  EXPECT_EQ(store.Read("Settings", "Texthigh"), "False");
}

TEST(WorkbenchSettings, ColoursAreDecimalText) {
  platform::MemorySettings store;
  WorkbenchSettings s(store);
  s.SetInteger(key::kWords, 255);
  EXPECT_EQ(store.Read("Colors", "Words"), "255");
  EXPECT_EQ(s.ColorValue(key::kWords), 255u);
  // Neither a negative number nor a word is a colour: both give the default, not the 255 stored
  // before.
  store.Write("Colors", "Words", "-5");
  EXPECT_EQ(s.ColorValue(key::kWords), 0xFF0000u);
  store.Write("Colors", "Words", "blue");
  EXPECT_EQ(s.ColorValue(key::kWords), 0xFF0000u);
}

TEST(WorkbenchSettings, OutputFolderDefaultsToTheUserDataFolder) {
  platform::MemorySettings store;
  WorkbenchSettings s(store);
  const char* old = std::getenv("XDG_DATA_HOME");
  // Copied before setenv, which may invalidate the pointer; afterwards `old` is only compared with
  // null, to tell an unset variable from an empty one.
  const std::string saved = old ? old : "";
  ::setenv("XDG_DATA_HOME", "/tmp/tessaline-data-test", 1);
  EXPECT_EQ(s.OutputFolder(), "/tmp/tessaline-data-test/Tessaline/Ausgabe/");
  if (old) {
    ::setenv("XDG_DATA_HOME", saved.c_str(), 1);
  } else {
    ::unsetenv("XDG_DATA_HOME");
  }
  // A stored folder without a final slash comes back with one.
  s.SetString(key::kAusgabe, "/srv/docs");
  EXPECT_EQ(s.OutputFolder(), "/srv/docs/");
}

TEST(WorkbenchSettings, RecentFilesNewestFirstEachOnceAtMostEight) {
  platform::MemorySettings store;
  WorkbenchSettings s(store);
  EXPECT_TRUE(s.RecentFiles().empty());
  for (int i = 1; i <= 10; ++i) s.AddRecentFile("/f" + std::to_string(i));
  // The ten additions left /f10 down to /f3, so moving /f5 to the front pushes nothing out.
  s.AddRecentFile("/f5");  // opened again: first, and only once
  const std::vector<std::string> expected{"/f5", "/f10", "/f9", "/f8", "/f7", "/f6", "/f4", "/f3"};
  EXPECT_EQ(s.RecentFiles(), expected);
  // A hand-edited file with a gap and a twin reads as the list it means.
  store.Write("RecentFiles", "File2", "");
  // The gap took the place of /f10 and the twin that of /f9, so both are gone and the later /f5 is
  // dropped.
  store.Write("RecentFiles", "File3", "/f5");
  EXPECT_EQ(s.RecentFiles(), (std::vector<std::string>{"/f5", "/f8", "/f7", "/f6", "/f4", "/f3"}));
}

}  // namespace
}  // namespace tessaline::workbench
