// CQTM against real SQLite files, with the environments held in memory: the records a backup
// writes, the parts of long Visual Basic 6 modules, the backup database, the property cuts,
// and files that are replaced whole or not at all.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "code_database/cqtm.h"
#include "code_database/cxml.h"
#include "code_database/text_scrambling.h"
#include "database_reader.h"
#include "tessaline/connector/cvb_connection.h"
#include "tessaline/ide/memory_ide.h"

namespace {

namespace fs = std::filesystem;
using namespace tessaline::workbench::code_database;
using tessaline::testing::ReadRows;
using tessaline::testing::Rows;

// Fills an in-memory Visual Basic project with components, lets a CQTM write them into database
// files in a folder of the test's own, and reads those files back with ReadRows and ScrambleText.
// The fixture prepares the folder with its template and backup database, opens the project and
// hands the environment to one access object. Library then builds a CQTM and connects it to that
// object, so components have to be in the project before CreateDB runs, not before Library is
// called. Refusals are judged by the empty file path in the result and by the bytes and names left
// in the folder.
std::string Bytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A module text of exactly `length` characters in lines of 70 (CR LF counts two), with an
// umlaut in each line so that characters and bytes differ.
std::string ModuleOf(std::size_t length) {
  // The text is built column by column: 72 characters make one line, 70 visible ones and CR LF.
  // For 65,000 that gives 902 whole lines (64,944 characters) and a last line of 56.
  std::string text;
  std::size_t characters = 0;
  while (characters < length) {
    // CR LF is written only if both characters still fit. With a single character left at column
    // 70 an "x" is written instead, so the length is met exactly and no line break is halved.
    if (characters % 72 == 70 && characters + 2 <= length) {
      text += "\r\n";
      characters += 2;
    } else {
      text += characters % 72 == 3 ? "ä" : "x";
      ++characters;
    }
  }
  return text;
}

// Counts code points by skipping UTF-8 continuation bytes, which have the form 10xxxxxx. "ä" is
// the two bytes C3 A4: C3 counts, A4 does not. The cast keeps the mask independent of whether char
// is signed.
std::size_t Characters(const std::string& utf8) {
  std::size_t n = 0;
  for (const char c : utf8) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return n;
}

// Gives a test its own folder, project and access object. GoogleTest makes a new fixture object
// for each test, so components added in one test are not seen by the next.
class CqtmTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Process id and test name together keep test processes that run side by side out of each
    // other's folder.
    folder_ = fs::temp_directory_path() / ("tessaline-cqtm-" + std::to_string(getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A process id can come round again, so a folder left by an aborted run is removed first.
    fs::remove_all(folder_);
    fs::create_directories(folder_ / "data");
    // An empty string means success here. ASSERT in SetUp also keeps the test body from running
    // without a template.
    ASSERT_EQ(PrepareCodeDatabaseFolder(TESSALINE_CODE_DATABASE_TEMPLATE, folder_ / "data"), "");
    vbe_.OpenProject("Projekt1", "/home/user/Projekt1.vbp");
    access_.SetVBE(vbe_);
  }
  void TearDown() override {
    // The overloads with an error code do not throw, so a failed clean-up cannot hide the result
    // of the test.
    std::error_code ec;
    // One test takes the write permission from the data folder. It has to come back first, because
    // entries cannot be deleted from a folder that its owner may not write.
    fs::permissions(folder_ / "data", fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(folder_, ec);
  }

  // A CQTM whose folders are the test's data folder, connected to the environment as the
  // window connects it for `application`.
  CQTM Library(const std::string& application, const std::string& document) {
    // The text setters come before the connection, and the application text also decides the kind
    // of connection: the Visual Basic host goes through ConnectToCVBC, any other name through
    // ConnectToCVBAC.
    CQTM db(folder_ / "data");
    db.SetDB_ProjectText(application);
    db.SetDB_SubProjectText(document);
    if (application == kVisualBasicApplication) {
      db.ConnectToCVBC(access_);
    } else {
      db.ConnectToCVBAC(access_);
    }
    return db;
  }
  // An empty name gives the data folder with a trailing separator, which some tests use as a
  // folder path.
  fs::path Data(const std::string& name) const { return folder_ / "data" / name; }
  std::vector<fs::path> FilesIn(const fs::path& folder) const {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(folder)) files.push_back(entry.path().filename());
    // A directory iterator promises no order, so the names are sorted to be comparable with a
    // fixed list.
    std::sort(files.begin(), files.end());
    return files;
  }

  fs::path folder_;
  tessaline::ide::MemoryVbe vbe_{"Microsoft Visual Basic"};
  // Reads the project live: components added after SetVBE are found too. Declared after vbe_, it
  // is destroyed before the environment it was given.
  tessaline::connector::CVBConnection access_;
};

// Checks how long modules are split. 65,000 characters give parts of 30,000, 30,000 and 5,000,
// numbered from 0. Exactly 30,000 give a full part and an empty one, and a shorter module keeps
// its plain name. That makes 3 + 2 + 1 = 6 records.
TEST_F(CqtmTest, AVisualBasic6ProjectInPartsOf30000Characters) {
  auto& project = *vbe_.Project();
  project.AddComponent("Lang", ModuleOf(65000));
  project.AddComponent("Genau", ModuleOf(30000));
  project.AddComponent("Kurz", "Sub Main()\r\nEnd Sub");
  // The sizes expected below hold only if the environment returns the text at its full length, so
  // this is settled first.
  ASSERT_EQ(Characters(access_.GetComponentCode("Lang")), 65000u);

  CQTM db = Library("Microsoft Visual Basic", "Projekt1.vbp");
  db.SetDB_Title("  Sicherung  ");
  db.SetDB_Author("Ute");
  const CreateDBResult result = db.CreateDB("Backup Projekt1.vbp");
  EXPECT_EQ(result.problem, "");
  EXPECT_EQ(result.file, Data("Backup Projekt1.vbp.mdb"));
  EXPECT_EQ(result.records, 6);

  const Rows rows = ReadRows(result.file, "SELECT Titel, Text, Beschreibung, Kategorie, Autor, Projekt, Anwendung FROM Data ORDER BY ID");
  // The loop indexes the list of expected parts by row, and rows[5] is read after it, so a wrong
  // count has to stop the test here.
  ASSERT_EQ(rows.size(), 6u);
  const std::string lang = access_.GetComponentCode("Lang");
  const std::string genau = access_.GetComponentCode("Genau");
  // Lengths are in characters, not bytes. "Kurz" has 10 + 2 + 7 = 19, with CR LF counted as two.
  const std::vector<std::pair<std::string, std::size_t>> expected = {
      {"Lang(0)", 30000}, {"Lang(1)", 30000}, {"Lang(2)", 5000}, {"Genau(0)", 30000}, {"Genau(1)", 0}, {"Kurz", 19}};
  std::string lang_back, genau_back;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(expected[i].first);
    EXPECT_EQ(rows[i][0], expected[i].first);
    // Scrambling a text twice gives it back, so the same function also decodes the stored column.
    const std::string text = ScrambleText(rows[i][1]);  // each part scrambled from the seed on
    EXPECT_EQ(Characters(text), expected[i].second);
    // An empty part is equal to its scrambled form, so the inequality can be asked only of parts
    // with text.
    if (!text.empty()) {
      EXPECT_NE(rows[i][1], text);  // stored scrambled
    }
    // Rows 0 to 2 belong to "Lang", 3 and 4 to "Genau". Joined in ID order they have to give the
    // module again, which shows that no character is lost or doubled at a cut.
    if (i < 3) {
      lang_back += text;
    } else if (i < 5) {
      genau_back += text;
    }
    EXPECT_EQ(rows[i][2], "");
    EXPECT_EQ(rows[i][3], "Backup");
    // The author set above does not appear in the module records. It goes to DBAutor in Settings,
    // checked below.
    EXPECT_EQ(rows[i][4], "6");
    EXPECT_EQ(rows[i][5], "Projekt1.vbp");
    EXPECT_EQ(rows[i][6], "Microsoft Visual Basic");
  }
  EXPECT_EQ(lang_back, lang);
  EXPECT_EQ(genau_back, genau);
  EXPECT_EQ(ScrambleText(rows[5][1]), "Sub Main()\r\nEnd Sub");

