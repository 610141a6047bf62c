// Build step: makes an SQLite database file from a schema file (the code databases' template).
//   make_code_database SCHEMA.sql OUTPUT
// The output is written beside its final name and renamed, so a failed run leaves none.
#include <sqlite3.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: make_code_database SCHEMA.sql OUTPUT\n";
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  const std::string schema((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (!in.good() && !in.eof()) {
    std::cerr << "make_code_database: cannot read " << argv[1] << "\n";
    return 1;
  }
  const std::string output = argv[2];
  const std::string temp = output + ".part";
  std::remove(temp.c_str());
  sqlite3* db = nullptr;
  char* error = nullptr;
  bool ok = sqlite3_open_v2(temp.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) == SQLITE_OK &&
            sqlite3_exec(db, schema.c_str(), nullptr, nullptr, &error) == SQLITE_OK;
  if (!ok) std::cerr << "make_code_database: " << (error != nullptr ? error : sqlite3_errmsg(db)) << "\n";
  sqlite3_free(error);
  if (sqlite3_close(db) != SQLITE_OK) ok = false;
  if (ok && std::rename(temp.c_str(), output.c_str()) != 0) {
    std::perror("make_code_database");
    ok = false;
  }
  if (!ok) std::remove(temp.c_str());
  return ok ? 0 : 1;
}
