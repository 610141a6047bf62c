// tessaline --backup excel|word against a real headless office: a workbook with a VBA project
// and a text document with a Basic module, backed up into SQLite files read back here.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "basic_documents.h"
#include "code_database/text_scrambling.h"
#include "database_reader.h"
#include "office_fixture.h"

namespace tessaline::office {
namespace {

namespace fs = std::filesystem;
using tessaline::testing::ReadRows;
using tessaline::testing::Rows;
using workbench::code_database::ScrambleText;

// Runs the command line program as a child process against the suite's office. The tests share one
// folder, so files written by one test are still there for the next.
class OfficeBackupTest : public testing::OfficeTest {
 protected:
  static void SetUpTestSuite() {
    // The office must run first: storing Brief.odt below needs its desktop.
    OfficeTest::SetUpTestSuite();
    std::string pattern = (fs::temp_directory_path() / "tessaline-backup-XXXXXX").string();
    // mkdtemp writes the folder's real name over the XXXXXX, so the pattern has to be a writable
    // string.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
    testing::MakeXlsm(folder_);
    testing::StoreBasicDocument(Office().Desktop(), "swriter", "writer8", folder_ / "Brief.odt",
                                {{"Textmodul", "Function Anrede(n)\n  Anrede = \"Grüß \" & n\nEnd Function\n"}});
  }
  static void TearDownTestSuite() {
    // With an error code remove_all reports a failure without throwing, so the office is still
    // stopped afterwards.
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
    OfficeTest::TearDownTestSuite();
  }

  struct Run {
    int status;
    std::string out;
    std::string err;
  };
  // tessaline with the user's folders in the test's own folder.
  Run Tessaline(const std::string& arguments) {
    // Output and messages go to separate files, because a successful backup prints just the
    // database's path. Each run overwrites both files; Run holds copies of their text.
    const fs::path out = folder_ / "out", err = folder_ / "err";
    // The XDG variables move the program's data and settings into the test folder, so a user's own
    // backup database is not touched. The quotes keep the shell from splitting the paths and the
    // connection.
    const std::string command = "XDG_DATA_HOME='" + (folder_ / "data").string() + "' XDG_CONFIG_HOME='" +
                                (folder_ / "config").string() + "' " TESSALINE_BINARY " " + arguments + " --office '" +
                                Office().Connection() + "' > '" + out.string() + "' 2> '" + err.string() + "'";
    const int status = std::system(command.c_str());
    const auto read = [](const fs::path& file) {
      std::ifstream in(file);
      std::stringstream text;
      text << in.rdbuf();
      return text.str();
    };
    // -1 stands for a command that did not end by an ordinary exit, so it can't be taken for one
    // of the program's own codes.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, read(out), read(err)};
  }
  fs::path Data(const std::string& name) { return folder_ / "data" / "Tessaline" / name; }

  static inline fs::path folder_;
};

TEST_F(OfficeBackupTest, TheSpreadsheetIntoANewDatabaseAndTheBackupDatabase) {
  Load(folder_ / "Book.xlsm");
  // "Book.xlsm" less its last four characters.
  const Run made = Tessaline("--backup excel");
  ASSERT_EQ(made.status, 0) << made.err;
  // That leaves "Book." with its dot, hence the two dots before mdb. "Brief.odt" less four
  // characters is "Brief", so the other test expects a single one.
  EXPECT_EQ(made.out, Data("Backup Book..mdb").string() + "\n");
  const Rows rows = ReadRows(Data("Backup Book..mdb"), "SELECT Titel, Text, Projekt, Anwendung FROM Data ORDER BY ID");
  ASSERT_EQ(rows.size(), 5u);
  EXPECT_EQ(rows[0][0], "Module1");
  // The text column holds scrambled source, and applying ScrambleText to it once more gives the
  // plain text. Lines are joined with CR LF and the last one has no line end.
  EXPECT_EQ(ScrambleText(rows[0][1]), "Sub say_hello()\r\n    MsgBox (\"Hello from Python!\")\r\nEnd Sub");
  EXPECT_EQ(rows[0][2], "Book.xlsm");
  EXPECT_EQ(rows[0][3], "Microsoft Excel");
  EXPECT_EQ(ReadRows(Data("Backup Book..mdb"), "SELECT Name FROM Kategorien"), (Rows{{"Microsoft Excel"}}));

  // Appended to the backup database, once per run.
  EXPECT_EQ(Tessaline("--backup excel --append").out, Data("CBackup.mdb").string() + "\n");
  EXPECT_EQ(Tessaline("--backup excel --append").status, 0);
  // Five modules from each of two runs: the second run adds its rows again and replaces none.
  EXPECT_EQ(ReadRows(Data("CBackup.mdb"), "SELECT count(*) FROM Data"), (Rows{{"10"}}));
}

TEST_F(OfficeBackupTest, TheWordProcessorIntoAFolderButNeverIntoTheBackupDatabase) {
  Load(folder_ / "Brief.odt");
  fs::create_directories(folder_ / "elsewhere");
  const Run made = Tessaline("--backup word --to '" + (folder_ / "elsewhere").string() + "'");
  ASSERT_EQ(made.status, 0) << made.err;
  const fs::path file = folder_ / "elsewhere" / "Backup Brief.mdb";
  EXPECT_EQ(made.out, file.string() + "\n");
  const Rows rows = ReadRows(file, "SELECT Titel, Text, Projekt FROM Data");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0][0], "Textmodul");
  EXPECT_EQ(ScrambleText(rows[0][1]), "Function Anrede(n)\r\n  Anrede = \"Grüß \" & n\r\nEnd Function");
  EXPECT_EQ(rows[0][2], "Brief.odt");

  // Compared with the count from before the run, since the suite shares this database and earlier
  // tests may have filled it.
  const Rows before = ReadRows(Data("CBackup.mdb"), "SELECT count(*) FROM Data");
  const Run appended = Tessaline("--backup word --append");
  // The refusal must show in the exit code and on the error output, with no path printed.
  EXPECT_EQ(appended.status, 1);
  EXPECT_EQ(appended.out, "");
  EXPECT_NE(appended.err.find("nothing was written"), std::string::npos) << appended.err;
  EXPECT_EQ(ReadRows(Data("CBackup.mdb"), "SELECT count(*) FROM Data"), before);

  // No spreadsheet is open: no host, no database.
  const Run none = Tessaline("--backup excel --to '" + (folder_ / "elsewhere").string() + "'");
  // The workbook of the other test was closed when that test ended, so Brief.odt is the one
  // document open here.
  EXPECT_EQ(none.status, 1);
  EXPECT_EQ(none.out, "");
}

}  // namespace
}  // namespace tessaline::office