  // The title arrives without its outer spaces, and the version, which was not set, is stored as
  // an empty text rather than NULL; ReadRows would show "<NULL>".
  EXPECT_EQ(ReadRows(result.file, "SELECT DBTitel, DBAutor, DBVersion, DBComment FROM Settings"),
            (Rows{{"Sicherung", "Ute", "", "Tessaline 4.15 generated backup."}}));
  EXPECT_EQ(ReadRows(result.file, "SELECT Name, Active FROM Kategorien"), (Rows{{"Microsoft Visual Basic", "0"}}));
  // The connection stays open on the file it wrote.
  EXPECT_TRUE(db.IsOpen());
  EXPECT_EQ(db.OpenDatabaseName(), result.file.string());
  // Only the databases remain in the folder: nothing temporary.
  EXPECT_EQ(FilesIn(folder_ / "data"), (std::vector<fs::path>{"Backup Projekt1.vbp.mdb", "CBackup.mdb", "Template.mdb"}));
}

TEST_F(CqtmTest, TheOfficeHostsStoreOneRecordPerModuleAndLongTextsAreCut) {
  vbe_.Project()->AddComponent("Modul1", ModuleOf(40000));
  // Quotes, a semicolon and an SQL statement in a module name have to arrive as plain data. If the
  // name were pasted into the SQL text, this insert would break.
  vbe_.Project()->AddComponent("O'Brien\"; DROP TABLE Data; --", "Sub A()\r\nEnd Sub");
  const std::string long_name = "Mappe mit einem sehr langen Namen, der über fünfzig Zeichen hinausgeht.xlsm";
  CQTM db = Library("Microsoft Excel", "  " + long_name);
  // Spaces are removed before the cut, otherwise the two leading ones would use up two of the 50
  // characters. The cut counts characters: the 50 kept here take 52 bytes because of the two "ü".
  EXPECT_EQ(db.DB_SubProjectText(), "Mappe mit einem sehr langen Namen, der über fünfzi");
  const CreateDBResult result = db.CreateDB("  Backup Mappe  ");
  EXPECT_EQ(result.file, Data("Backup Mappe.mdb"));
  const Rows rows = ReadRows(result.file, "SELECT Titel, Text, Projekt, Anwendung FROM Data ORDER BY ID");
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0][0], "Modul1");
  // 40,000 characters would be two parts for Visual Basic 6, but here they stay in one record
  // under the plain module name.
  EXPECT_EQ(ScrambleText(rows[0][1]), access_.GetComponentCode(1));  // 40,000 characters in one
  EXPECT_EQ(rows[1][0], "O'Brien\"; DROP TABLE Data; --");
  EXPECT_EQ(rows[0][2], db.DB_SubProjectText());
  EXPECT_EQ(rows[0][3], "Microsoft Excel");

  // The host's name, cut at 50 characters like the other texts, reaches the category record.
  CQTM other = Library("Microsoft Excel", "Mappe");
  // Library has already connected this object as Excel. The text is changed afterwards, and
  // CreateDB goes by the new text.
  other.SetDB_ProjectText(std::string(60, 'A') + "  ");
  EXPECT_EQ(other.DB_ProjectText(), std::string(50, 'A'));
  other.SetDB_EntryText(std::string(51, 'e'));
  EXPECT_EQ(other.DB_EntryText(), std::string(50, 'e'));
  other.SetDB_Path("  " + Data("").string() + "  ");
  EXPECT_EQ(other.DB_Path(), Data("").string());
  const CreateDBResult cut = other.CreateDB("Backup Lang");
  EXPECT_EQ(ReadRows(cut.file, "SELECT Name FROM Kategorien"), (Rows{{std::string(50, 'A')}}));
  // The file and its category record are still made, only without module records.
  EXPECT_EQ(ReadRows(cut.file, "SELECT count(*) FROM Data"), (Rows{{"0"}}));  // no host of that name
}

