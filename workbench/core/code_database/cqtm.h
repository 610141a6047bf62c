#pragma once
// The code-snippet database of the workbench: CreateDB backs up every module of the project
// open in a development environment into a new database made from "Template.mdb", or appends
// them to "CBackup.mdb"; OpenDB checks a name before the caller opens it. The databases are
// plain SQLite files with the tables "Settings", "Kategorien" and "Data"; module texts are
// stored scrambled (ScrambleText). No password: SQLite has none, and none is built in.

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "code_database/code_library_object.h"
#include "code_database/database_files.h"

namespace tessaline::workbench::code_database {

class SqliteDatabase;

// The application names that choose how modules are stored.
inline constexpr std::string_view kVisualBasicApplication = "Microsoft Visual Basic";
inline constexpr std::string_view kWordApplication = "Microsoft Word";
inline constexpr std::string_view kExcelApplication = "Microsoft Excel";
// A Visual Basic 6 module is stored in parts of this many characters.
inline constexpr std::size_t kPartLength = 30000;

inline constexpr std::string_view kOpenAlready = "Datenbank ist bereits geöffnet.";
inline constexpr std::string_view kCannotOpen = "Diese Datenbank kann nicht geöffnet werden.";

// What a CreateDB did, for a caller that tells the user (the class itself reports nothing).
struct CreateDBResult {
  std::filesystem::path file;  // the database written to; empty when none was
  std::string problem;         // why it stopped early; empty when it went through
  int records = 0;             // module records written
};

class CQTM : public CodeLibraryObject {
 public:
  // A message box with only an OK button.
  using MessageBox = std::function<void(std::string_view text)>;

  explicit CQTM(std::filesystem::path default_folder = CodeDatabaseFolder());
  ~CQTM() override;
  CQTM(CQTM&&) noexcept;
  CQTM& operator=(CQTM&&) noexcept;

  // Nothing happens unless an access object was handed over. A new database replaces a file
  // of that name only once it is complete (a failure leaves the old file whole and no partial
  // one). An error of the access object ends the backup with the records read so far; a
  // database error leaves nothing of this call behind. The database stays open afterwards.
  CreateDBResult CreateDB(std::string_view dbName, std::optional<std::string_view> dbPath = std::nullopt);
  // Shows why the database `dbName` cannot be opened, if it cannot: it is the one held open,
  // or the template.
  void OpenDB(std::string_view dbName);

  void SetMessageBox(MessageBox box) { message_box_ = std::move(box); }
  // The full file name of the database the last CreateDB opened; empty before.
  const std::string& OpenDatabaseName() const { return open_name_; }
  bool IsOpen() const { return connection_ != nullptr; }

  // "Tessaline 4.15 generated backup."
  static std::string DatabaseComment();

 private:
  // Adds the module records for the application named by DB_ProjectText; an access error is
  // kept in `result.problem` and ends the adding.
  void AddModuleRecords(SqliteDatabase& db, CreateDBResult& result);
  void AddSettingsRecord(SqliteDatabase& db);
  void Show(std::string_view text);

  bool write_settings_ = true;
  std::string database_version_;
  std::string db_name_;
  std::string open_name_;
  std::unique_ptr<SqliteDatabase> connection_;
  MessageBox message_box_;
};

}  // namespace tessaline::workbench::code_database
