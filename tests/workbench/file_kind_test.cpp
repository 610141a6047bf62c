#include <gtest/gtest.h>

#include <optional>

#include "core/file_kind.h"
#include "tessaline/text_encoding.h"

namespace tessaline::workbench {
namespace {

using A = FileKind::Action;

TEST(FileKind, ExtensionDecidesByItsLeadingCharacters) {
  struct Row {
    const char* path;
    FileEntry entry;
    A action;
    int schema;
    const char* marker;
  };
  const Row rows[] = {
      {"Main.java", FileEntry::OpenDialog, A::Highlight, 9, ""},
      {"index.php3", FileEntry::OpenDialog, A::Highlight, 10, ""},
      {"x.CPP", FileEntry::OpenDialog, A::Highlight, 5, ""},
      {"x.h", FileEntry::OpenDialog, A::Highlight, 5, ""},
      {"x.c", FileEntry::OpenDialog, A::Highlight, 5, ""},
      {"x.pas", FileEntry::OpenDialog, A::Highlight, 3, ""},
      {"x.vb", FileEntry::OpenDialog, A::Highlight, 2, ""},
      {"site.css", FileEntry::OpenDialog, A::Highlight, 4, ""},
      {"x.pl", FileEntry::OpenDialog, A::Highlight, 6, ""},
      {"Module1.bas", FileEntry::HighlightFile, A::Highlight, 1, "Attribute VB_Name"},
      {"Form1.frm", FileEntry::OpenDialog, A::Highlight, 1, "Attribute VB_Exposed"},
      {"Class1.cls", FileEntry::OpenDialog, A::Highlight, 1, "Attribute VB_Exposed"},
      // vbs: classic Visual Basic from the command line, VB.Net (by "VB") in the open dialog.
      {"run.vbs", FileEntry::HighlightFile, A::Highlight, 1, "Attribute VB_Name"},
      {"run.vbs", FileEntry::OpenDialog, A::Highlight, 2, ""},
      {"page.html", FileEntry::OpenDialog, A::PlainText, 0, ""},
      {"notes.txt", FileEntry::OpenDialog, A::PlainText, 0, ""},
      {"app.rc", FileEntry::OpenDialog, A::PlainText, 0, ""},
      {"x.xyz", FileEntry::OpenDialog, A::Nothing, 0, ""},
      {"Makefile", FileEntry::OpenDialog, A::Nothing, 0, ""},
      {"/tmp/dir.bas/readme", FileEntry::OpenDialog, A::Nothing, 0, ""},
  };
  for (const Row& r : rows) {
    const FileKind kind = FileKindOf(r.path, r.entry);
    EXPECT_EQ(kind.action, r.action) << r.path;
    EXPECT_EQ(kind.schema, r.schema) << r.path;
    EXPECT_EQ(kind.header_marker, r.marker) << r.path;
  }
}

TEST(FileKind, ModuleHeaderIsStrippedThroughItsMarkerLine) {
  const std::u32string form =
      U"VERSION 5.00\r\nBegin VB.Form Form1\r\nEnd\r\nAttribute VB_Name = \"Form1\"\r\n"
      U"Attribute VB_Exposed = False\r\nOption Explicit\r\n";
  const auto stripped = [](std::u32string text, std::string_view marker) -> std::optional<std::u32string> {
    if (!StripModuleHeader(text, marker)) return std::nullopt;
    return text;
  };
  EXPECT_EQ(stripped(form, "Attribute VB_Exposed"), U"Option Explicit\r\n");
  EXPECT_EQ(stripped(U"Attribute VB_Name = \"M\"", "Attribute VB_Name"), U"");
  // Without its marker the text stays as it was.
  EXPECT_EQ(stripped(U"Option Explicit\r\n", "Attribute VB_Name"), std::nullopt);
  // In its own buffer: the room a decoded text has for its tabs stays.
  std::u32string roomy = form;
  roomy.reserve(form.size() + 100);
  const std::size_t room = roomy.capacity();
  ASSERT_TRUE(StripModuleHeader(roomy, "Attribute VB_Name"));
  EXPECT_EQ(roomy, U"Attribute VB_Exposed = False\r\nOption Explicit\r\n");
  EXPECT_EQ(roomy.capacity(), room);
  // On a document: its line ends were made pairs when it was set, the code keeps them.
  RichTextDocument document;
  document.SetText(U"Attribute VB_Name = \"M\"\nOption Explicit\nDim a\r");
  StripModuleHeader(document, "Attribute VB_Name");
  EXPECT_EQ(document.Text(), U"Option Explicit\r\nDim a\r\n");
  EXPECT_TRUE(document.LineEndsPaired());
  // Without its marker the document stays as it was, colours included.
  document.ColorRange(0, 6, 0xFF0000);
  StripModuleHeader(document, "Attribute VB_Exposed");
  EXPECT_EQ(document.Text(), U"Option Explicit\r\nDim a\r\n");
  EXPECT_EQ(document.FormatAt(0).color, Color{0xFF0000});
  // A narrow text loses its header as a wide one does and stays narrow (no wide copy).
  const std::pair<std::string, std::string> narrow_cases[] = {
      {"VERSION 5.00\r\nAttribute VB_Exposed = False\r\nGr\xFC\xDF x\r\n", "Gr\xFC\xDF x\r\n"},
      {"Attribute VB_Exposed = False", ""},
      {"Attribute VB_Exposed\r", ""},
      {"Option Explicit\r\n", "Option Explicit\r\n"},
  };
  for (const auto& [text, code] : narrow_cases) {
    RichTextDocument narrow;
    narrow.SetPairedNarrowText(std::string(text));
    StripModuleHeader(narrow, "Attribute VB_Exposed");
    EXPECT_TRUE(narrow.IsNarrow()) << text;
    EXPECT_EQ(narrow.NarrowText(), code) << text;
  }
}

}  // namespace
}  // namespace tessaline::workbench
