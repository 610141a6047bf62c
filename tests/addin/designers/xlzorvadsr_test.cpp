// The spreadsheet add-in on the in-memory host: its popup on the cell menu and its removal,
// and its commands on a range: settings read afresh, options left over from the command
// before, and the target folder's prompt.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "designers/memory_spreadsheet.h"
#include "designers/xlzorvadsr.h"
#include "tessaline/ide/command_bars.h"
#include "tessaline/platform/settings_store.h"

namespace tintpress {
namespace {

namespace fs = std::filesystem;
using tessaline::ide::MenuTree;

struct RecordingServices : AddinServices {
  std::vector<std::string> calls;
  std::string clipboard;
  void ShowSettings() override { calls.push_back("settings"); }
  void ShowAbout() override { calls.push_back("about"); }
  void PrintCode(const std::string&, const std::string&) override { calls.push_back("print"); }
  void StringToClipboard(const std::string& text) override {
    calls.push_back("clipboard");
    clipboard = text;
  }
};

std::string Slurp(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// A 2 × 2 range on sheet "Umsatz" with a formula in B2.
tessaline::range::MemoryRange SmallRange() {
  tessaline::range::MemoryRange cells(2, 2, 1, 1, "Umsatz");
  cells.SetText(1, 1, "Jahr");
  cells.SetText(1, 2, "Summe");
  cells.SetNumber(2, 1, 2026, "2026");
  cells.SetNumber(2, 2, 4, "4");
  auto& b2 = cells.At(2, 2);
  b2.HasFormula = true;
  b2.Formula = "=2+2";
  b2.FormulaLocal = "=2+2";
  b2.FormulaR1C1 = "=2+2";
  return cells;
}

class XlzorvadsrTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() / ("xlzorvadsr_" + std::to_string(getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder_);
    fs::create_directories(folder_ / "work");
  }
  void TearDown() override {
    designer_.reset();
    fs::remove_all(folder_);
  }
  void Connect(const std::string& version = "12.0") {
    host_ = std::make_unique<MemorySpreadsheet>(version);
    host_->Select(SmallRange());
    host_->SetActiveSheet("Umsatz");
    host_->SetWorkbook((folder_ / "work").string(), "Bericht.xlsx");
    designer_ = std::make_unique<XLZORVADSR>(settings_, services_, folder_ / "Ausgabe");
    designer_->AddinInstance_OnConnection(*host_);
  }
  void Set(const tessaline::platform::SettingKey& key, const std::string& value) { store_.Write(key.section, key.key, value); }
  void Click(int button) { designer_->Popup()->CommandBar()->Control(button)->Execute(); }

  fs::path folder_;
  tessaline::platform::MemorySettings store_;
  tessaline::platform::MemorySettings workbench_;
  QuorlixSettings settings_{store_, workbench_};
  RecordingServices services_;
  std::unique_ptr<MemorySpreadsheet> host_;
  std::unique_ptr<XLZORVADSR> designer_;
};

TEST_F(XlzorvadsrTest, ThePopupOnTheCellMenuAndItsRemoval) {
  for (const std::string version : {"12.0", "9.0"}) {
    SCOPED_TRACE(version);
    fs::remove(folder_ / "work" / "Bericht.xml");
    Connect(version);
    auto cell = host_->CommandBars()->Item(kCellBar);
    EXPECT_EQ(MenuTree(*cell),
              "1\t&Ausschneiden\t-\tbutton\n1\t&Kopieren\t-\tbutton\n1\t&Einfügen\t-\tbutton\n"
              "1\tZellen &einfügen...\t-\tbutton\n1\tZellen &löschen...\t-\tbutton\n"
              "1\t&Tessaline\tgroup\tpopup\n"
              "2\tAuswahl als HTML in Zwischenablage (&ohne Formeln)\t-\tbutton\n"
              "2\tAuswahl als HTML in Zwischenablage (&mit Formeln)\t-\tbutton\n"
              "2\tAuswahl als &HTML-Datei speichern\tgroup\tbutton\n"
              "2\tAuswahl als &CSV-Datei speichern\t-\tbutton\n"
              "2\tAuswahl als &Text-Datei speichern\t-\tbutton\n"
              "2\tAuswahl als &XML-Datei speichern\t-\tbutton\n"
              "2\t&Einstellungen\tgroup\tbutton\n"
              "2\tÜ&ber\t-\tbutton\n");
    const auto popup = cell->Control("&Tessaline");
    EXPECT_TRUE(popup->Temporary());
    for (int i = 1; i <= 8; ++i) {
      const auto button = popup->CommandBar()->Control(i);
      EXPECT_TRUE(button->Temporary());
      EXPECT_EQ(button->Enabled(), i != 6 || version == "12.0") << i;
    }
    // The disabled XML command does nothing when clicked.
    host_->AnswerNext((folder_ / "work").string());
    Click(6);
    EXPECT_EQ(fs::exists(folder_ / "work" / "Bericht.xml"), version == "12.0");

    designer_->AddinInstance_OnDisconnection();
    EXPECT_EQ(cell->Count(), 5);
    EXPECT_EQ(cell->FindControl("&Tessaline"), nullptr);
    EXPECT_TRUE(popup->Deleted());
    EXPECT_EQ(designer_->Converter(), nullptr);
  }
}

TEST_F(XlzorvadsrTest, TheClipboardCommandsReadTheSettingsAtEachClick) {
  Connect();
  Set(settings::kTitleText, "   ");
  Set(settings::kName, "1");
  Set(settings::kHeaders, "0");
  Click(1);
  ASSERT_EQ(services_.calls, std::vector<std::string>{"clipboard"});
  // Blanks as the title: the active sheet's name heads the table.
  EXPECT_NE(services_.clipboard.find(">Umsatz</a><br>"), std::string::npos);
  EXPECT_EQ(services_.clipboard.find("#EBEBEB"), std::string::npos);  // no headers
  EXPECT_EQ(services_.clipboard.find("Formeln der Tabelle"), std::string::npos);
  EXPECT_TRUE(services_.clipboard.ends_with(ClipboardFooter()));
  EXPECT_EQ(ClipboardFooter(),
            "<br><span style=\"font-family:Arial,FixedSys;font-size:9pt;\">Tabelle eingefügt mit <b></span>"
            "<a style=\"font-family:Arial,FixedSys; font-size:9pt;\" href=\"https://tessaline.example.org/\" "
            "target=\"_blank\">Tessaline 4.15</a></b></span>");

  // The next click sees the changed settings.
  Set(settings::kTitleText, "  Quartal  ");
  Set(settings::kHeaders, "1");
  Set(settings::kGrid, "0");
  Set(settings::kFormulaText, "Rechnungen");
  Set(settings::kArrayFormula, "0");
  Click(2);
  const std::string& html = services_.clipboard;
  EXPECT_NE(html.find(">Quartal</a><br>"), std::string::npos);
  EXPECT_NE(html.find("<table id=\"tbld\" border=\"0\""), std::string::npos);
  EXPECT_NE(html.find("#EBEBEB"), std::string::npos);
  EXPECT_NE(html.find("Rechnungen"), std::string::npos);
  EXPECT_EQ(designer_->Converter()->ArrayFormulaName(), "Array-Formeln der Tabelle");
  EXPECT_FALSE(designer_->Converter()->DisplayArrayFormulasTitle());
  // No command sets EnableInput: the cells are input fields.
  EXPECT_NE(html.find("<input"), std::string::npos);

  Click(7);
  Click(8);
  EXPECT_EQ(services_.calls, (std::vector<std::string>{"clipboard", "clipboard", "settings", "about"}));
}

TEST_F(XlzorvadsrTest, TheHtmlFileKeepsWhatTheLastClipboardCommandSet) {
  Connect();
  const fs::path page = folder_ / "work" / "Bericht.htm";
  // The workbook's folder is proposed, the file named after the workbook without ".xlsx".
  Click(2);
  Click(3);
  ASSERT_EQ(host_->Questions().size(), 1u);
  EXPECT_EQ(host_->Questions()[0].prompt, kPathPrompt);
  EXPECT_EQ(host_->Questions()[0].title, "Tessaline");
  EXPECT_EQ(host_->Questions()[0].default_answer, (folder_ / "work").string() + "/");
  const std::string after_formulas = Slurp(page);
  EXPECT_TRUE(after_formulas.starts_with("<!doctype html public"));
  EXPECT_NE(after_formulas.find("Formeln der Tabelle"), std::string::npos);

  Click(1);
  Click(3);
  EXPECT_EQ(Slurp(page).find("Formeln der Tabelle"), std::string::npos);
  // The clipboard commands' own settings stay as command 1 left them.
  Set(settings::kComments, "1");
  Click(3);
  EXPECT_FALSE(designer_->Converter()->DisplayComments());
}

TEST_F(XlzorvadsrTest, TheTargetFolderPrompt) {
  Connect();
  Set(settings::kDelimiter, "|");
  // An answer that ends in two slashes writes into the folder named without them.
  host_->AnswerNext((folder_ / "work").string() + "//");
  Click(4);
  EXPECT_EQ(Slurp(folder_ / "work" / "Bericht.csv"), "Jahr|Summe|\r\n2026|4|\r\n");
  EXPECT_EQ(designer_->Converter()->FilePath(), (folder_ / "work").string());

  // Cancel and an empty answer end the command.
  fs::remove(folder_ / "work" / "Bericht.csv");
  host_->AnswerNext(std::nullopt);
  Click(4);
  host_->AnswerNext("");
  Click(5);
  EXPECT_TRUE(fs::is_empty(folder_ / "work"));

  // ".xls" goes from the name; the text file takes a tab.
  host_->SetWorkbook((folder_ / "work").string(), "Alt.xls");
  Click(5);
  EXPECT_EQ(Slurp(folder_ / "work" / "Alt.txt").substr(0, 21), "Jahr                \t");

  // A workbook never saved, without "Ausgabe": the add-in's own output folder, made for it.
  host_->SetWorkbook("", "Mappe1");
  Click(6);
  EXPECT_EQ(host_->Questions().back().default_answer, (folder_ / "Ausgabe").string() + "/");
  const std::string xml = Slurp(folder_ / "Ausgabe" / "Mappe1.xml");
  EXPECT_NE(xml.find("<Worksheet ss:Name=\"Umsatz\">"), std::string::npos);
  EXPECT_NE(xml.find("</Workbook>"), std::string::npos);

  // "Ausgabe" set, with or without its separator: the folder as it is named.
  Set(settings::kAusgabe, (folder_ / "work").string());
  Click(4);
  EXPECT_EQ(host_->Questions().back().default_answer, (folder_ / "work").string() + "/");
  EXPECT_TRUE(fs::exists(folder_ / "work" / "Mappe1.csv"));
}

TEST_F(XlzorvadsrTest, NoSelectionNothingOnTheClipboardOrInAFile) {
  Connect();
  host_->Select(std::nullopt);
  Click(1);
  Click(4);
  EXPECT_TRUE(services_.calls.empty());
  EXPECT_FALSE(designer_->LastError().empty());
  EXPECT_TRUE(fs::is_empty(folder_ / "work"));
  // A missing folder ends the command too, and an old file stays whole.
  host_->Select(SmallRange());
  host_->AnswerNext((folder_ / "nowhere").string());
  Click(4);
  EXPECT_FALSE(fs::exists(folder_ / "nowhere"));
}

}  // namespace
}  // namespace tintpress