TEST_F(CqtmTest, TheBackupDatabaseTakesOnlyTheSpreadsheet) {
  vbe_.Project()->AddComponent("Modul1", "Sub A()\r\nEnd Sub");
  vbe_.Project()->AddComponent("Tabelle1", "");
  const fs::path backup = Data("CBackup.mdb");
  // The bytes are kept so that a run that should write nothing can be compared exactly, not just
  // by its record count.
  const std::string before = Bytes(backup);

  CQTM word = Library("Microsoft Word", "Brief.docm");
  // With the backup switch at 1, Word gets neither an entry in the backup database nor a file of
  // its own, and this is not reported as a problem.
  word.SetDB_Backup(1);
  const CreateDBResult nothing = word.CreateDB("Backup Brief");
  EXPECT_EQ(nothing.records, 0);
  EXPECT_EQ(nothing.problem, "");
  EXPECT_EQ(Bytes(backup), before);
  EXPECT_FALSE(fs::exists(Data("Backup Brief.mdb")));

  CQTM excel = Library("Microsoft Excel", "Mappe.xlsm");
  excel.SetDB_Backup(1);
  // The name passed in is not used for the file here: the records go to CBackup.mdb.
  EXPECT_EQ(excel.CreateDB("Backup Mappe").file, backup);
  EXPECT_EQ(excel.CreateDB("Backup Mappe").records, 2);  // a second backup appends again
  // Two runs of two modules give four rows in the order written. "Tabelle1" has no code and still
  // gets its record.
  EXPECT_EQ(ReadRows(backup, "SELECT Titel, Projekt, Anwendung FROM Data ORDER BY ID"),
            (Rows{{"Modul1", "Mappe.xlsm", "Microsoft Excel"},
                  {"Tabelle1", "Mappe.xlsm", "Microsoft Excel"},
                  {"Modul1", "Mappe.xlsm", "Microsoft Excel"},
                  {"Tabelle1", "Mappe.xlsm", "Microsoft Excel"}}));
  // Appending adds module records only. The Settings and Kategorien tables stay empty, unlike in a
  // database made under its own name.
  EXPECT_EQ(ReadRows(backup, "SELECT count(*) FROM Settings"), (Rows{{"0"}}));
  EXPECT_EQ(ReadRows(backup, "SELECT count(*) FROM Kategorien"), (Rows{{"0"}}));
  EXPECT_EQ(excel.OpenDatabaseName(), backup.string());

  // Without the backup database nothing is made.
  fs::remove(backup);
  const CreateDBResult missing = excel.CreateDB("Backup Mappe");
  EXPECT_TRUE(missing.file.empty());
  EXPECT_NE(missing.problem, "");
  EXPECT_FALSE(fs::exists(backup));
}

