// `tintpress range` on a workbook the test saves as .xlsx; the program starts its own office.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "office_fixture.h"
#include "tintpress_run.h"
#include "test_workbook.h"

namespace tessaline::office {
namespace {

using testing::ProgramRun;

// Runs the `range` command of the built program as a child process and checks its exit status, its
// two output streams and the files it writes. The suite saves one workbook before the first test,
// and the tests share it together with its folder. That folder's config directory is also where
// the program finds its settings, so a Quorlix.ini written by a test affects every later run until
// it is rewritten or removed.
class TintpressRangeTest : public testing::OfficeTest {
 protected:
  static void SetUpTestSuite() {
    StartOffice({});
    folder_ = std::filesystem::temp_directory_path() / ("tintpress-range-cli-" + std::to_string(getpid()));
    // Clears what an earlier process with the same id may have left behind.
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_ / "config");
    const auto document = NewHiddenDocument(Office().Desktop(), "scalc");
    testing::FillTestWorkbook(document);
    testing::SaveAsXlsx(document, folder_ / "book.xlsx");
    CloseDocument(document);
  }
  static void TearDownTestSuite() {
    std::filesystem::remove_all(folder_);
    // This function hides the base class's static one of the same name, so the shared teardown
    // runs only because it is called here.
    OfficeTest::TearDownTestSuite();
  }

  static ProgramRun Tintpress(const std::string& arguments) { return testing::RunTintpress(arguments, folder_); }

  static std::string Read(const std::filesystem::path& file) { return testing::ReadFile(file); }

  // The single quotes keep the path one shell word even when it contains spaces.
  static std::string Book() { return "'" + (folder_ / "book.xlsx").string() + "'"; }

  static inline std::filesystem::path folder_;
};

TEST_F(TintpressRangeTest, HtmlWithFormulasAndComments) {
  const ProgramRun run = Tintpress("range " + Book() + " A1:E8 --sheet Daten --to html --with-formulas --comments");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("<table id=\"tbld\""), std::string::npos);
  EXPECT_NE(run.out.find("colspan=\"2\""), std::string::npos);
  EXPECT_NE(run.out.find("id=\"cmt1\""), std::string::npos);
  EXPECT_NE(run.out.find("<tr><td>A7:B8</td>"), std::string::npos);
  EXPECT_NE(run.out.find("src=\"https://tessaline.example.org/html/js/dyn_table.js\""), std::string::npos);
  // E1 holds this text, so finding it would mean that the hidden column had reached the HTML.
  EXPECT_EQ(run.out.find("hidden column"), std::string::npos);
}

TEST_F(TintpressRangeTest, EveryKindToAFileAndTheScriptSettings) {
  // The stream is a temporary that closes at the end of the statement, so the settings are on disk
  // before the program starts.
  std::ofstream(folder_ / "config" / "Quorlix.ini") << "[Settings]\nScriptAddress=dyn_table.js\n";
  const auto page = folder_ / "out" / "page.html";
  std::filesystem::create_directories(page.parent_path());
  ProgramRun run = Tintpress("range " + Book() + " A1:D3 --to html --comments -o '" + page.string() + "'");
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string html = Read(page);
  // Searching backwards from position 0 can match only at the very start, which makes this a
  // prefix check.
  EXPECT_EQ(html.rfind("<!doctype html public", 0), 0u);
  EXPECT_NE(html.find("src=\"dyn_table.js\""), std::string::npos);
  EXPECT_NE(Read(page.parent_path() / "dyn_table.js").find("function showhide("), std::string::npos);

  // Each kind's writer and wrapper have their own tests; here the file of one plain kind.
  const auto csv = folder_ / "out" / "range.csv";
  run = Tintpress("range " + Book() + " A1:D3 --to csv --delimiter , -o '" + csv.string() + "'");
  ASSERT_EQ(run.status, 0) << run.err;
  // Every row ends with a delimiter. The field with quotes is quoted and its inner quotes are
  // doubled, while the leading blanks of "  lead" stay without quoting.
  EXPECT_EQ(Read(csv), "1,2,3,6,\r\n3,4,1,\"<b>&\"\"x\"\"\",\r\n4,merged,,  lead,\r\n");

  // Opening the file truncates it, so ScriptAddress no longer applies to the next run.
  std::ofstream(folder_ / "config" / "Quorlix.ini") << "[Settings]\nInlineScript=1\n";
  run = Tintpress("range " + Book() + " A1:B2 --to html --tracking");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out.rfind("<script type=\"text/javascript\">", 0), 0u);
  // Later tests share this config folder and expect the default settings.
  std::filesystem::remove(folder_ / "config" / "Quorlix.ini");
}

TEST_F(TintpressRangeTest, ClearErrors) {
  // Status 2 is for an unknown or missing kind; status 1 is for a file, address, sheet, office or
  // output path that fails. Each message need only occur somewhere in the error text.
  const struct {
    std::string arguments;
    int status;
    const char* message;
  } cases[] = {
      {"range /nonexistent/book.xlsx A1:B2 --to html", 1, "no such file"},
      {"range " + Book() + " A1:B --to html", 1, "not a range address"},
      {"range " + Book() + " A1:B2 --to pdf", 2, "unknown kind"},
      {"range " + Book() + " A1:B2", 2, "--to KIND is missing"},
      {"range " + Book() + " A1:B2 --to csv --sheet Nope", 1, "no sheet Nope"},
      {"range --office pipe,name=tessaline_nobody_" + std::to_string(getpid()) + " --to html", 1, "no office"},
      {"range " + Book() + " A1:B2 --to csv -o /nonexistent/folder/x.csv", 1, "/nonexistent/folder/x.csv"},
  };
  for (const auto& c : cases) {
    const ProgramRun run = Tintpress(c.arguments);
    EXPECT_EQ(run.status, c.status) << c.arguments << "\n" << run.err;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << c.arguments << "\n" << run.err;
  }
  EXPECT_EQ(Tintpress("range --help").status, 0);
}

}  // namespace
}  // namespace tessaline::office
