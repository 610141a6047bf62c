// The texts of a VBA project: code pages and the PROJECT stream's module lines.
#include <gtest/gtest.h>

#include <string>

#include "tessaline/ide/ovba/code_page.h"
#include "tessaline/ide/ovba/ovba_error.h"
#include "tessaline/ide/ovba/project_stream.h"

namespace tessaline::ide::ovba {
namespace {

// Each case pairs raw bytes and a code page with the UTF-8 expected. Bad input is replaced or
// passed on rather than refused: 0x81 in 1252 becomes U+0081, and in "\xC3(" the lead byte without
// its follower becomes U+FFFD while the "(" after it survives.
TEST(CodePage, DecodesToUtf8) {
  struct Case {
    std::string bytes;
    std::uint16_t code_page;
    std::string utf8;
  } cases[] = {
      {"\xC4\xD6\xDC\xE4\xF6\xFC\xDF \x80", 1252, "ÄÖÜäöüß €"},
      {"\xCF\xF0\xE8\xE2\xE5\xF2", 1251, "Привет"},
      {"\x83\x82\x83\x57\x83\x85\x81\x5B\x83\x8B", 932, "モジュール"},
      {"Mod\x9Aul", 10000, "Modöul"},
      {"caf\xC3\xA9", 65001, "café"},
      // Bytes the code page leaves undefined, and a cut-off double-byte character.
      {"a\x81z", 1252, "a\u0081z"},
      {"a\x83", 932, "a\uFFFD"},
      {"\xC3(", 65001, "\uFFFD("},
  };
  for (const Case& c : cases) EXPECT_EQ(CodePageToUtf8(c.bytes, c.code_page), c.utf8) << c.utf8;
  // The length 6 is spelled out because the literal holds NULs. 3D D8 is the code unit 0xD83D, a
  // high surrogate with no partner, hence U+FFFD.
  EXPECT_EQ(Utf16LeToUtf8(std::string("M\0\xF6\0\x3D\xD8", 6)), "Mö\uFFFD");
  EXPECT_THROW(CodePageToUtf8("x", 4711), OvbaError);
}

TEST(ProjectStream, ModuleLinesGiveTheKinds) {
  const std::string text =
      "ID=\"{8D807122-0657-42C8-BC6F-4B5FD08031C9}\"\r\n"
      "Document=ThisWorkbook/&H00000000\r\n"
      "Module=Module1\r\n"
      "Class=Klasse\r\n"
      "BaseClass=UserForm1\r\n"
      "Package={AC9F2F90-E877-11CE-9F68-00AA00574A4F}\r\n"
      "module=Klein\n"
      "Document=Tabelle1/&H00000000\r\n"
      "Name=\"VBAProject\"\r\n"
      "Module=\r\n"
      "\r\n"
      "[Workspace]\r\n"
      "Module=NachDemAbschnitt\r\n";
  const std::vector<ProjectModuleLine> lines = ReadProjectModules(text);
  // Six of the lines name modules. The ID, Package and Name lines, the Module line with an empty
  // name and the one after [Workspace] must not count. The lower-case key and the bare \n ending
  // are accepted, and "/&H00000000" is cut off the document names.
  ASSERT_EQ(lines.size(), 6u);
  const std::pair<std::string, ModuleKind> expected[] = {
      {"ThisWorkbook", ModuleKind::Document}, {"Module1", ModuleKind::Standard},
      {"Klasse", ModuleKind::Class},          {"UserForm1", ModuleKind::Form},
      {"Klein", ModuleKind::Standard},        {"Tabelle1", ModuleKind::Document}};
  for (std::size_t k = 0; k < lines.size(); ++k) {
    EXPECT_EQ(lines[k].name, expected[k].first);
    EXPECT_EQ(lines[k].kind, expected[k].second);
  }
}

}  // namespace
}  // namespace tessaline::ide::ovba