TEST_F(CqtmTest, NothingHappensWithoutAnAccessObject) {
  vbe_.Project()->AddComponent("Modul1", "Sub A()\r\nEnd Sub");
  CQTM db(folder_ / "data");
  db.SetDB_ProjectText("Microsoft Excel");
  // This CQTM has its texts and folder but was never connected, so CreateDB returns an empty path
  // and leaves no file.
  EXPECT_TRUE(db.CreateDB("Backup Mappe").file.empty());
  EXPECT_FALSE(fs::exists(Data("Backup Mappe.mdb")));
  EXPECT_FALSE(db.IsOpen());
  // DB_Backup knows 0 and 1 only.
  CQTM other = Library("Microsoft Excel", "Mappe");
  other.SetDB_Backup(2);
  EXPECT_TRUE(other.CreateDB("Backup Mappe").file.empty());
  EXPECT_FALSE(fs::exists(Data("Backup Mappe.mdb")));
  EXPECT_FALSE(other.IsOpen());
  // A name that would lead out of the folder is no database name.
  CQTM named = Library("Microsoft Excel", "Mappe");
  EXPECT_TRUE(named.CreateDB("Backup ../../Mappe").file.empty());
  EXPECT_FALSE(fs::exists(folder_ / "Mappe.mdb"));
}

