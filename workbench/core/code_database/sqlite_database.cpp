/*
 * Ties SQLite's connection, statements and transactions to the lifetime of C++ objects and turns
 * its status codes into exceptions. Statements and transactions hold a reference to their
 * database, so they must be destroyed before it. A statement is bound, run and may then be bound
 * again.
 */
#include "code_database/sqlite_database.h"

#include <sqlite3.h>

#include <limits>

namespace tessaline::workbench::code_database {

SqliteDatabase::SqliteDatabase(const std::filesystem::path& file, Mode mode) {
  // NOMUTEX leaves out SQLite's own locking of the connection, so two threads must not use one at
  // the same time.
  int flags = SQLITE_OPEN_NOMUTEX;
  std::string name = file.string();
  switch (mode) {
    case Mode::ReadOnly: flags |= SQLITE_OPEN_READONLY; break;
    case Mode::ReadWrite: flags |= SQLITE_OPEN_READWRITE; break;
    case Mode::InMemory:
      flags |= SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_MEMORY;
      name = ":memory:";
      break;
  }
  const int status = sqlite3_open_v2(name.c_str(), &db_, flags, nullptr);
  if (status != SQLITE_OK) {
    // A failed open usually still yields a handle that carries the message, so it is read before
    // the close. The handle is null when SQLite could not allocate one.
    std::string message = db_ != nullptr ? sqlite3_errmsg(db_) : sqlite3_errstr(status);
    sqlite3_close(db_);
    db_ = nullptr;
    throw CodeDatabaseError("\"" + file.string() + "\": " + message);
  }
  sqlite3_extended_result_codes(db_, 1);
  // Another program reading the backup database holds it only briefly.
  sqlite3_busy_timeout(db_, 2000);
  // A file that is no database at all fails here rather than at the first write (and the
  // destructor of an object never made does not run: the connection is closed here).
  if (mode != Mode::InMemory) {
    try {
      // Opening alone does not read the file; this query makes SQLite look at its header.
      Execute("SELECT count(*) FROM sqlite_schema");
    } catch (const CodeDatabaseError&) {
      sqlite3_close(db_);
      db_ = nullptr;
      throw;
    }
  }
}

// sqlite3_close refuses while a statement is not finalized, which would leave the connection open.
SqliteDatabase::~SqliteDatabase() { sqlite3_close(db_); }

void SqliteDatabase::Fail(std::string_view what) const {
  // SQLite keeps only the message of the latest call, so Fail must directly follow the call that
  // failed.
  throw CodeDatabaseError(std::string(what) + ": " + sqlite3_errmsg(db_));
}

void SqliteDatabase::Execute(const char* sql) {
  if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) != SQLITE_OK) Fail(sql);
}

std::string SqliteDatabase::Serialize() {
  sqlite3_int64 size = 0;
  unsigned char* bytes = sqlite3_serialize(db_, "main", &size, 0);
  if (bytes == nullptr) Fail("serialize");
  // The buffer belongs to the caller, so it is copied and then released with SQLite's own
  // function.
  std::string image(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(size));
  sqlite3_free(bytes);
  return image;
}

void SqliteDatabase::CopyFrom(SqliteDatabase& source) {
  sqlite3_backup* backup = sqlite3_backup_init(db_, "main", source.db_, "main");
  if (backup == nullptr) Fail("copy");
  // -1 copies all remaining pages in one step. Finish follows whatever the result, since it
  // releases the backup object.
  const int stepped = sqlite3_backup_step(backup, -1);
  const int finished = sqlite3_backup_finish(backup);
  if (stepped != SQLITE_DONE || finished != SQLITE_OK) source.Fail("copy");
}

SqliteStatement::SqliteStatement(SqliteDatabase& db, const char* sql) : db_(db) {
  // A failed prepare leaves the statement null, so nothing leaks although the destructor does not
  // run.
  if (sqlite3_prepare_v2(db.Handle(), sql, -1, &statement_, nullptr) != SQLITE_OK) db.Fail(sql);
}

SqliteStatement::~SqliteStatement() { sqlite3_finalize(statement_); }

SqliteStatement& SqliteStatement::Bind(int index, std::string_view text) {
  // SQLite takes the length as an int; a larger size would be cut by the cast below.
  if (text.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
    throw CodeDatabaseError("a text too long for the database");
  }
  // An empty view may carry no pointer; it still binds an empty text, never NULL.
  const char* bytes = text.data() != nullptr ? text.data() : "";
  // SQLITE_TRANSIENT makes SQLite copy the text, so callers may bind temporaries.
  if (sqlite3_bind_text(statement_, index, bytes, static_cast<int>(text.size()), SQLITE_TRANSIENT) != SQLITE_OK) {
    db_.Fail("bind");
  }
  return *this;
}

SqliteStatement& SqliteStatement::Bind(int index, std::int64_t number) {
  if (sqlite3_bind_int64(statement_, index, number) != SQLITE_OK) db_.Fail("bind");
  return *this;
}

void SqliteStatement::Run() {
  int status;
  while ((status = sqlite3_step(statement_)) == SQLITE_ROW) {
  }
  const bool done = status == SQLITE_DONE;
  if (!done) {
    // Taken before the reset, which could change the connection's message.
    const std::string message = sqlite3_errmsg(db_.Handle());
    sqlite3_reset(statement_);
    throw CodeDatabaseError(std::string(sqlite3_sql(statement_)) + ": " + message);
  }
  sqlite3_reset(statement_);
  // Parameters become NULL again, so a value left unbound cannot carry over from the previous run.
  sqlite3_clear_bindings(statement_);
}

// IMMEDIATE takes the write lock at once, so a database locked by another program fails here,
// after the busy timeout, and not halfway through the records.
SqliteTransaction::SqliteTransaction(SqliteDatabase& db) : db_(db) { db_.Execute("BEGIN IMMEDIATE"); }

SqliteTransaction::~SqliteTransaction() {
  // Calls SQLite directly because Execute throws, which a destructor must not do.
  if (open_) sqlite3_exec(db_.Handle(), "ROLLBACK", nullptr, nullptr, nullptr);
}

void SqliteTransaction::Commit() {
  db_.Execute("COMMIT");
  // Reached only when COMMIT succeeded; otherwise the destructor still rolls back.
  open_ = false;
}

}  // namespace tessaline::workbench::code_database
