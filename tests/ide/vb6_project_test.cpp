/*
 * Opens VB6 project files from disk and checks the resulting object model: component order and
 * names, code text, members and errors. The first tests read a fixed project from the test data;
 * those on the Vb6ProjectFiles fixture write small projects into a temporary folder, to reach
 * damaged or missing files. Each goes from OpenVb6Project through the active project and its
 * components to a code module. An unreadable module shows up only at that last step, whereas a
 * missing project file makes the opening itself throw.
 */
#include "tessaline/ide/vb6_project.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "tessaline/ide/automation_error.h"

namespace tessaline::ide {
namespace {

// TESSALINE_TEST_DATA is a macro that must be defined as a path string when this is compiled.
const std::filesystem::path kProject = std::filesystem::path(TESSALINE_TEST_DATA) / "vb6" / "Pruefprojekt.vbp";

// The whole code of a module, joined by CRLF with no line end after the last line.
std::string All(CodeModule& module) { return module.Lines(1, module.CountOfLines()); }

TEST(Vb6Project, ComponentsInTheOrderOfTheProjectFileWithTheirNames) {
  const auto vbe = OpenVb6Project(kProject);
  EXPECT_EQ(vbe->Name(), "Microsoft Visual Basic");
  VBProject* project = vbe->ActiveVBProject();
  ASSERT_NE(project, nullptr);
  EXPECT_EQ(project->Name(), "Prüfprojekt");
  // The project reports an absolute path without dot parts, so the expected path gets the same
  // treatment; the test data path may be relative.
  EXPECT_EQ(project->FileName(), std::filesystem::absolute(kProject).lexically_normal().string());
  VBComponents& components = project->VBComponents();
  ASSERT_EQ(components.Count(), 3);  // the [Zusatz] section's Module= is an add-in's, not the project's
  EXPECT_EQ(components.Item(1).Name(), "Formular1");
  EXPECT_EQ(components.Item(2).Name(), "Modul1");
  EXPECT_EQ(components.Item(3).Name(), "Konstanten");
  // Opening a project shows no code pane.
  EXPECT_EQ(vbe->ActiveCodePane(), nullptr);
}

TEST(Vb6Project, CodeAsTheCodeWindowShowsItWithUmlautsKept) {
  const auto vbe = OpenVb6Project(kProject);
  VBComponents& components = vbe->ActiveVBProject()->VBComponents();
  // The text begins at Option Explicit, with no form description or Attribute lines before it. The
  // blanks before the final End Sub belong to the code and must survive.
  EXPECT_EQ(All(components.Item("Formular1").CodeModule()),
            "Option Explicit\r\n"
            "Private mTitel As String\r\n"
            "\r\n"
            "Public Property Get Titel() As String\r\n"
            "    Titel = mTitel\r\n"
            "End Property\r\n"
            "\r\n"
            "Public Property Let Titel(ByVal Wert As String)\r\n"
            "    mTitel = Wert\r\n"
            "End Property\r\n"
            "\r\n"
            "' Schließt das Formular\r\n"
            "Private Sub Befehl1_Click()\r\n"
            "    Unload Me\r\n"
            "    End Sub");
  // The lower-case name finds Konstanten.
  CodeModule& klasse = components.Item("konstanten").CodeModule();
  EXPECT_EQ(klasse.Lines(1, 2), "Option Explicit\r\n' Nur Deklarationen: Größen in Millimetern");
  // With no procedure in the module, its declaration section reaches down to the last line.
  EXPECT_EQ(klasse.CountOfDeclarationLines(), klasse.CountOfLines());
  CodeModule& modul = components.Item("Modul1").CodeModule();
  EXPECT_EQ(modul.Lines(1, 3), "Option Explicit\r\n' Zähler für die Größe\r\nPrivate mZähler As Long, mGröße As Double");
  EXPECT_EQ(modul.CountOfDeclarationLines(), 4);
  const std::vector<Member> expected = {{"mZähler", MemberType::Variable, 3},
                                        {"mGröße", MemberType::Variable, 3},
                                        {"Maß", MemberType::Const, 4},
                                        {"Summe", MemberType::Method, 7},
                                        {"Prüfe", MemberType::Method, 11}};
  EXPECT_EQ(modul.Members(), expected);
}

// Gives each test a folder of its own for the project files it writes, and removes it with
// everything inside afterwards.
class Vb6ProjectFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test name keep test runs going on at the same time out of each
    // other's folders.
    folder_ = std::filesystem::temp_directory_path() /
              ("vb6_project_test_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }
  void Write(const std::string& name, const std::string& bytes) {
    // Binary mode keeps line ends and single bytes exactly as given. The temporary stream closes
    // at the end of the statement, so the file is complete before a project is opened.
    std::ofstream(folder_ / name, std::ios::binary) << bytes;
  }
  std::filesystem::path folder_;
};

TEST_F(Vb6ProjectFiles, AMissingOrUnreadableModuleIsThatComponentsErrorAlone) {
  // Module and Class entries carry a name before the semicolon, the Form entry only a path with a
  // backslash. The Class entry points at sub, which is created below as a folder.
  Write("p.vbp", "Module=Fehlt; fehlt.bas\r\nForm=Weg\\Form9.frm\r\nClass=Ordner; sub\r\nModule=Gut; gut.bas\r\n");
  Write("gut.bas", "Attribute VB_Name = \"Gut\"\nSub A() ' Grüße\nEnd Sub\n");  // LF line ends, UTF-8
  std::filesystem::create_directory(folder_ / "sub");
  const auto vbe = OpenVb6Project(folder_ / "p.vbp");
  VBComponents& components = vbe->ActiveVBProject()->VBComponents();
  ASSERT_EQ(components.Count(), 4);
  // Without a Name entry the project takes its name from the file, p.vbp.
  EXPECT_EQ(vbe->ActiveVBProject()->Name(), "p");
  // No name can be read from the missing form, so it comes from the path: Weg\Form9.frm gives
  // Form9, which needs the backslash treated as a folder separator.
  EXPECT_EQ(components.Item(2).Name(), "Form9");
  // Pairs of component index and expected error number; a folder in place of a file is an access
  // error, not a missing file.
  const std::pair<int, std::int32_t> broken[] = {{1, kFileNotFound}, {2, kFileNotFound}, {3, kFileAccessError}};
  for (const auto& [index, number] : broken) {
    try {
      components.Item(index).CodeModule();
      // Reached only if CodeModule did not throw. It records the failure and lets the loop go on
      // to the next component.
      ADD_FAILURE() << index;
    } catch (const IdeError& error) {
      EXPECT_EQ(error.Number(), number);
      EXPECT_NE(error.Message().find(components.Item(index).Name() + ": cannot read "), std::string::npos)
          << error.Message();
    }
  }
  // The good module is unaffected by its broken neighbours: its Attribute line is gone, LF has
  // become CRLF and the UTF-8 umlaut is intact.
  EXPECT_EQ(All(components.Item(4).CodeModule()), "Sub A() ' Grüße\r\nEnd Sub");
}

TEST_F(Vb6ProjectFiles, HeadersThatEndEarlyOrNeverAndAProjectFileThatIsMissing) {
  Write("p.vbp", "Name=\"P\"\nForm=a.frm\nForm=b.frm\nDesigner=c.dsr\nUserControl=d.ctl\n");
  Write("a.frm", "VERSION 5.00\r\nBegin VB.Form A\r\n  Begin VB.Label L\r\n");  // the block never ends
  Write("b.frm", "VERSION 5.00\r\n");
  // Here the block is closed, so the name is taken from the Attribute line and only the code after
  // it remains.
  Write("c.dsr", "VERSION 5.00\r\nBegin {AC0714F6-3D04-11D1-AE7D-00A0C90F26F4} Verbinder\r\nEnd\r\n"
                 "Attribute VB_Name = \"Verbinder\"\r\nOption Explicit\r\n");
  // The byte E4 followed by a quote is not valid UTF-8, so it has to be read as Windows-1252,
  // where it is ä. This file also has no header, so its code starts at the first line.
  Write("d.ctl", std::string("Sub X()\r\n  Dim s As String: s = \"\xe4\"\r\nEnd Sub\r\n"));  // Windows-1252
  const auto vbe = OpenVb6Project(folder_ / "p.vbp");
  VBComponents& components = vbe->ActiveVBProject()->VBComponents();
  ASSERT_EQ(components.Count(), 4);
  // A header that never ends leaves a module without lines, not an error.
  EXPECT_EQ(components.Item(1).CodeModule().CountOfLines(), 0);
  EXPECT_EQ(components.Item(2).CodeModule().CountOfLines(), 0);
  EXPECT_EQ(components.Item(3).Name(), "Verbinder");
  EXPECT_EQ(All(components.Item(3).CodeModule()), "Option Explicit");
  EXPECT_EQ(components.Item(4).CodeModule().Lines(2, 1), "  Dim s As String: s = \"ä\"");
  EXPECT_THROW(OpenVb6Project(folder_ / "nichts.vbp"), IdeError);
}

}  // namespace
}  // namespace tessaline::ide