TEST_F(CqtmTest, AnEnvironmentThatFailsKeepsTheRecordsReadBefore) {
  vbe_.Project()->AddComponent("Modul1", "Sub A()\r\nEnd Sub");
  vbe_.Project()->AddBrokenComponent("Weg", tessaline::ide::IdeError(tessaline::ide::kFileNotFound, "File not found"));
  vbe_.Project()->AddComponent("Modul3", "Sub C()\r\nEnd Sub");
  CQTM db = Library("Microsoft Visual Basic", "Projekt1.vbp");
  const CreateDBResult result = db.CreateDB("Backup Projekt1.vbp");
  // Reading stops at the component that fails: "Modul3" could be read but comes after it and is
  // not stored. The file is still completed, so this result carries both a file and a problem.
  EXPECT_EQ(result.records, 1);
  EXPECT_NE(result.problem.find("Modul nicht gefunden."), std::string::npos) << result.problem;
  EXPECT_EQ(ReadRows(result.file, "SELECT Titel FROM Data"), (Rows{{"Modul1"}}));
}

TEST_F(CqtmTest, AnExistingDatabaseIsReplacedWholeOrNotAtAll) {
  vbe_.Project()->AddComponent("Modul1", "Sub A()\r\nEnd Sub");
  CQTM db = Library("Microsoft Word", "Brief.docm");
  const fs::path file = db.CreateDB("Backup Brief").file;
  ASSERT_FALSE(file.empty());
  vbe_.Project()->AddComponent("Modul2", "Sub B()\r\nEnd Sub");
  // The connection is still open on this file from the first call, so the replacement has to work
  // on the library's own open database as well.
  EXPECT_EQ(db.CreateDB("Backup Brief").records, 2);
  EXPECT_EQ(ReadRows(file, "SELECT count(*) FROM Data"), (Rows{{"2"}}));  // replaced, not appended
  const std::string old = Bytes(file);

  // A template that is no database: the old file stays.
  CQTM broken = Library("Microsoft Word", "Brief.docm");
  fs::create_directories(folder_ / "bad");
  // The temporary stream is closed at the end of this statement, so the text is on disk before
  // CreateDB reads the file.
  std::ofstream(folder_ / "bad" / "Template.mdb") << "no database";
  // The setter takes the folder, and Template.mdb is looked up inside it.
  broken.SetDB_Template((folder_ / "bad").string());
  const CreateDBResult refused = broken.CreateDB("Backup Brief");
  EXPECT_TRUE(refused.file.empty());
  EXPECT_NE(refused.problem, "");
  EXPECT_EQ(Bytes(file), old);

  // A folder that cannot be written: no file, no partial file, the old one whole. (Root writes
  // anywhere, so the attempt is made as nobody.)
  fs::permissions(folder_ / "data", fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);
  fs::permissions(folder_, fs::perms::others_exec | fs::perms::others_read, fs::perm_options::add);
  // Giving up root cannot be undone, so it happens in a child process. The parent keeps its rights
  // for the checks and for TearDown.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The group goes first: after setuid the process may no longer change it. Exit status 3 tells
    // this failure from a wrong result, which gives 1.
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(3);
    const CreateDBResult failed = db.CreateDB("Backup Brief");
    const CreateDBResult fresh = db.CreateDB("Backup Neu");
    // _exit skips destructors and exit handlers, so the child neither clears the folder nor
    // reports as a second test run.
    _exit(failed.file.empty() && !failed.problem.empty() && fresh.file.empty() ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  EXPECT_EQ(Bytes(file), old);
  EXPECT_EQ(FilesIn(folder_ / "data"), (std::vector<fs::path>{"Backup Brief.mdb", "CBackup.mdb", "Template.mdb"}));
}

TEST_F(CqtmTest, OpenDBNamesTheOpenDatabaseAndTheTemplate) {
  vbe_.Project()->AddComponent("Modul1", "Sub A()\r\nEnd Sub");
  CQTM db = Library("Microsoft Excel", "Mappe");
  std::vector<std::string> shown;
  // Messages are collected as copies, because a string_view does not own its text.
  db.SetMessageBox([&](std::string_view text) { shown.emplace_back(text); });
  db.OpenDB("Backup Mappe");  // nothing is open yet
  db.OpenDB(Data("").string());
  EXPECT_TRUE(shown.empty());
  const fs::path file = db.CreateDB("Backup Mappe").file;
  db.OpenDB(file.string());
  db.OpenDB(Data("Template.mdb").string());
  db.OpenDB("Template.mdb");
  db.OpenDB(Data("Backup Andere.mdb").string());
  db.OpenDB(Data("MyTemplate.mdb").string());
  // Five calls follow the backup but only three messages are expected, so the other two have to
  // pass silently.
  EXPECT_EQ(shown, (std::vector<std::string>{"Datenbank ist bereits geöffnet.", "Diese Datenbank kann nicht geöffnet werden.",
                                             "Diese Datenbank kann nicht geöffnet werden."}));
}

TEST_F(CqtmTest, TheFirstStartAndTheXmlCounterpart) {
  // The folder got the template's copy and a backup database made from it; files already
  // there stay as they are.
  EXPECT_EQ(Bytes(Data("Template.mdb")), Bytes(TESSALINE_CODE_DATABASE_TEMPLATE));
  EXPECT_EQ(Bytes(Data("CBackup.mdb")), Bytes(TESSALINE_CODE_DATABASE_TEMPLATE));
  // Changing the size marks the file, so a second preparation that copied the template over it
  // would be noticed.
  fs::resize_file(Data("CBackup.mdb"), 8192);
  EXPECT_EQ(PrepareCodeDatabaseFolder(TESSALINE_CODE_DATABASE_TEMPLATE, folder_ / "data"), "");
  EXPECT_EQ(fs::file_size(Data("CBackup.mdb")), 8192u);
  // Without a template there is a problem text and no backup database is left behind.
  EXPECT_NE(PrepareCodeDatabaseFolder(folder_ / "none.mdb", folder_ / "fresh"), "");
  EXPECT_FALSE(fs::exists(folder_ / "fresh" / "CBackup.mdb"));

  CXML xml(folder_);
  xml.SetDB_Title(" Titel ");
  xml.SetDB_SubProjectText(std::string(70, 'x'));
  // Both connections are accepted one after the other, and the properties read below keep their
  // values.
  xml.ConnectToCVBAC(access_);
  xml.ConnectToCVBC(access_);
  EXPECT_EQ(xml.DB_Title(), "Titel");
  EXPECT_EQ(xml.DB_SubProjectText(), std::string(50, 'x'));
  // The constructor's folder serves as both path and template folder until a setter changes it.
  EXPECT_EQ(xml.DB_Path(), folder_.string());
  EXPECT_EQ(xml.DB_Template(), folder_.string());
  EXPECT_EQ(xml.DB_Backup(), 0);
}

// A user lists the records with the sqlite3 command.
TEST_F(CqtmTest, TheSqlite3CommandListsTheModules) {
  // The tool may not be installed. GTEST_SKIP leaves the test and marks it as skipped instead of
  // failed.
  if (std::system("command -v sqlite3 >/dev/null 2>&1") != 0) GTEST_SKIP() << "no sqlite3 command";
  vbe_.Project()->AddComponent("Modul1", "Sub A()\r\nEnd Sub");
  vbe_.Project()->AddComponent("Klasse1", "Public X As Long");
  CQTM db = Library("Microsoft Word", "Brief.docm");
  const fs::path file = db.CreateDB("Backup Brief").file;
  const fs::path listing = folder_ / "listing.txt";
  // The file name contains a space, so the single quotes are needed for the shell to pass it as
  // one argument.
  const std::string command = "sqlite3 '" + file.string() + "' 'SELECT Titel, Anwendung FROM Data' > '" + listing.string() + "'";
  ASSERT_EQ(std::system(command.c_str()), 0);
  EXPECT_EQ(Bytes(listing), "Modul1|Microsoft Word\nKlasse1|Microsoft Word\n");
}

}  // namespace
