/*
 * Copies module texts from an IDE access object into an SQLite database and keeps the connection
 * to that database. CreateDB picks the route by DB_Backup: 0 fills a copy of the template in
 * memory and then writes it out as a file, 1 works directly on the backup file. Both routes add
 * modules through AddModuleRecords inside a transaction. Errors come in two kinds: an
 * AccessFailure stops the reading but keeps the records added so far, while a CodeDatabaseError
 * undoes them.
 */
#include "code_database/cqtm.h"

#include <sqlite3.h>

#include <array>

#include "code_database/sqlite_database.h"
#include "code_database/text_scrambling.h"
#include "tessaline/platform/atomic_file.h"
#include "tessaline/text_encoding.h"

namespace tessaline::workbench::code_database {
namespace {

// The settings fields, each written on its own so that one that fails is skipped.
constexpr std::array<const char*, 4> kSettingsUpdates = {
    "UPDATE Settings SET DBTitel = ?1 WHERE rowid = ?2",
    "UPDATE Settings SET DBAutor = ?1 WHERE rowid = ?2",
    "UPDATE Settings SET DBVersion = ?1 WHERE rowid = ?2",
    "UPDATE Settings SET DBComment = ?1 WHERE rowid = ?2",
};

// The parameter numbers must match the order in which `add` in AddModuleRecords binds its values.
constexpr const char* kInsertModule =
    "INSERT INTO Data (Beschreibung, Titel, Text, Kategorie, Autor, Projekt, Anwendung) "
    "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)";

// An access object's error, kept apart from the database's own.
struct AccessFailure {
  std::string message;
};

// Wraps one call to the access object, so that whatever it throws, even a CodeDatabaseError,
// arrives as an AccessFailure and cannot trigger CreateDB's rollback.
template <class Call>
auto FromAccess(Call call) {
  try {
    return call();
  } catch (const std::exception& e) {
    throw AccessFailure{e.what()};
  } catch (...) {
    throw AccessFailure{"the development environment refused"};
  }
}

}  // namespace

CQTM::CQTM(std::filesystem::path default_folder) : CodeLibraryObject(std::move(default_folder)) {}

// Defaulted here rather than in the header, where SqliteDatabase is incomplete and the unique_ptr
// could not destroy it.
CQTM::~CQTM() = default;
CQTM::CQTM(CQTM&&) noexcept = default;
CQTM& CQTM::operator=(CQTM&&) noexcept = default;

std::string CQTM::DatabaseComment() { return "Tessaline " TESSALINE_VERSION " generated backup."; }

void CQTM::AddSettingsRecord(SqliteDatabase& db) {
  db.Execute("INSERT INTO Settings DEFAULT VALUES");
  // Read before any other insert on this connection, which would change it.
  const std::int64_t row = sqlite3_last_insert_rowid(db.Handle());
  // Paired by index with kSettingsUpdates, so both must keep the same order.
  const std::array<std::string, 4> values = {DB_Title(), DB_Author(), database_version_, DatabaseComment()};
  for (std::size_t i = 0; i < values.size(); ++i) {
    try {
      SqliteStatement(db, kSettingsUpdates[i]).Bind(1, values[i]).Bind(2, row).Run();
    } catch (const CodeDatabaseError&) {
      // a template without that field: the others are still written
    }
  }
}

void CQTM::AddModuleRecords(SqliteDatabase& db, CreateDBResult& result) {
  const std::string& application = DB_ProjectText();
  const bool vb6 = application == kVisualBasicApplication;
  // For any other application nothing is added and `problem` stays empty, so the caller sees zero
  // records without an error.
  if (!vb6 && application != kWordApplication && application != kExcelApplication) return;
  ComponentSource* access = vb6 ? Vb6Access() : VbaAccess();
  // CreateDB only made sure that one of the two connections exists; the one this application needs
  // may still be missing.
  if (access == nullptr) {
    result.problem = "no connection to " + application;
    return;
  }
  SqliteStatement insert(db, kInsertModule);
  // Binds all seven parameters each time, because Run clears them. Each call scrambles from a
  // fresh generator, so a part can be unscrambled without the parts before it.
  const auto add = [&](const std::string& title, std::u32string_view text) {
    insert.Bind(1, std::string_view()).Bind(2, title).Bind(3, EncodeUtf8(ScrambleCharacters(text)));
    insert.Bind(4, std::string_view("Backup")).Bind(5, std::string_view("6"));
    insert.Bind(6, DB_SubProjectText()).Bind(7, application).Run();
    ++result.records;
  };
  try {
    const int count = FromAccess([&] { return access->GetComponents(); });
    for (std::int32_t i = 1; i <= count; ++i) {
      const std::string name = FromAccess([&] { return access->GetComponentName(i); });
      const std::u32string code = ModuleCharacters(FromAccess([&] { return access->GetComponentCode(i); }));
      if (!vb6) {
        add(name, code);
        continue;
      }
      // Parts of 30,000 characters, the last one shorter (or empty when the length is a
      // multiple), titled name(0), name(1) …; a shorter module keeps its name.
      const std::size_t parts = code.size() / kPartLength;
      // With 65,000 characters parts is 2, giving name(0) and name(1) of 30,000 and name(2) of
      // 5,000. Exactly 30,000 gives a full name(0) and an empty name(1); 29,999 gives one record
      // under the plain name.
      for (std::size_t p = 0; p <= parts; ++p) {
        const std::u32string_view part = std::u32string_view(code).substr(std::min(code.size(), p * kPartLength), kPartLength);
        add(parts == 0 ? name : name + "(" + std::to_string(p) + ")", part);
      }
    }
  } catch (const AccessFailure& failure) {
    // Swallowed here, so CreateDB goes on to commit the records already inserted.
    result.problem = application + ": " + failure.message;
  }
}

CreateDBResult CQTM::CreateDB(std::string_view dbName, std::optional<std::string_view> dbPath) {
  CreateDBResult result;
  if (VbaAccess() == nullptr && Vb6Access() == nullptr) {
    result.problem = "no connection to a development environment";
    return result;
  }
  db_name_ = TrimBlanks(dbName);
  if (dbPath) SetDB_Path(*dbPath);
  // Closed before the work starts, since the file about to be replaced may be the one held open. A
  // call that stops at the name check therefore leaves no database open.
  connection_.reset();
  open_name_.clear();
  try {
    if (DB_Backup() == 0) {
      // The database's own name may come from a document: it names a file in DB_Path, never
      // another folder.
      if (db_name_.empty() || db_name_.find('/') != std::string::npos || db_name_.find('\0') != std::string::npos) {
        result.problem = "\"" + db_name_ + "\" is no database name";
        return result;
      }
      const std::filesystem::path file = std::filesystem::path(DB_Path()) / (db_name_ + ".mdb");
      // The template's copy is made in memory and put in place whole.
      SqliteDatabase made({}, SqliteDatabase::Mode::InMemory);
      {
        SqliteDatabase source(std::filesystem::path(DB_Template()) / kTemplateFileName, SqliteDatabase::Mode::ReadOnly);
        made.CopyFrom(source);
      }
      SqliteTransaction transaction(made);
      if (write_settings_) AddSettingsRecord(made);
      SqliteStatement(made, "INSERT INTO Kategorien (Name, Active) VALUES (?1, ?2)")
          .Bind(1, DB_ProjectText())
          .Bind(2, std::int64_t{0})
          .Run();
      AddModuleRecords(made, result);
      // Committed before Serialize, so that the image written to disk holds the finished records.
      transaction.Commit();
      std::string error;
      if (!platform::WriteFileAtomically(file, made.Serialize(), error)) {
        // Thrown so that a failed write takes the same way out as a database error.
        throw CodeDatabaseError("\"" + file.string() + "\": " + error);
      }
      result.file = file;
      connection_ = std::make_unique<SqliteDatabase>(file, SqliteDatabase::Mode::ReadWrite);
      open_name_ = file.string();
    } else if (DB_Backup() == 1) {
      const std::filesystem::path file = std::filesystem::path(DB_Path()) / kBackupFileName;
      connection_ = std::make_unique<SqliteDatabase>(file, SqliteDatabase::Mode::ReadWrite);
      open_name_ = file.string();
      // Only Excel modules are appended; for other applications the backup database is just opened
      // and `file` stays empty.
      if (DB_ProjectText() == kExcelApplication) {
        SqliteTransaction transaction(*connection_);
        AddModuleRecords(*connection_, result);
        transaction.Commit();
        result.file = file;
      }
    } else {
      result.problem = "DB_Backup is neither 0 nor 1";
    }
  } catch (const CodeDatabaseError& e) {
    // The transaction has already rolled back while the exception left its block, so the count of
    // inserted records no longer holds.
    result.file.clear();
    result.records = 0;
    result.problem = e.what();
  }
  return result;
}

void CQTM::Show(std::string_view text) {
  // Without a message box the text is dropped; calling an empty std::function would throw.
  if (message_box_) message_box_(text);
}

void CQTM::OpenDB(std::string_view dbName) {
  // Compares with the full file name, so a bare "CBackup.mdb" does not match an open
  // "/data/CBackup.mdb".
  if (!open_name_.empty() && dbName == open_name_) {
    Show(kOpenAlready);
    return;
  }
  const std::size_t slash = dbName.find_last_of('/');
  // Looks at the last path component only: "/data/Template.mdb" and "Template.mdb" both match.
  // Other names pass without a message.
  if (dbName.substr(slash == std::string_view::npos ? 0 : slash + 1) == kTemplateFileName) Show(kCannotOpen);
}

}  // namespace tessaline::workbench::code_database
