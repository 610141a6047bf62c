// The spreadsheet add-in on Calc through UNO: its commands on the test workbook with the
// settings varied, options left over from the command before, the target folder of a workbook
// never saved, and `tintpress cell-command`, which starts an office of its own.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <com/sun/star/frame/XModel.hpp>

#include "calc/calc_application.h"
#include "designers/xlzorvadsr.h"
#include "office_fixture.h"
#include "tintpress_run.h"
#include "tessaline/platform/settings_store.h"
#include "test_workbook.h"

namespace tintpress {
namespace {

namespace fs = std::filesystem;
using css::uno::Reference;
using css::uno::UNO_QUERY_THROW;

// Drives the add-in's buttons against a Calc document and checks the clipboard text, the files
// written and the folder proposed. Connect ties a CalcApplication and the designer to the selected
// range, Set changes the store beneath the settings, and Click runs one command. Settings, adapter
// and designer are new for each test, while the folder with the saved workbook lasts for the
// suite. The last test runs the built program on that workbook instead. ClipboardServices keeps
// the text last copied and ignores dialogs and printing.
struct ClipboardServices : AddinServices {
  std::string clipboard;
  void ShowSettings() override {}
  void ShowAbout() override {}
  void PrintCode(const std::string&, const std::string&) override {}
  void StringToClipboard(const std::string& text) override { clipboard = text; }
};

std::string Slurp(const fs::path& file) { return tessaline::office::testing::ReadFile(file); }

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

class XlzorvadsrCalcTest : public tessaline::office::testing::OfficeTest {
 protected:
  static void SetUpTestSuite() {
    StartOffice({});
    // The process id keeps test processes that run side by side out of each other's folders.
    folder_ = fs::temp_directory_path() / ("xlzorvadsr-calc-" + std::to_string(getpid()));
    fs::remove_all(folder_);
    fs::create_directories(folder_ / "config");
    fs::create_directories(folder_ / "out");
    const auto document = tessaline::office::NewHiddenDocument(Office().Desktop(), "scalc");
    tessaline::office::testing::FillTestWorkbook(document);
    tessaline::office::testing::SaveAsXlsx(document, folder_ / "book.xlsx");
    tessaline::office::CloseDocument(document);
  }
  static void TearDownTestSuite() {
    fs::remove_all(folder_);
    OfficeTest::TearDownTestSuite();
  }

  // Connects the add-in to `document` with A1:E8 of "Daten" selected; the input box answers
  // `answer_` (the proposal while it is empty) and keeps the proposal.
  void Connect(const Reference<css::lang::XComponent>& document) {
    // The query throws if the document lacks the interface, so a wrong document fails here and not
    // later on a null reference.
    const Reference<css::frame::XModel> model(document, UNO_QUERY_THROW);
    SelectRange(model, "Daten", "A1:E8");
    // The callback reads `answer_` at each call, so a test can change the answer after connecting.
    calc_ = std::make_unique<CalcApplication>(
        Office().Context(), model, [this](std::string_view, std::string_view, std::string_view proposal) {
          proposal_ = proposal;
          return answer_.empty() ? std::string(proposal) : answer_;
        });
    // The last argument is the folder proposed for a workbook that has no path of its own.
    designer_ = std::make_unique<XLZORVADSR>(settings_, services_, folder_ / "Ausgabe");
    designer_->AddinInstance_OnConnection(*calc_);
    ASSERT_EQ(designer_->LastError(), "");
  }
  // Commands report failure through LastError, so it is checked after each click; otherwise a
  // failed command would show up only as odd output.
  void Click(int button) {
    designer_->Popup()->CommandBar()->Control(button)->Execute();
    EXPECT_EQ(designer_->LastError(), "") << "button " << button;
  }
  // The value goes into the store after the designer was built, and the tests expect the next
  // click to follow it. Settings therefore have to be read when a command runs, not kept from the
  // time of connection.
  void Set(const tessaline::platform::SettingKey& key, const std::string& value) { store_.Write(key.section, key.key, value); }

  void TearDown() override {
    // The designer was connected to `*calc_`, so it goes before the adapter, and both go before
    // the base class cleans up.
    designer_.reset();
    calc_.reset();
    OfficeTest::TearDown();
  }

