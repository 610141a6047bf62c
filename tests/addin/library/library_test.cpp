// libtintpress.so as a host loads it: the exported API works, the rest stays inside, and it
// can be loaded and closed again.
#include <dlfcn.h>

#include <gtest/gtest.h>

#include "../core/snippet_goldens.h"
#include "tessaline/platform/settings_store.h"
#include "tintpress/ctintpress.h"

namespace tintpress {
namespace {

TEST(Library, CTintpressThroughTheExportedApi) {
  tessaline::platform::MemorySettings store, workbench;
  std::string clipboard;
  CTintpress tintpress(TintpressHost{&store, &workbench, [&](const std::string& text) { clipboard = text; }, false});
  EXPECT_TRUE(tintpress.Activated());
  EXPECT_EQ(tintpress.FontType(), "");
  store.Write("Settings", "Font", "Courier New");
  EXPECT_EQ(tintpress.FontType(), "Courier New");
  EXPECT_EQ(tintpress.CommandText(Command::Html, Ide::VB6, test::kModule), test::Joined(test::kFontLines, "<BR>\r\n"));
  EXPECT_EQ(tintpress.CreateCodeCSS(test::kModule), test::Joined(test::kCssLines, "<br />\r\n"));
  // The colours go on to the engine.
  EXPECT_EQ(tintpress.ColorKeyword(), 0xFF0000u);
  tintpress.SetColorKeyword(0x0000FF);
  EXPECT_EQ(tintpress.CreateCodeHTML("Dim"), "<FONT COLOR=#FF0000>Dim</FONT><BR>\r\n");
  EXPECT_FALSE(tintpress.TextHighlighting());
  tintpress.SetTextHighlighting(true);
  EXPECT_NE(tintpress.CreateCodeHTML("x = \"a\"").find("<FONT COLOR=#C00000>\"a\"</FONT>"), std::string::npos);
  EXPECT_EQ(tintpress.PrepareCode(Ide::VBA, "Sub a()\r\nx\r\nEnd Sub"), "Sub a()\r\nx\r\nEnd Sub");
  store.Write("Settings", "Beautyfy", "1");
  EXPECT_EQ(tintpress.PrepareCode(Ide::VBA, "Sub a()\r\nx\r\nEnd Sub"), "Sub a()\r\n    x\r\nEnd Sub\r\n");
  tintpress.StringToClipboard("<b>x</b>");
  EXPECT_EQ(clipboard, "<b>x</b>");
  EXPECT_THROW(CTintpress(TintpressHost{}), std::invalid_argument);
}

TEST(Library, ExportsOnlyItsApiAndClosesCleanly) {
  void* library = ::dlopen(TINTPRESS_LIBRARY, RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(library, nullptr) << ::dlerror();
  EXPECT_NE(::dlsym(library, "_ZN9tintpress11HaveDisplayEv"), nullptr);  // tintpress::HaveDisplay()
  // tessaline::HexColor(unsigned) of the engine inside it, and a core function.
  EXPECT_EQ(::dlsym(library, "_ZN9tessaline8HexColorB5cxx11Ej"), nullptr);
  EXPECT_EQ(::dlsym(library, "_ZN9tintpress9ParseBoolESt17basic_string_viewIcSt11char_traitsIcEE"), nullptr);
  EXPECT_EQ(::dlclose(library), 0);
}

}  // namespace
}  // namespace tintpress
