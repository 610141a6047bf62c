#pragma once
// A small owner of an SQLite connection and its statements. Every value goes in as a bound
// parameter; SQL text is only ever the program's own. Failures throw CodeDatabaseError with
// SQLite's message.

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace tessaline::workbench::code_database {

class CodeDatabaseError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class SqliteStatement;

class SqliteDatabase {
 public:
  enum class Mode { ReadOnly, ReadWrite, InMemory };

  // Opens an existing file (never creates one), or a new empty database in memory.
  SqliteDatabase(const std::filesystem::path& file, Mode mode);
  SqliteDatabase(const SqliteDatabase&) = delete;
  SqliteDatabase& operator=(const SqliteDatabase&) = delete;
  ~SqliteDatabase();

  // Statements without parameters (BEGIN, COMMIT, the schema).
  void Execute(const char* sql);
  // The whole database as the bytes of its file.
  std::string Serialize();
  // Copies every page of `source` into this database.
  void CopyFrom(SqliteDatabase& source);

  sqlite3* Handle() const { return db_; }
  [[noreturn]] void Fail(std::string_view what) const;

 private:
  sqlite3* db_ = nullptr;
};

class SqliteStatement {
 public:
  SqliteStatement(SqliteDatabase& db, const char* sql);
  SqliteStatement(const SqliteStatement&) = delete;
  SqliteStatement& operator=(const SqliteStatement&) = delete;
  ~SqliteStatement();

  // Parameters are numbered from 1.
  SqliteStatement& Bind(int index, std::string_view text);
  SqliteStatement& Bind(int index, std::int64_t number);
  // Runs the statement to its end and makes it ready to run again with new values.
  void Run();

 private:
  SqliteDatabase& db_;
  sqlite3_stmt* statement_ = nullptr;
};

// BEGIN at construction; ROLLBACK when dropped without Commit.
class SqliteTransaction {
 public:
  explicit SqliteTransaction(SqliteDatabase& db);
  SqliteTransaction(const SqliteTransaction&) = delete;
  SqliteTransaction& operator=(const SqliteTransaction&) = delete;
  ~SqliteTransaction();
  void Commit();

 private:
  SqliteDatabase& db_;
  bool open_ = true;
};

}  // namespace tessaline::workbench::code_database
