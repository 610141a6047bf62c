// The add-in's settings: defaults, the string-to-Boolean reading, and the engine they make.
#include "core/quorlix_settings.h"

#include <gtest/gtest.h>

#include "core/addin_engine.h"

namespace tintpress {
namespace {

// A number reads as true unless it is zero; a sign, a fraction and blanks around it are accepted.
// "1x" begins like a number but gives no value, so the text has to be readable as a whole.
TEST(QuorlixSettings, BooleansReadAsTheLibraryReadsThem) {
  const struct {
    const char* text;
    // Unreadable text has a result of its own, std::nullopt, so a caller can tell it from a real
    // false.
    std::optional<bool> value;
  } cases[] = {
      {"1", true},     {"0", false},     {"-1", true},  {"2.5", true}, {" 1 ", true},
      {"True", true},  {"true", true},   {"TRUE", true}, {"False", false}, {"0.0", false},
      {"", std::nullopt}, {"ja", std::nullopt}, {"1x", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseBool(c.text), c.value) << c.text;
}

TEST(QuorlixSettings, DefaultsOfAFreshUserAndWhatIsStored) {
  // Both stores start empty, so the reads before the first SetBool can only give defaults.
  tessaline::platform::MemorySettings store, workbench;
  QuorlixSettings settings(store, workbench);
  const struct {
    SettingKey key;
    bool value;
  } booleans[] = {
      {settings::kBeautyfy, false},   {settings::kMSDNLink, false}, {settings::kBorder, false},
      {settings::kCellTracking, false}, {settings::kHeaders, true}, {settings::kGrid, true},
      {settings::kName, false},       {settings::kFormula, true},   {settings::kArrayFormula, true},
      {settings::kXML, false},        {settings::kColFormulas, false}, {settings::kComments, false},
      {settings::kReflection, false}, {settings::kTexthigh, false},
  };
  for (const auto& b : booleans) EXPECT_EQ(settings.Bool(b.key), b.value) << b.key.key;
  EXPECT_EQ(settings.String(settings::kXorFaktor), "100000");
  EXPECT_EQ(settings.String(settings::kDelimiter), ";");
  EXPECT_EQ(settings.String(settings::kHeaderState), "0");
  EXPECT_EQ(settings.String(settings::kFont), "");
  EXPECT_EQ(settings.Integer(settings::kTabLen), 4);
  // Blue sits in the high byte and red in the low one: 0xFF0000 is the blue that HTML writes as
  // #0000FF, and 0x0000C0 is a dark red.
  EXPECT_EQ(settings.ColorValue(settings::kWords), 0xFF0000u);
  EXPECT_EQ(settings.ColorValue(settings::kCommentColor), 0x008000u);
  EXPECT_EQ(settings.ColorValue(settings::kStrings), 0x0000C0u);
  EXPECT_EQ(settings.ColorValue(settings::kSQL), 0xFF00FFu);

  // The default is true, so reading false afterwards proves that the stored value wins. It is
  // stored as the digit "0", not as a word.
  settings.SetBool(settings::kHeaders, false);
  EXPECT_EQ(store.Read("Settings", "Headers"), "0");
  EXPECT_FALSE(settings.Bool(settings::kHeaders));
  store.Write("Settings", "Grid", "nonsense");  // unreadable: the default
  // This default is true, so code that took unreadable text for false would fail here.
  EXPECT_TRUE(settings.Bool(settings::kGrid));
  // Colours are stored as decimal text, such as "255", so a colour's name is unreadable and the
  // default stands.
  store.Write("Colors", "Words", "blue");
  EXPECT_EQ(settings.ColorValue(settings::kWords), 0xFF0000u);
}

TEST(AddInEngine, TakesItsColoursAndSwitchesFromTheSettings) {
  tessaline::platform::MemorySettings store, workbench;
  QuorlixSettings settings(store, workbench);
  auto fresh = MakeAddInEngine(settings);
  EXPECT_EQ(fresh->Variant(), tessaline::EngineVariant::AddIn);
  EXPECT_EQ(fresh->ColorKeyword(), 0xFF0000u);  // blue
  EXPECT_EQ(fresh->ColorComment(), 0x008000u);  // green
  EXPECT_EQ(fresh->ColorString(), 0x0000C0u);   // dark red
  EXPECT_EQ(fresh->ColorSQL(), 0xFF00FFu);      // magenta
  EXPECT_EQ(fresh->ColorNormal(), 0u);
  EXPECT_FALSE(fresh->TextHighlighting());
  EXPECT_FALSE(fresh->SQLHighlighting());

  // Four different values, so that two colours swapped on the way to the engine would show.
  store.Write("Colors", "Words", "255");
  store.Write("Colors", "Comments", "1");
  store.Write("Colors", "Strings", "2");
  store.Write("Colors", "SQL", "3");
  store.Write("Settings", "Texthigh", "1");
  // The SQL switch is the workbench's, not the library's own.
  store.Write("Settings", "SQLhigh", "True");
  EXPECT_FALSE(MakeAddInEngine(settings)->SQLHighlighting());
  // Same section, key and text as in the write before; only the store differs, and now the switch
  // is on.
  workbench.Write("Settings", "SQLhigh", "True");
  auto set = MakeAddInEngine(settings);
  EXPECT_EQ(set->ColorKeyword(), 255u);
  EXPECT_EQ(set->ColorComment(), 1u);
  EXPECT_EQ(set->ColorString(), 2u);
  EXPECT_EQ(set->ColorSQL(), 3u);
  EXPECT_TRUE(set->TextHighlighting());
  EXPECT_TRUE(set->SQLHighlighting());
}

}  // namespace
}  // namespace tintpress