  static inline fs::path folder_;
  tessaline::platform::MemorySettings store_;
  tessaline::platform::MemorySettings workbench_;
  // Built from the two stores, so it must stay declared after them: members are initialized in the
  // order of declaration.
  QuorlixSettings settings_{store_, workbench_};
  ClipboardServices services_;
  std::unique_ptr<CalcApplication> calc_;
  std::unique_ptr<XLZORVADSR> designer_;
  std::string answer_;
  std::string proposal_;
};

TEST_F(XlzorvadsrCalcTest, TheCommandsOnTheWorkbookWithTheSettingsVaried) {
  Connect(Load(folder_ / "book.xlsx"));
  // The XML command is enabled: the adapter offers the range's spreadsheet-XML value.
  EXPECT_TRUE(designer_->Popup()->CommandBar()->Control(6)->Enabled());

  // Defaults: grid, headers, no title, no tracking, comments or reflection.
  Click(1);
  std::string html = services_.clipboard;
  EXPECT_TRUE(Has(html, "<table id=\"tbld\" border=\"1\""));
  EXPECT_TRUE(Has(html, "#EBEBEB"));
  EXPECT_FALSE(Has(html, "javascript:showhide('tbld')"));
  EXPECT_FALSE(Has(html, "onmouseover"));
  EXPECT_FALSE(Has(html, "id=\"cmt"));
  EXPECT_FALSE(Has(html, "<form"));
  // What goes to the clipboard ends with its own footer.
  EXPECT_TRUE(html.ends_with(ClipboardFooter()));

  Set(settings::kTitleText, "   ");
  Set(settings::kName, "1");
  Set(settings::kGrid, "0");
  Set(settings::kHeaders, "0");
  Set(settings::kCellTracking, "1");
  Set(settings::kComments, "1");
  Set(settings::kReflection, "1");
  Click(1);
  html = services_.clipboard;
  EXPECT_TRUE(Has(html, ">Daten</a><br>"));  // blanks as the title: the sheet's name
  EXPECT_TRUE(Has(html, "<table id=\"tbld\" border=\"0\""));
  EXPECT_FALSE(Has(html, "#EBEBEB"));
  EXPECT_TRUE(Has(html, "onmouseover"));
  EXPECT_TRUE(Has(html, "id=\"cmt"));
  EXPECT_TRUE(Has(html, "<form"));
  // This is the default heading of the formula list, which command 2 prints in the last test.
  // Command 1 must not list formulas.
  EXPECT_FALSE(Has(html, "Formeln der Tabelle"));

  Set(settings::kFormulaText, "Rechnungen");
  Set(settings::kArrayFormulaText, "Matrix");
  Set(settings::kTitleText, "Quartal");
  Set(settings::kComments, "0");
  Set(settings::kReflection, "0");
  Click(2);
  html = services_.clipboard;
  EXPECT_TRUE(Has(html, ">Quartal</a><br>"));
  EXPECT_TRUE(Has(html, "Rechnungen"));
  EXPECT_TRUE(Has(html, "Matrix"));
  EXPECT_TRUE(Has(html, "A7:B8"));
  // The click before this one produced comment ids, so this shows that switching comments off
  // takes effect in the same session.
  EXPECT_FALSE(Has(html, "id=\"cmt"));

  // Command 3 after command 2 lists the formulas, after command 1 not; the file is named after
  // the workbook, in the folder answered without its two trailing slashes.
  answer_ = (folder_ / "out").string() + "//";
  Click(3);
  // For a saved workbook the proposal is the workbook's own folder, with a trailing slash.
  EXPECT_EQ(proposal_, folder_.string() + "/");
  const fs::path page = folder_ / "out" / "book.htm";
  EXPECT_TRUE(Has(Slurp(page), "Rechnungen"));
  Click(1);
  Click(3);
  EXPECT_FALSE(Has(Slurp(page), "Rechnungen"));
  // Also shows that the page was read: Slurp gives an empty text for a file it cannot open, and
  // that alone would satisfy the check above.
  EXPECT_TRUE(Has(Slurp(page), "<!doctype html public"));

  Set(settings::kDelimiter, "|");
  Click(4);
  // The delimited file does include the hidden column, and its rows end with a delimiter.
  EXPECT_TRUE(Slurp(folder_ / "out" / "book.csv").starts_with("1|2|3|6|hidden column|\r\n"));
  Click(5);
  // The delimiter set above has no effect here: values are padded with blanks and each is followed
  // by a tab.
  EXPECT_TRUE(Slurp(folder_ / "out" / "book.txt").starts_with("1                   \t2                   \t"));
  Click(6);
  const std::string xml = Slurp(folder_ / "out" / "book.xml");
  EXPECT_TRUE(Has(xml, "<Worksheet ss:Name=\"Daten\">"));
  // The references are relative to the cell holding the formula. In C1 they mean A1 and B1, and 1
  // + 2 gives the 3 in the third place of the first row.
  EXPECT_TRUE(Has(xml, "ss:Formula=\"=RC[-2]+RC[-1]\""));
}

TEST_F(XlzorvadsrCalcTest, AWorkbookNeverSavedProposesTheOutputFolder) {
  const auto document = NewCalc();
  tessaline::office::testing::FillTestWorkbook(document);
  Connect(document);
  // The name of an unsaved document is not fixed by the test, so it is asked for and used to build
  // the expected file name.
  const std::string title = calc_->ActiveWorkbookName();
  EXPECT_EQ(calc_->ActiveWorkbookPath(), "");
  Click(4);
  EXPECT_EQ(proposal_, (folder_ / "Ausgabe").string() + "/");
  // `answer_` is empty, so the proposal is accepted as it stands. The suite never creates
  // "Ausgabe", so the file also shows that the command makes the folder.
  EXPECT_TRUE(fs::exists(folder_ / "Ausgabe" / (title + ".csv"))) << title;
}

using tessaline::office::testing::ProgramRun;
constexpr auto* Tintpress = &tessaline::office::testing::RunTintpress;

TEST_F(XlzorvadsrCalcTest, TintpressCellCommand) {
  // The quotes belong to the settings file's syntax, not to the value: the file below is separated
  // by bare commas.
  std::ofstream(folder_ / "config" / "Quorlix.ini") << "[Settings]\nDelimiter=\",\"\nName=1\nTitleText=\"  \"\n";
  const std::string book = "'" + (folder_ / "book.xlsx").string() + "'";
  ProgramRun run = Tintpress("cell-command 2 " + book + " A1:D3 --sheet Daten --stdout", folder_);
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(Has(run.out, ">Daten</a><br>"));
  EXPECT_TRUE(Has(run.out, "Formeln der Tabelle"));
  EXPECT_TRUE(Has(run.out, "Tabelle eingefügt mit"));

  fs::create_directories(folder_ / "cli");
  // `--answer` takes the place of the input box, and the path of the written file is then printed
  // to standard output.
  run = Tintpress("cell-command 4 " + book + " A1:B2 --sheet Daten --answer '" + (folder_ / "cli").string() + "/'", folder_);
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, (folder_ / "cli" / "book.csv").string() + "\n");
  EXPECT_EQ(Slurp(folder_ / "cli" / "book.csv"), "1,2,\r\n3,4,\r\n");

  // An empty answer writes nothing; a bad command line is a usage error.
  run = Tintpress("cell-command 5 " + book + " A1:B2 --answer ''", folder_);
  EXPECT_EQ(run.status, 0) << run.err;
  // The workbook's own folder is the one that would be proposed, so a file written in spite of the
  // empty answer would appear here.
  EXPECT_FALSE(fs::exists(folder_ / "book.txt"));
  EXPECT_EQ(Tintpress("cell-command 9 " + book + " A1:B2", folder_).status, 2);
  // ZZZZ is column 475254, past the last column of a sheet. The command line is well formed, so
  // this is a failure with status 1 and not a usage error.
  EXPECT_EQ(Tintpress("cell-command 4 " + book + " A1:ZZZZ9", folder_).status, 1);
}

}  // namespace
}  // namespace tintpress
